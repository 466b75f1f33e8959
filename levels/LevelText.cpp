/*
 * Turns level text into boards. A set is a list of lines in which each level block is a header
 * line, one line per row and a separator line. parseHeader and parseRow check and read single
 * lines, and walkLevelBlocks steps from header to header by each header's height; the finders and
 * loaders build on that walk. A load calls setUp with the header's size and fills the rows through
 * parseRow, which places terrain, fixtures and column objects. Only then is the board marked
 * Loaded and its riders marked. Problems come back as false, with an optional reason from refuse.
 */
#include "levels/LevelText.h"

#include "engine/Board.h"
#include "levels/Refusal.h"
#include "levels/TextScanner.h"

namespace {

// The scanner sees only the view it is given, so with a two-character view at most two digits are
// read.
bool readTwoDigits(QStringView text, int& value)
{
    TextScanner scanner(text);
    return scanner.readInt(value);
}

// An elevator group "Mxxyy" at text[at]: the other end of the path is
// column xx, row yy, and must lie on the board.
bool addElevator(Board& board, QStringView group, int col, int row, QString* problem)
{
    int otherCol = 0;
    int otherRow = 0;
    // The group is "M" at index 0, the column at 1 and 2, and the row at 3 and 4.
    if (!readTwoDigits(group.mid(1, 2), otherCol) || !readTwoDigits(group.mid(3, 2), otherRow)) {
        return refuse(problem, QStringLiteral("elevator \"%1\" needs two two-digit numbers after the M")
                                   .arg(group.toString()));
    }
    if (otherCol < 0 || otherCol >= board.width || otherRow < 0 || otherRow >= board.height) {
        return refuse(problem, QStringLiteral("elevator \"%1\" in cell (%2, %3): its path ends at (%4, %5), off the %6x%7 board")
                                   .arg(group.toString()).arg(col).arg(row).arg(otherCol).arg(otherRow)
                                   .arg(board.width).arg(board.height));
    }
    BoardObject elevator(col, row, col, row, otherCol, otherRow, 0, ObjectKind::Elevator, false, false);
    // Example: "M0302" in cell (5, 6) reads column 3, row 2. Since 6 is below row 2, the path is
    // stored as running from row 2 to cell (5, 6).
    if (row > otherRow) {
        // The upper end comes first; the written column is then not kept.
        elevator.pathRow1 = otherRow;
        elevator.pathCol2 = col;
        elevator.pathRow2 = row;
    }
    board.addToColumn(col, elevator);
    return true;
}

} // namespace

ObjectKind kindOfLetter(QChar letter)
{
    // Lower-case letters make the same kinds, and every character not listed, "." included, is an
    // empty cell.
    switch (letter.toUpper().unicode()) {
    case 'R': return ObjectKind::Red;
    case 'Y': return ObjectKind::Yellow;
    case 'B': return ObjectKind::Blue;
    case 'G': return ObjectKind::Green;
    case 'P': return ObjectKind::Purple;
    case 'H': return ObjectKind::White;
    case 'A': return ObjectKind::Cyan;
    case 'E': return ObjectKind::Grey;
    case 'W': return ObjectKind::Wall;
    case 'C': return ObjectKind::DamagedPlatform;
    case 'F': return ObjectKind::FirePit;
    case 'T': return ObjectKind::TrapDoor;
    case 'M': return ObjectKind::Elevator;
    default: return ObjectKind::Empty;
    }
}

QChar letterOf(ObjectKind kind)
{
    static const QString letters = QStringLiteral("RYBGPWCMFT..HAE"); // by kind code
    const int code = int(kind);
    return code >= 0 && code < letters.size() ? letters[code] : QLatin1Char('.');
}

bool parseHeader(QStringView line, LevelHeader& header, QString* problem)
{
    // Filled locally so that `header` is left untouched by every refused line.
    LevelHeader read;
    TextScanner scanner(line);
    if (!scanner.readInts(QLatin1Char('-'), { &read.number, &read.width, &read.height, &read.limit })) {
        return refuse(problem, QStringLiteral("expected a level header \"number-width-height-limit\", found \"%1\"")
                                   .arg(excerpt(line)));
    }
    if (read.width < 1 || read.width > Board::maxWidth) {
        return refuse(problem, QStringLiteral("level %1 is %2 columns wide; 1 to %3 fit the screen")
                                   .arg(read.number).arg(read.width).arg(Board::maxWidth));
    }
    if (read.height < 1 || read.height > Board::maxHeight) {
        return refuse(problem, QStringLiteral("level %1 is %2 rows tall; 1 to %3 fit the screen")
                                   .arg(read.number).arg(read.height).arg(Board::maxHeight));
    }
    if (read.limit < 0) {
        return refuse(problem, QStringLiteral("level %1 has a negative limit (%2)").arg(read.number).arg(read.limit));
    }
    header = read;
    return true;
}

