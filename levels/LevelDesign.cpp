/*
 * Keeps a level as a flat list of cells with its size, its limit and the number of digits the
 * limit was written with, and turns it to and from level text. fromText() lets the game's row
 * parser judge the text before copying cells out of it. toBoard() loads toText()'s output as the
 * game would. The editing methods check their rules first and change nothing when they refuse.
 */
#include "levels/LevelDesign.h"

#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/Refusal.h"
#include "levels/TextScanner.h"

#include <algorithm>

namespace {

// How many digits the header's last field, the limit, was written with.
int digitsOfLimit(const QString& header)
{
    // "012-08-09-45" gives the field "45", so 2 digits; a field with no leading digit still counts
    // as 1.
    const QString field = header.section(QLatin1Char('-'), 3).trimmed();
    int digits = 0;
    while (digits < field.size() && field[digits].isDigit())
        ++digits;
    return std::max(digits, 1);
}

int twoDigits(QStringView text)
{
    int value = 0;
    TextScanner(text).readInt(value);
    return value;
}

} // namespace

// Width and height are clamped to 1 up to the board's maxima; the limit is stored unchecked.
LevelDesign::LevelDesign(int width, int height, int limit)
    : columns(std::clamp(width, 1, Board::maxWidth))
    , rows(std::clamp(height, 1, Board::maxHeight))
    , limitValue(limit)
    , cells(qsizetype(columns) * rows)
{
}

LevelDesign LevelDesign::walledIn(int width, int height, int limit)
{
    LevelDesign level(width, height, limit);
    for (int row = 0; row < level.rows; ++row) {
        for (int col = 0; col < level.columns; ++col) {
            // Only the border ring becomes wall; at a width or height of 1 or 2 every cell lies on
            // it.
            if (col == 0 || row == 0 || col == level.columns - 1 || row == level.rows - 1)
                level.at(col, row).kind = ObjectKind::Wall;
        }
    }
    return level;
}

bool LevelDesign::fromText(const QStringList& block, LevelDesign& design, QString* problem)
{
    LevelHeader header;
    if (block.isEmpty() || !parseHeader(block[0], header, problem))
        return false;
    // The game's own reading decides what loads; the cells are then taken
    // from the text, so an elevator keeps the column it was written with.
    Board board;
    board.setUp(header.width, header.height);
    for (int row = 0; row < header.height; ++row) {
        // A row past the block's end is parsed as empty text, so parseRow() gives the verdict.
        const QStringView line = row + 1 < block.size() ? QStringView(block[row + 1]) : QStringView();
        QString rowProblem;
        if (!parseRow(board, line, row, &rowProblem)) {
            return refuse(problem, QStringLiteral("row %1: %2").arg(row).arg(rowProblem));
        }
    }
    LevelDesign read(header.width, header.height, header.limit);
    read.limitDigits = digitsOfLimit(block[0]);
    for (int row = 0; row < header.height; ++row) {
        const QString& line = block[row + 1];
        qsizetype at = 0;
        for (int col = 0; col < header.width; ++col) {
            Cell& cell = read.at(col, row);
            cell.kind = kindOfLetter(line[at]);
            // An elevator takes five characters, its letter followed by column and row in two
            // digits each: "M0602" gives endCol 6 and endRow 2, and `at` skips the four digits.
            if (cell.kind == ObjectKind::Elevator) {
                cell.endCol = twoDigits(QStringView(line).mid(at + 1, 2));
                cell.endRow = twoDigits(QStringView(line).mid(at + 3, 2));
                at += 4;
            }
            ++at;
        }
    }
    // `design` is written only on success; a refused block leaves it as it was.
    design = read;
    return true;
}

QStringList LevelDesign::toText(int number) const
{
    // Number 12, 8 x 9, limit 45 read with 2 digits gives "012-08-09-45"; with limitDigits 3 it
    // gives "012-08-09-045".
    QStringList lines { QString::asprintf("%03d-%02d-%02d-%0*d", number, columns, rows, limitDigits, limitValue) };
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (int col = 0; col < columns; ++col) {
            const Cell& c = at(col, row);
            line += letterOf(c.kind);
            if (c.kind == ObjectKind::Elevator)
                line += QString::asprintf("%02d%02d", c.endCol, c.endRow);
        }
        lines << line;
    }
    return lines;
}

Board LevelDesign::toBoard() const
{
    Board board;
    // Goes through toText() and the game's loader, so the board reads as a set holding this block
    // would.
    loadLevelBlockAt(board, toText(1), 0);
    return board;
}

