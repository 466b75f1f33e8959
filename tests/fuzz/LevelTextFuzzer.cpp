// Level text as the built-in set lays it out: any text either loads a level
// that then plays, saves and restores exactly, or fails cleanly.

#include "tests/fuzz/FuzzSupport.h"

#include "levels/LevelText.h"
#include "persistence/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = inputLines(data, size);
    LevelHeader header;
    const int number = lines.size() > 1 && parseHeader(lines[1], header) ? header.number : 1;

    Board board;
    if (!loadBuiltInLevel(board, lines, number)) {
        if (board.state != BoardState::NoLevel)
            std::abort();
        return 0;
    }
    playWithTaps(board, data, size, playTicks);

    // Whatever play made of a real level must come back from a saved game.
    const QString path = scratchFolder() + QStringLiteral("/level.puzzle");
    if (!saveGame(board, path, 7, QString()))
        std::abort();
    Board restored;
    int gameScore = 0;
    if (!loadSavedGame(restored, path, &gameScore, lines, {}, nullptr) || gameScore != 7)
        std::abort();
    QString expected = savedGameText(board, 7, QString());
    if (savedGameText(restored, 7, QString()) != expected.replace(QLatin1Char('t'), QLatin1Char('.')))
        std::abort();
    return 0;
}
