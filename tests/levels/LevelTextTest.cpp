/*
 * These tests cover the level text format: reading headers, reading rows into a Board, the
 * built-in set loaded cell for cell, and the TextScanner number reader under it. rowsOf turns a
 * loaded board back into letter rows, drawing terrain, then the objects of each column, then
 * fixtures, so a whole board can be compared with the rows it came from. The cases cover letter
 * case, rows that are short or long, how elevator groups set a path, headers with wrong, missing
 * or extra numbers, and integers that wrap the way a 32-bit unsigned read does.
 */
#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include "tests/engine/LevelFixture.h"

#include <climits>

namespace {

// The board written back as level rows, elevators as a bare "M".
QStringList rowsOf(const Board& board)
{
    QStringList rows;
    for (int row = 0; row < board.height; ++row) {
        QString text;
        for (int col = 0; col < board.width; ++col)
            text += letterOf(board.terrainAt(col, row));
        rows.append(text);
    }
    const auto put = [&](const BoardObject& o) {
        // An object drawn onto a cell that already holds a letter is reported as a clash;
        // DamagedPlatform objects are exempt and may be drawn over what is there.
        if (rows[o.row][o.col] != QLatin1Char('.') && o.kind != ObjectKind::DamagedPlatform)
            ADD_FAILURE() << "two things in cell " << o.col << "," << o.row;
        rows[o.row][o.col] = letterOf(o.kind);
    };
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            // Each object listed under a column must also record that column, so the two never
            // disagree.
            EXPECT_EQ(board.object(id).col, c);
            put(board.object(id));
        }
    }
    // Fixtures are not in the column lists, so they are drawn separately, after the column
    // objects.
    for (ObjectId id : board.fixtures())
        put(board.object(id));
    return rows;
}

TEST(BuiltInSetTest, LevelOneAndTwelveLoadCellForCell)
{
    struct Case {
        int number;
        int limit;
        int blocks;
        QStringList rows;
    };
    const Case cases[] = {
        { 1, 20, 8, { "...WW...", "..W..W..", ".W.BY.W.", "W..YB..W", ".W.GP.W.", "..WPGW..", "...WW..." } },
        { 12, 45, 19, { "WWWWWWWW", "BG..R.GP", "WWC.YCWW", "P...R..G", "BC..P.CB", "Y...R..G", "G.G.G..Y", "WWWFWWWW", "WWWWWWWW" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Board board;
        ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), c.number));
        EXPECT_EQ(board.state, BoardState::Loaded);
        EXPECT_EQ(board.levelNumber, c.number);
        EXPECT_EQ(board.width, c.rows.first().size());
        EXPECT_EQ(board.height, c.rows.size());
        EXPECT_EQ(board.limit, c.limit);
        EXPECT_EQ(board.blocksLeft, c.blocks);
        // The built-in set has no mode line, so its levels are limited by time.
        EXPECT_FALSE(board.moveLimited);
        EXPECT_EQ(rowsOf(board), c.rows);
    }
}

TEST(BuiltInSetTest, LevelFourHasTwoElevatorsBetweenRowsTwoAndThree)
{
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 4));
    EXPECT_EQ(board.width, 9);
    EXPECT_EQ(board.limit, 55);
    EXPECT_EQ(rowsOf(board), QStringList({ "WYW...WGW", "WBW...WPW", "WP.....YW", "WGM.W.MBW", "WWWWWWWWW" }));
    for (int column : { 2, 6 }) {
        SCOPED_TRACE(column);
        const BoardObject* elevator = findInColumn(board, column, ObjectKind::Elevator);
        ASSERT_NE(elevator, nullptr);
        // Each elevator starts at the lower end of its path, row 3, and stays in its own column,
        // so both path columns equal it.
        EXPECT_EQ(elevator->row, 3);
        EXPECT_EQ(elevator->pathCol1, column);
        EXPECT_EQ(elevator->pathRow1, 2);
        EXPECT_EQ(elevator->pathCol2, column);
        EXPECT_EQ(elevator->pathRow2, 3);
        EXPECT_FALSE(elevator->goingDown);
        EXPECT_TRUE(elevator->riding);
    }
}