ObjectKind LevelDesign::cell(int col, int row) const
{
    // Off-grid cells answer Wall, so neighbours can be probed without bounds checks.
    return onBoard(col, row) ? at(col, row).kind : ObjectKind::Wall;
}

int LevelDesign::trackEnd(int col, int row) const
{
    return isElevator(col, row) ? at(col, row).endRow : row;
}

int LevelDesign::trackThrough(int col, int row) const
{
    // An elevator in row 2 with endRow 5 covers rows 2 to 5, so row 4 answers 2; at row 2 itself
    // that elevator is skipped.
    for (int r = 0; r < rows; ++r) {
        if (r == row || !isElevator(col, r))
            continue;
        const int end = at(col, r).endRow;
        if (row >= std::min(r, end) && row <= std::max(r, end))
            return r;
    }
    return -1;
}

bool LevelDesign::paint(int col, int row, ObjectKind piece, QString* problem)
{
    Q_ASSERT(piece != ObjectKind::Elevator && piece != ObjectKind::Sealed);
    if (!onBoard(col, row)) {
        return refuse(problem, QStringLiteral("Cell (%1, %2) is off the board.").arg(col).arg(row));
    }
    if (piece == ObjectKind::Wall && trackThrough(col, row) >= 0) {
        return refuse(problem, QStringLiteral("An elevator's track runs through this cell."));
    }
    // A fresh Cell drops any elevator's track ends; a piece that is not a wall may still stand on
    // another elevator's track.
    at(col, row) = Cell { piece };
    return true;
}

bool LevelDesign::placeElevator(int col, int row, int endRow, QString* problem)
{
    if (!onBoard(col, row)) {
        return refuse(problem, QStringLiteral("Cell (%1, %2) is off the board.").arg(col).arg(row));
    }
    if (endRow < 0 || endRow >= rows) {
        return refuse(problem, QStringLiteral("The track must end on the board: rows 0 to %1.").arg(rows - 1));
    }
    // An elevator already at (col, row) is not counted, so placing there again replaces it.
    for (int r = 0; r < rows; ++r) {
        if (r != row && isElevator(col, r)) {
            return refuse(problem, QStringLiteral("Column %1 has an elevator already.").arg(col));
        }
    }
    // The range includes endRow but not the elevator's own cell: a track from row 5 to row 2
    // checks rows 2, 3 and 4.
    for (int r = std::min(row, endRow); r <= std::max(row, endRow); ++r) {
        if (r != row && at(col, r).kind == ObjectKind::Wall) {
            return refuse(problem, QStringLiteral("The track would cross the wall in row %1.").arg(r));
        }
    }
    at(col, row) = Cell { ObjectKind::Elevator, col, endRow };
    return true;
}

bool LevelDesign::resize(int newWidth, int newHeight, QString* problem)
{
    if (newWidth < 1 || newWidth > Board::maxWidth) {
        return refuse(problem, QStringLiteral("A level is 1 to %1 columns wide.").arg(Board::maxWidth));
    }
    if (newHeight < 1 || newHeight > Board::maxHeight) {
        return refuse(problem, QStringLiteral("A level is 1 to %1 rows tall.").arg(Board::maxHeight));
    }
    LevelDesign resized(newWidth, newHeight, limitValue);
    resized.limitDigits = limitDigits;
    for (int row = 0; row < std::min(rows, newHeight); ++row) {
        for (int col = 0; col < std::min(columns, newWidth); ++col) {
            Cell cell = at(col, row);
            if (cell.kind == ObjectKind::Elevator) {
                // A track ending on row 10, resized to 8 rows, ends on row 7; an end column beyond
                // the new width becomes the cell's own column.
                cell.endRow = std::min(cell.endRow, newHeight - 1);
                if (cell.endCol >= newWidth)
                    cell.endCol = col;
            }
            resized.at(col, row) = cell;
        }
    }
    *this = resized;
    return true;
}

bool LevelDesign::setLimit(int newLimit, QString* problem)
{
    if (newLimit < minLimit || newLimit > maxLimit) {
        return refuse(problem, QStringLiteral("The limit is %1 to %2.").arg(minLimit).arg(maxLimit));
    }
    limitValue = newLimit;
    return true;
}

void LevelDesign::clear()
{
    // Size, limit and limit digits stay as they are.
    cells.fill(Cell {});
}
