#include "levels/LevelFile.h"

#include "base/DataFile.h"
#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <limits>

namespace {

// The line of the first level block: after the count, and the mode line
// when there is one.
qsizetype firstBlockLine(const QStringList& lines)
{
    const bool modeLine = !lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'));
    return modeLine ? 2 : 1;
}

} // namespace

bool loadLevelFile(Board& board, const QString& path, int number)
{
    board.state = BoardState::NoLevel;
    if (path == board.cachedFileName && !board.cachedLines.isEmpty()) {
        if (!DataFile(path).exists())
            return false;
    } else {
        QStringList lines;
        if (!readLines(path, lines, { maxLevelSetBytes }))
            return false;
        // The count only tells the game where the set ends; the search
        // walks the whole file.
        board.cachedLevelBlocks = findLevelBlocks(lines, firstBlockLine(lines), std::numeric_limits<qsizetype>::max());
        board.cachedLines = std::move(lines);
        board.cachedFileName = path;
    }

    const QStringList& lines = board.cachedLines;
    const qsizetype countLine = firstBlockLine(lines) - 1;
    board.moveLimited = countLine == 1 && lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
    int count = 0;
    if (countLine < lines.size() && TextScanner(lines[countLine]).readInt(count))
        board.levelCount = count;
    return loadLevelBlockAt(board, lines, board.cachedLevelBlocks.value(number, -1));
}

bool isLevelSetName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

QString levelSetPath(const QString& levelsFolder, const QString& name)
{
    if (!isLevelSetName(name))
        return QString();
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
    return findLevelBlock(lines, firstBlockLine(lines), number, std::numeric_limits<qsizetype>::max()) >= 0;
}
