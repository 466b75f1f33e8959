/*
 * Checks a level set's lines the way the game reads them and collects findings, with 1-based line
 * numbers, into a CheckReport. checkLevelSet reads the optional mode line and the count, then
 * walks the level blocks with LevelSetChecker::checkLevel, each call returning the next header's
 * index. For each level, the rows are parsed into a scratch Board that is checked for winnability
 * and for enclosing walls; the first block of each number is also loaded through the caller's
 * function. After the walk, checkCount compares the numbers seen with the count, and the findings
 * are sorted by line.
 */
#include "levels/LevelSetCheck.h"

#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <QHash>
#include <QPoint>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace {

const char* colourName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Red: return "red";
    case ObjectKind::Yellow: return "yellow";
    case ObjectKind::Blue: return "blue";
    case ObjectKind::Green: return "green";
    case ObjectKind::Purple: return "purple";
    case ObjectKind::White: return "white";
    case ObjectKind::Cyan: return "cyan";
    case ObjectKind::Grey: return "grey";
    // Any kind other than the eight colours is named "?".
    default: return "?";
    }
}

bool holdsObjectLetters(QStringView text)
{
    // Each character is upper-cased before the lookup, so lowercase letters count as well; one
    // match is enough.
    static const QString objectLetters = QStringLiteral("RYBGPHAECFTM");
    for (QChar c : text) {
        if (objectLetters.contains(c.toUpper()))
            return true;
    }
    return false;
}

class LevelSetChecker {
public:
    LevelSetChecker(const QStringList& lines, CheckReport& report)
        : lines(lines)
        , report(report)
    {
    }

    // Indices are 0-based; adding 1 gives the line number shown to the author. The flag is false
    // for errors and true for warnings.
    void error(qsizetype index, const QString& message) { report.findings.append({ int(index + 1), false, message }); }
    void warning(qsizetype index, const QString& message) { report.findings.append({ int(index + 1), true, message }); }

    // Checks the level whose header is at `at`; returns the index of the
    // next header, or -1 when the walk cannot go on.
    qsizetype checkLevel(qsizetype at, const std::function<bool(Board&, int)>& load)
    {
        LevelHeader header;
        QString problem;
        if (!parseHeader(lines[at], header, &problem)) {
            error(at, problem);
            return -1;
        }
        const int number = header.number;
        // A repeated number is warned about and never replaces the stored first index, so
        // levelNumbers holds each number once.
        if (firstLine.contains(number)) {
            warning(at, QStringLiteral("level %1 appears again (first on line %2); the first one is used")
                            .arg(number).arg(firstLine.value(number) + 1));
        } else {
            firstLine.insert(number, at);
            report.levelNumbers.append(number);
        }

        Board board;
        board.setUp(header.width, header.height);
        bool rowsRead = true;
        for (int row = 0; row < header.height; ++row) {
            const qsizetype index = at + 1 + row;
            // The rows run past the end of the set: the error goes on the last line present, and
            // the walk stops because the next header cannot be located.
            if (index >= lines.size()) {
                error(index - 1, QStringLiteral("level %1 ends after %2 of its %3 rows").arg(number).arg(row).arg(header.height));
                return -1;
            }
            qsizetype used = 0;
            // A bad row does not stop the walk; it only skips the checks and the load below.
            if (!parseRow(board, lines[index], row, &problem, &used)) {
                error(index, QStringLiteral("level %1, row %2: %3").arg(number).arg(row).arg(problem));
                rowsRead = false;
            } else if (holdsObjectLetters(QStringView(lines[index]).mid(used))) {
                warning(index, QStringLiteral("level %1, row %2: the cells after the first %3 are ignored: \"%4\"")
                                   .arg(number).arg(row).arg(header.width).arg(excerpt(QStringView(lines[index]).mid(used))));
            }
        }
        if (rowsRead) {
            checkWinnable(board, at, number);
            checkClosed(board, at, number);
            // Only the first block of a number is loaded, since the game uses that one. The load
            // goes to the shared loadBoard, not the scratch board parsed above.
            if (firstLine.value(number) == at) {
                if (!load(loadBoard, number))
                    error(at, QStringLiteral("level %1 does not load").arg(number));
            }
        }
        // The next header follows the header, the rows and one separator line: a header at 2 with
        // height 3 has rows 3 to 5, a separator at 6 and the next header at 7.
        return at + header.height + 2;
    }