bool parseRow(Board& board, QStringView line, int row, QString* problem, qsizetype* usedLength)
{
    if (row < 0 || row >= board.height) {
        return refuse(problem, QStringLiteral("row %1 is not on the board").arg(row));
    }
    if (line.isEmpty()) {
        return refuse(problem, QStringLiteral("the row is empty; the level is %1 wide").arg(board.width));
    }
    // `at` indexes characters and `cell` counts cells. They part after an elevator, whose five
    // characters make one cell.
    qsizetype at = 0;
    int cell = 0;
    for (; at < line.size() && cell < board.width; ++cell) {
        const ObjectKind kind = kindOfLetter(line[at]);
        switch (kind) {
        case ObjectKind::Empty:
            break;
        case ObjectKind::Wall:
            board.setTerrain(cell, row, ObjectKind::Wall);
            break;
        case ObjectKind::DamagedPlatform:
            board.setTerrain(cell, row, ObjectKind::DamagedPlatform);
            board.addToColumn(cell, BoardObject(cell, row, cell, row, 0, 0, 0, kind, false, false));
            break;
        case ObjectKind::FirePit:
        case ObjectKind::TrapDoor:
            board.addFixture(BoardObject(cell, row, cell, row, 0, 0, 0, kind, false, false));
            break;
        case ObjectKind::Elevator:
            // Passes up to five characters; at += 4 plus the loop's ++at moves past all of them.
            // Example: width 3 and "RM0102W" give R, the elevator and W as cells 0 to 2, with at
            // ending at 7.
            if (!addElevator(board, line.mid(at, 5), cell, row, problem))
                return false;
            at += 4;
            break;
        default:
            board.addToColumn(cell, BoardObject(cell, row, cell, row, 0, 0, 0, kind, false, false));
            // The default case receives the eight colour kinds kindOfLetter returns. Only these
            // count toward blocksLeft; walls, platforms, fixtures and elevators do not.
            ++board.blocksLeft;
            break;
        }
        ++at;
    }
    // A line that runs out before `width` cells fails; characters after the last cell are left
    // unread.
    if (cell < board.width) {
        return refuse(problem, QStringLiteral("the row has %1 cells; the level is %2 wide").arg(cell).arg(board.width));
    }
    if (usedLength)
        *usedLength = qMin(at, line.size());
    return true;
}

namespace {

// Walks the level blocks from `first`, at most `maxLevels`, handing each
// header's number and line to `visit` until it returns false or a line is no
// header.
template <typename Visit>
void walkLevelBlocks(const QStringList& lines, qsizetype first, qsizetype maxLevels, Visit visit)
{
    qsizetype at = first;
    // `level` counts the blocks visited, so maxLevels caps the walk even when every header reads.
    for (qsizetype level = 0; level < maxLevels && at < lines.size(); ++level) {
        LevelHeader header;
        if (!parseHeader(lines[at], header) || !visit(header.number, at))
            return;
        at += header.height + 2;  // header, rows, separator
    }
}

} // namespace

qsizetype findLevelBlock(const QStringList& lines, qsizetype first, int number, qsizetype maxLevels)
{
    qsizetype found = -1;
    walkLevelBlocks(lines, first, maxLevels, [&](int blockNumber, qsizetype at) {
        if (blockNumber == number)
            found = at;
        // Returning false once a match is found stops the walk at the first match.
        return found < 0;
    });
    return found;
}

QHash<int, qsizetype> findLevelBlocks(const QStringList& lines, qsizetype first, qsizetype maxLevels)
{
    QHash<int, qsizetype> blocks;
    walkLevelBlocks(lines, first, maxLevels, [&](int number, qsizetype at) {
        blocks.insert(number, blocks.value(number, at));  // the first block of a number counts
        return true;
    });
    return blocks;
}

bool loadLevelBlockAt(Board& board, const QStringList& lines, qsizetype at)
{
    LevelHeader header;
    // An `at` of -1, as findLevelBlock returns when nothing matched, fails here before the board
    // is touched.
    if (at < 0 || at >= lines.size() || !parseHeader(lines[at], header))
        return false;
    board.setUp(header.width, header.height);
    board.levelNumber = header.number;
    board.limit = header.limit;
    for (int row = 0; row < header.height; ++row) {
        const qsizetype lineIndex = at + 1 + row;
        // Rows missing past the end of `lines` read as an empty view, which parseRow refuses, so a
        // cut-off set fails to load.
        if (!parseRow(board, lineIndex < lines.size() ? QStringView(lines[lineIndex]) : QStringView(), row))
            return false;
    }
    board.state = BoardState::Loaded;
    board.markRiders();
    return true;
}

bool loadLevelBlock(Board& board, const QStringList& lines, qsizetype first, int number,
                    qsizetype maxLevels)
{
    return loadLevelBlockAt(board, lines, findLevelBlock(lines, first, number, maxLevels));
}

QString excerpt(QStringView text)
{
    constexpr qsizetype longest = 40;
    // Example: a 100-character row comes back as its first 40 characters followed by "...".
    return text.size() <= longest ? text.toString() : text.left(longest).toString() + QStringLiteral("...");
}

bool loadBuiltInLevel(Board& board, const QStringList& lines, int number)
{
    // Set before any check, so an early return in this function leaves the board in NoLevel.
    board.state = BoardState::NoLevel;
    board.moveLimited = false;
    if (lines.isEmpty())
        return false;
    int count = 0;
    if (!TextScanner(lines[0]).readInt(count))
        return false;
    board.levelCount = count;
    return loadLevelBlock(board, lines, 1, number, count);
}