TEST(LevelTextTest, LettersAreCaseInsensitive)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-05-02-010", { "wgm0101r.", "cftHa" }));
    // Lowercase letters read like capitals. The group m0101 comes back as a bare M, because rowsOf
    // writes only the letter of each kind.
    EXPECT_EQ(rowsOf(board), QStringList({ "WGMR.", "CFTHA" }));
}

TEST(LevelTextTest, ARowNeedsAtLeastTheWidthInCells)
{
    struct Case {
        QString row;
        bool loads;
    };
    const Case cases[] = {
        { "..W", false }, { "..W.", true }, { "..W..", true }, { "", false }, { "..M0000", false },
        { "M0000...", true }, { "M00", false }, { "Mx000...", false }, { "M0x00...", true }, { "..WR", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        Board board;
        ASSERT_TRUE(board.setUp(4, 1));
        QString problem;
        EXPECT_EQ(parseRow(board, c.row, 0, &problem), c.loads);
        // A problem is stated exactly when the row is refused.
        EXPECT_EQ(problem.isEmpty(), c.loads) << problem.toStdString();
    }
}

TEST(LevelTextTest, CellsBeyondTheWidthAreIgnored)
{
    Board board;
    ASSERT_TRUE(board.setUp(4, 1));
    qsizetype used = 0;
    ASSERT_TRUE(parseRow(board, u"M0000RR.GG", 0, nullptr, &used));
    // used counts the characters read: five for M0000 and three for RR., making 8. The GG past the
    // width is never read, so blocksLeft counts only the two R cells.
    EXPECT_EQ(used, 8);
    EXPECT_EQ(rowsOf(board), QStringList { "MRR." });
    EXPECT_EQ(board.blocksLeft, 2);
}

TEST(LevelTextTest, AnElevatorPathRunsFromItsUpperEnd)
{
    struct Case {
        const char* group;
        int upperRow;
        int lowerRow;
        bool goingDown;
    };
    // The elevator sits at row 4. The group's last two digits name the other end, and the path is
    // stored upper row first: M0102 gives rows 2 to 4 and M0107 gives 4 to 7. In these cases
    // goingDown is true only when both ends are row 4.
    const Case cases[] = { { "M0102", 2, 4, false }, { "M0107", 4, 7, false }, { "M0104", 4, 4, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        Board board;
        ASSERT_TRUE(board.setUp(3, 8));
        ASSERT_TRUE(parseRow(board, QStringLiteral("W%1W").arg(QLatin1String(c.group)), 4));
        const BoardObject& e = *findInColumn(board, 1, ObjectKind::Elevator);
        EXPECT_EQ(e.pathRow1, c.upperRow);
        EXPECT_EQ(e.pathRow2, c.lowerRow);
        EXPECT_EQ(e.pathCol1, 1);
        EXPECT_EQ(e.pathCol2, 1);
        EXPECT_EQ(e.goingDown, c.goingDown);
    }
}

TEST(LevelTextTest, UntrustedLevelsFailCleanly)
{
    const QString rows3 = QStringLiteral("...");
    struct Case {
        const char* name;
        QString header;
        QStringList rows;
    };
    // The huge unsigned width reads as -1, as TextScanner shows below. M0105 names row 5 on a
    // two-row board, M-101 names column -1, and M0901 names column 9 on a three-column board.
    const Case cases[] = {
        { "zero width", "001-00-01-010", { rows3 } },
        { "negative height", "001-03--1-010", { rows3 } },
        { "13 columns", "001-13-01-010", { "............." } },
        { "15 rows", "001-03-15-010", QStringList(15, rows3) },
        { "negative limit", "001-03-01--5", { rows3 } },
        { "overflowing width", "001-99999999999-01-010", { rows3 } },
        { "width wrapping to a huge unsigned", "001-4294967295-01-010", { rows3 } },
        { "three numbers", "001-03-01", { rows3 } },
        { "elevator path below the board", "001-03-02-010", { "M0105..", rows3 } },
        { "elevator path left of the board", "001-03-02-010", { "M-101..", rows3 } },
        { "elevator path right of the board", "001-03-02-010", { "M0901..", rows3 } },
        { "missing rows", "001-03-05-010", { rows3, rows3 } },
    };
    for (const Case& c : cases) {
        Board board;
        EXPECT_FALSE(loadLevel(board, c.header, c.rows)) << c.name;
        EXPECT_EQ(board.state, BoardState::NoLevel) << c.name;
        // Even a refused header must not leave the board with a width or height beyond its
        // maximum.
        EXPECT_LE(board.width, Board::maxWidth) << c.name;
        EXPECT_LE(board.height, Board::maxHeight) << c.name;
    }
}

TEST(LevelTextTest, AHeaderPromisingMoreRowsTakesTheNextHeaderAsARow)
{
    // Level 1 claims three rows but has two; the next header "2-04-01-010"
    // reads as a row of empty cells.
    const QStringList lines { "2", "1-04-03-010", "RR..", "WWWW", "2-04-01-010", "BB.." };
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, lines, 1));
    EXPECT_EQ(rowsOf(board), QStringList({ "RR..", "WWWW", "...." }));
    EXPECT_FALSE(loadBuiltInLevel(board, lines, 2));  // the search is out of step now
}

