#include "levels/LevelFile.h"

#include "base/DataFile.h"
#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <limits>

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
    qsizetype at = 0;
    board.moveLimited = false;
    if (!lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'))) {
        board.moveLimited = lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
        ++at;
    }
    // The count only tells the game where the set ends; the search walks
    // the whole file.
    int count = 0;
    if (at < lines.size() && TextScanner(lines[at]).readInt(count))
        board.levelCount = count;
    return loadLevelBlock(board, lines, at + 1, number, std::numeric_limits<qsizetype>::max());
}