    void checkWinnable(const Board& board, qsizetype at, int number)
    {
        std::array<int, objectKindCount> blocksOfKind {};
        bool anyBlock = false;
        for (int c = 0; c < board.width; ++c) {
            for (ObjectId id : board.column(c)) {
                const BoardObject& o = board.object(id);
                if (o.isBlock()) {
                    ++blocksOfKind[size_t(o.kind)];
                    anyBlock = true;
                }
            }
        }
        const bool firePit = std::any_of(board.fixtures().begin(), board.fixtures().end(),
                                         [&](ObjectId id) { return board.object(id).kind == ObjectKind::FirePit; });
        if (!anyBlock) {
            warning(at, QStringLiteral("level %1 has no block; it cannot be won").arg(number));
            return;
        }
        for (int kind = 0; kind < objectKindCount; ++kind) {
            // Only kinds with exactly one block warn; kinds with none or with two or more do not.
            // A fire pit anywhere silences every such warning.
            if (blocksOfKind[size_t(kind)] == 1 && !firePit) {
                warning(at, QStringLiteral("level %1 has a single %2 block and no fire pit to burn it; it cannot be cleared")
                                .arg(number).arg(QLatin1String(colourName(ObjectKind(kind)))));
            }
        }
    }

    // Blocks fall and are carried sideways and up: everything they can reach
    // from where the level puts them, cell by cell past anything but wall,
    // must stay above the bottom row, or nothing holds them there but the
    // board's edge. (Beside the board the game sees wall, and some levels
    // use their side columns.)
    void checkClosed(const Board& board, qsizetype at, int number)
    {
        const auto index = [&](int col, int row) { return col + row * board.width; };
        // The flood fill is seeded with the cell of every object standing in a column, row-major,
        // one flag per cell.
        std::vector<bool> reached(size_t(board.width * board.height), false);
        QList<QPoint> open;
        for (int c = 0; c < board.width; ++c) {
            for (ObjectId id : board.column(c)) {
                const BoardObject& o = board.object(id);
                if (!reached[size_t(index(o.col, o.row))]) {
                    reached[size_t(index(o.col, o.row))] = true;
                    open.append(QPoint(o.col, o.row));
                }
            }
        }
        while (!open.isEmpty()) {
            // Taking from the front makes the search breadth-first, so cells come out in order of
            // distance from the seeds.
            const QPoint cell = open.takeFirst(); // nearest first
            // The search stops at the first bottom-row cell it reaches, so each level gets at most
            // one such warning.
            if (cell.y() == board.height - 1) {
                warning(at, QStringLiteral("level %1 is not closed by walls: a block can reach cell (%2, %3) in the bottom row")
                                .arg(number).arg(cell.x()).arg(cell.y()));
                return;
            }
            for (const QPoint step : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) }) {
                const QPoint next = cell + step;
                // Rows below the board are never reached, because the search stops at the bottom
                // row. Columns beside it are stopped only by terrainAt answering Wall there.
                if (next.y() < 0 || board.terrainAt(next.x(), next.y()) == ObjectKind::Wall
                    || reached[size_t(index(next.x(), next.y()))])
                    continue;
                reached[size_t(index(next.x(), next.y()))] = true;
                open.append(next);
            }
        }
    }

    void checkCount(qsizetype countLine)
    {
        // When the count did not read, an error already stands and there is nothing to compare
        // against.
        if (report.count < 0)
            return;
        QList<int> present;
        for (int number : report.levelNumbers) {
            // Numbers outside 1 to count are warned about at their first header and left out of
            // the gap search.
            if (number >= 1 && number <= report.count)
                present.append(number);
            else
                warning(firstLine.value(number),
                        QStringLiteral("level %1 is never played: the game plays levels 1 to %2 (the count)")
                            .arg(number).arg(report.count));
        }
        std::sort(present.begin(), present.end());
        // The gaps between the levels there are, without walking the count.
        const auto range = [](qint64 from, qint64 to) {
            return from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to);
        };
        QStringList missing;
        qint64 expected = 1;
        for (int number : present) {
            if (number > expected)
                missing.append(range(expected, number - 1));
            expected = qint64(number) + 1;
        }
        if (expected <= report.count)
            missing.append(range(expected, report.count));
        if (!missing.isEmpty()) {
            // The singular is used only for one lone missing number ("level 5 is missing"); one
            // range such as "4-6" still reads as plural.
            const bool one = missing.size() == 1 && !missing.first().contains(QLatin1Char('-'));
            error(countLine, QStringLiteral("the count says %1 levels, but %2 %3 %4 missing")
                                 .arg(report.count)
                                 .arg(one ? QStringLiteral("level") : QStringLiteral("levels"))
                                 .arg(missing.join(QStringLiteral(", ")))
                                 .arg(one ? QStringLiteral("is") : QStringLiteral("are")));
        }
    }