TEST(LevelTextTest, HeadersNeedNoPaddingAndIgnoreTrailingText)
{
    struct Case {
        QString line;
        LevelHeader header;
    };
    const Case cases[] = {
        { "001-08-07-020", { 1, 8, 7, 20 } },
        { "006-09-10-85", { 6, 9, 10, 85 } },
        { "6-9-10-85 (hard)", { 6, 9, 10, 85 } },
        { " 7- 3-2-0", { 7, 3, 2, 0 } },
        { "-3-3-2-0", { -3, 3, 2, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        LevelHeader header;
        ASSERT_TRUE(parseHeader(c.line, header));
        EXPECT_EQ(header.number, c.header.number);
        EXPECT_EQ(header.width, c.header.width);
        EXPECT_EQ(header.height, c.header.height);
        EXPECT_EQ(header.limit, c.header.limit);
    }
}

TEST(TextScannerTest, ReadsNumbersAsPrintfWroteThem)
{
    struct IntCase {
        const char* text;
        bool reads;
        int value;
    };
    // readInt reads like %d: it skips leading spaces, takes an optional sign and stops at the
    // first non-digit. Values up to 4294967295 wrap into int, so that one gives -1, while
    // 4294967296 and -2147483649 are refused.
    const IntCase ints[] = {
        { "42", true, 42 }, { "  -7x", true, -7 }, { "+3", true, 3 }, { "2147483647", true, INT_MAX },
        { "-2147483648", true, INT_MIN }, { "4294967295", true, -1 }, { "4294967296", false, 0 },
        { "-2147483649", false, 0 }, { "99999999999999999999999", false, 0 }, { "", false, 0 },
        { "-", false, 0 }, { "x1", false, 0 },
    };
    for (const IntCase& c : ints) {
        int value = 0;
        const QString text = QString::fromLatin1(c.text);
        TextScanner scanner(text);
        EXPECT_EQ(scanner.readInt(value), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    struct FloatCase {
        const char* text;
        bool reads;
        float value;
    };
    // readFloat accepts a missing integer or fraction part and an exponent. A bare e is left
    // unread, so 1e gives 1. nan, inf and 1e39, which is beyond float range, are refused;
    // 39.599998 and 39.6 round to the same float.
    const FloatCase floats[] = {
        { "20.000000", true, 20.0f }, { "-2.000000", true, -2.0f }, { "39.599998", true, 39.6f },
        { "+1.5", true, 1.5f }, { ".5", true, 0.5f }, { "3.", true, 3.0f }, { "1e2", true, 100.0f },
        { "1e", true, 1.0f }, { "nan", false, 0 }, { "inf", false, 0 }, { "1e39", false, 0 },
        { "-", false, 0 }, { ".", false, 0 },
    };
    for (const FloatCase& c : floats) {
        float value = 0;
        const QString text = QString::fromLatin1(c.text);
        TextScanner scanner(text);
        EXPECT_EQ(scanner.readFloat(value), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    int a = 0;
    int b = 0;
    TextScanner record(u"5--2");
    // The - separator is used up first, so the second minus is read as the sign of -2.
    ASSERT_TRUE(record.readInts(QLatin1Char('-'), { &a, &b }));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, -2);
}

} // namespace
