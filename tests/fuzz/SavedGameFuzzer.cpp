// Saved games: any file restores a board that then plays safely and can be
// restarted, or fails and leaves the board without a level.

#include "tests/fuzz/FuzzSupport.h"

#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"

namespace {

// The level sets saved games may name: the test fixtures.
QString levelsFolder()
{
    static const QString folder = [] {
        const QString path = scratchFolder() + QStringLiteral("/levels/");
        QDir().mkpath(path);
        const QDir fixtures(QStringLiteral(KUBRIX_SOURCE_DIR "/tests/tools/fixtures"));
        for (const QString& name : fixtures.entryList({ QStringLiteral("*.levels") }, QDir::Files))
            QFile::copy(fixtures.filePath(name), path + name);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = inputFile(data, size, QStringLiteral("game.puzzle"));
    unsigned score = 0;
    int level = 0;
    QString name;
    readSavedGameSummary(path, score, level, name);

    Board board;
    int gameScore = 0;
    if (!loadSavedGame(board, path, &gameScore, builtInLevelSet(), { levelsFolder() }, &name)) {
        if (board.state != BoardState::NoLevel)
            std::abort();
        return 0;
    }
    // A restored board resumes at once, without its intro, and its level can
    // be restarted: the set holds it.
    if (board.state != BoardState::Playing)
        std::abort();
    Board restarted;
    if (!(name.isEmpty() ? loadBuiltInLevel(restarted, builtInLevelSet(), board.levelNumber)
                         : loadLevelFile(restarted, levelSetPath({ levelsFolder() }, name), board.levelNumber)))
        std::abort();
    Board played = board;
    for (int tick = 0; tick < playTicks && played.state == BoardState::Playing; ++tick) {
        const uint8_t byte = size == 0 ? 0 : data[size_t(tick) % size];
        if (byte % 4 == 0)
            played.tap(byte % (played.width * Board::cellSize), (byte * 7) % (played.height * Board::cellSize), byte & 1 ? TapSource::Keys : TapSource::Stylus);
        played.step();
        played.markDrawn();
    }
    savedGameText(played, gameScore, name);
    return 0;
}