private:
    const QStringList& lines;
    CheckReport& report;
    QHash<int, qsizetype> firstLine;  // level number -> index of its first header
    Board loadBoard;  // one board for every load, so a set's file is read and searched once
};

bool isBlank(const QString& line)
{
    // A line of only whitespace counts as blank.
    return line.trimmed().isEmpty();
}

} // namespace

bool CheckReport::failed() const
{
    // Warnings alone never fail a report; any single error does.
    return std::any_of(findings.begin(), findings.end(), [](const CheckFinding& f) { return !f.warning; });
}

CheckReport checkLevelSet(const QStringList& lines, bool hasModeLine, const std::function<bool(Board&, int)>& load)
{
    CheckReport report;
    LevelSetChecker checker(lines, report);
    qsizetype at = 0;
    // The mode line is read only for files (hasModeLine) and only when the first line starts with
    // '.'. Otherwise the count is expected on the first line.
    if (hasModeLine && !lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'))) {
        report.moveLimited = lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
        ++at;
    }
    const qsizetype countLine = at;
    int count = 0;
    if (at < lines.size() && TextScanner(lines[at]).readInt(count))
        report.count = count;
    else
        checker.error(at, QStringLiteral("expected the number of levels"));

    // Blank lines after the last level are no level.
    qsizetype end = lines.size();
    // Trimming the trailing blank lines keeps a final separator from being read as another header.
    while (end > 0 && isBlank(lines[end - 1]))
        --end;
    // The walk ends when checkLevel returns -1 (at >= 0 fails) or when the next header lies past
    // the last non-blank line.
    for (at = countLine + 1; at >= 0 && at < end;)
        at = checker.checkLevel(at, load);
    if (report.levelNumbers.isEmpty())
        checker.error(countLine, QStringLiteral("the set holds no level"));
    checker.checkCount(countLine);
    // Level-wide findings are appended after their level's row findings, and count findings come
    // last, so sorting restores line order. The stable sort keeps findings on the same line in the
    // order they were found.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    return report;
}

// The list is taken by value, so sorting it leaves the caller's copy alone. Runs of consecutive
// numbers collapse, with qint64 avoiding overflow at INT_MAX: {9, 1, 2, 3, 7, 10} gives "1-3, 7,
// 9-10".
QString numberRanges(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && qint64(numbers[j + 1]) == qint64(numbers[j]) + 1)
            ++j;
        parts.append(j == i ? QString::number(numbers[i])
                            : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}
