#include "persistence/DemoFile.h"

#include "base/DataFile.h"
#include "levels/TextScanner.h"

namespace {

bool readLines(const QString& path, QStringList& lines)
{
    DataFile file(path);
    if (!file.open(DataFile::Read))
        return false;
    lines = file.readLines();
    return true;
}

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
    if (!readLines(path, lines) || lines.size() < 2 || !TextScanner(lines[1]).readInt(level)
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
    return readLines(path, lines)
        && parseMoveLines(lines.join(QLatin1Char('\n')).split(QLatin1Char('\n')), 0, moves);
}
