#include "persistence/DemoFile.h"

#include "base/DataFile.h"
#include "levels/TextScanner.h"

namespace {

// Far more than a tap on every step of a level of 999 time units; a larger
// file is no recording of ours.
constexpr qint64 maxMovesFileBytes = 1024 * 1024;

bool parseMoveLines(const QStringList& lines, qsizetype first, QList<DemoMove>& moves)
{
    QList<DemoMove> read;
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        DemoMove move;
        if (!parseMove(lines[i], move))
            return false;
        read.append(move);
    }
    moves = read;
    return true;
}

} // namespace

bool parseMove(QStringView line, DemoMove& move)
{
    TextScanner scanner(line);
    DemoMove read;
    if (!scanner.readInt(read.x) || !scanner.readInt(read.y) || !scanner.readInt(read.step))
        return false;
    move = read;
    return true;
}

bool readDemonstration(const QString& path, Demonstration& demo)
{
    QStringList lines;
    int level = 0;
    QList<DemoMove> moves;
    if (!readLines(path, lines, { maxMovesFileBytes }) || lines.size() < 2 || !TextScanner(lines[1]).readInt(level)
        || !parseMoveLines(lines, 2, moves))
        return false;
    demo.levelNumber = level;
    demo.moves = moves;
    return true;
}

bool readMoves(const QString& path, QList<DemoMove>& moves)
{
    // Tap lists are written by hand as often as by the tools, so a bare line
    // feed ends a line too; otherwise all but the first tap would be lost.
    QStringList lines;
    return readLines(path, lines, { maxMovesFileBytes })
        && parseMoveLines(lines.join(QLatin1Char('\n')).split(QLatin1Char('\n')), 0, moves);
}
