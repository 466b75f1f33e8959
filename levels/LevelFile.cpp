#include "levels/LevelFile.h"

#include "base/DataFile.h"
#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <limits>

namespace {

bool hasModeLine(const QStringList& lines)
{
    return !lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'));
}

} // namespace

bool loadLevelFile(Board& board, const QString& path, int number)
{
    board.state = BoardState::NoLevel;
    if (path == board.cachedFileName && !board.cachedLines.isEmpty()) {
        if (!DataFile(path).exists())
            return false;
    } else {
        if (!readLines(path, board.cachedLines, { maxLevelSetBytes }))
            return false;
        board.cachedFileName = path;
    }

    const QStringList& lines = board.cachedLines;
    const qsizetype countLine = hasModeLine(lines) ? 1 : 0;
    board.moveLimited = countLine == 1 && lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
    // The count only tells the game where the set ends; the search walks
    // the whole file.
    int count = 0;
    if (countLine < lines.size() && TextScanner(lines[countLine]).readInt(count))
        board.levelCount = count;
    return loadLevelBlock(board, lines, countLine + 1, number, std::numeric_limits<qsizetype>::max());
}

QString levelSetPath(const QString& levelsFolder, const QString& name)
{
    const QString extension = QStringLiteral(".levels");
    const QString path = levelsFolder + name + extension;
    if (DataFile(path).exists())
        return path;
    for (const QString& file : listDirectory(levelsFolder, QLatin1Char('*') + extension, ListFiles)) {
        if (file.chopped(extension.size()) == name)
            return levelsFolder + file;
    }
    return path;
}

bool levelSetHolds(const QStringList& lines, int number)
{
    const qsizetype firstBlock = (hasModeLine(lines) ? 1 : 0) + 1;
    return findLevelBlock(lines, firstBlock, number, std::numeric_limits<qsizetype>::max()) >= 0;
}
