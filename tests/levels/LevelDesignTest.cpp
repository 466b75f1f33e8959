// The level model under the editor: level text through the model and back,
// the edits it refuses and why, and the history of a set being edited.

#include "levels/LevelDesign.h"
#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelSetEdit.h"
#include "levels/LevelText.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>

namespace {

// The lines of built-in level `number`: its header and rows.
QStringList builtInBlock(int number)
{
    // The search starts at index 1, past the count line, and a negative index means the number was
    // not found; that failure is recorded by the check below rather than stopping the test.
    const QStringList& lines = builtInLevelSet();
    const qsizetype at = findLevelBlock(lines, 1, number, 50);
    LevelHeader header;
    EXPECT_TRUE(at >= 0 && parseHeader(lines[at], header)) << number;
    // A block is the header plus header.height rows: level 1, 001-08-07-020, gives 8 lines.
    return lines.mid(at, header.height + 1);
}

// The design is returned even when parsing fails, so the caller's own comparisons still run and
// report what differs, next to the parser's stated problem.
LevelDesign designOf(const QStringList& block)
{
    LevelDesign design;
    QString problem;
    EXPECT_TRUE(LevelDesign::fromText(block, design, &problem)) << problem.toStdString();
    return design;
}

// A level of text rows, limit 20.
LevelDesign drawn(const QStringList& rows)
{
    // The header is made from the rows: the first row's character count is the width and the row
    // count is the height, so { "R..", "WWW" } becomes 001-3-2-020. A first row holding an
    // elevator group such as M0103 would give a wrong width, so the callers keep groups out of the
    // first row.
    return designOf(QStringList { QStringLiteral("001-%1-%2-020").arg(rows[0].size()).arg(rows.size()) } + rows);
}

QStringList rowsOf(const LevelDesign& design)
{
    // toText puts the header first; dropping it leaves only the rows, so the level number given to
    // it does not matter here.
    return design.toText(1).mid(1);
}

TEST(LevelDesignTest, EveryBuiltInLevelGoesThroughTheModelAndBackToTheSameLines)
{
    for (int number = 1; number <= 50; ++number) {
        SCOPED_TRACE(number);
        const QStringList block = builtInBlock(number);
        const LevelDesign design = designOf(block);
        // The comparison is exact, headers included, and the shipped headers are not padded alike
        // (level 6 is 006-09-10-85), so the model has to write each header back as it was read.
        EXPECT_EQ(design.toText(number), block);
        // And the board it makes is the one the game loads.
        Board loaded;
        ASSERT_TRUE(loadBuiltInLevel(loaded, builtInLevelSet(), number));
        const Board made = design.toBoard();
        // A design's board is expected in the Loaded state, the same state a level loaded by the
        // game starts in.
        EXPECT_EQ(made.state, BoardState::Loaded);
        EXPECT_EQ(made.blocksLeft, loaded.blocksLeft);
        // Terrain is compared cell by cell; objects are compared only through blocksLeft.
        EXPECT_TRUE(std::ranges::equal(made.terrainCells(), loaded.terrainCells()));
    }
}

TEST(LevelDesignTest, TheTacticsSetGoesThroughTheModelAndBackToTheSameFile)
{
    QFile file(QStringLiteral(KUBRIX_SOURCE_DIR "/data/levels/Tactics.levels"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is read as Latin-1 with CRLF line ends, so every byte maps to one character and
    // toFile can be checked byte for byte.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Splitting on the final CRLF leaves an empty last entry; toLines does not produce it, while
    // toFile has to add that last line end back.
    lines.removeLast(); // after the last line's end
    LevelSetDesign set;
    QString problem;
    ASSERT_TRUE(LevelSetDesign::fromLines(lines, true, set, &problem)) << problem.toStdString();
    EXPECT_TRUE(set.moveLimited);
    EXPECT_EQ(set.count, 12);
    EXPECT_EQ(set.levels.size(), 12);
    EXPECT_EQ(set.toLines(), lines);
    EXPECT_EQ(set.toFile(), bytes);
    // headerLine(k) is the index of level k's header in the set's lines, k counting from 0, so it
    // is checked against that level's own header, written with the number k + 1.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(lines[set.headerLine(k)], set.levels[k].toText(k + 1).first()) << k;
}

TEST(LevelDesignTest, TheBuiltInSetIsReadInTheOrderOfItsNumbersAgainstTime)
{
    LevelSetDesign set;
    ASSERT_TRUE(LevelSetDesign::fromLines(builtInLevelSet(), false, set));
    EXPECT_FALSE(set.moveLimited);
    EXPECT_EQ(set.count, 50);
    ASSERT_EQ(set.levels.size(), 50);
    EXPECT_EQ(set.levels[11].toText(12), builtInBlock(12));
    // The shipped text has no mode line and a count of 050, yet toLines writes a .0 mode line for
    // a time-limited set and the count unpadded.
    EXPECT_EQ(set.toLines().mid(0, 3), (QStringList { ".0", "50", "001-08-07-020" }));

    // Blocks in any order, the first of a number only, a count beyond the levels.
    const QStringList shuffled { "9", "002-03-01-005", "WGW", "", "001-03-01-005", "WRW", "", "002-03-01-007", "WYW" };
    // The count line says 9 but only numbers 1 and 2 appear. Levels are ordered by number, the
    // second block numbered 2 (limit 007) is ignored, and the count drops to the two levels
    // present.
    ASSERT_TRUE(LevelSetDesign::fromLines(shuffled, true, set));
    ASSERT_EQ(set.levels.size(), 2);
    EXPECT_EQ(rowsOf(set.levels[0]), QStringList { "WRW" });
    EXPECT_EQ(rowsOf(set.levels[1]), QStringList { "WGW" });
    EXPECT_EQ(set.count, 2);
}

TEST(LevelDesignTest, TextTheGameDoesNotLoadIsRefusedWithItsReason)
{
    struct Case {
        QStringList block;
        const char* problem;
    };
    const Case cases[] = {
        { { "001-13-01-005", "WWWWWWWWWWWWW" }, "level 1 is 13 columns wide; 1 to 12 fit the screen" },
        { { "001-03-02-005", "WRW" }, "row 1: the row is empty; the level is 3 wide" },
        { { "001-03-01-005", "WM0109W" },
          "row 0: elevator \"M0109\" in cell (1, 0): its path ends at (1, 9), off the 3x1 board" },
    };
    for (const Case& c : cases) {
        LevelDesign design;
        QString problem;
        // In the cases, width 13 is over the 12-column limit; a height of 2 with a single row
        // leaves row 1 empty; and in M0109 the last two digits name row 9, off a board one row
        // tall.
        EXPECT_FALSE(LevelDesign::fromText(c.block, design, &problem));
        EXPECT_EQ(problem, QLatin1String(c.problem));
    }
    LevelSetDesign set;
    QString problem;
    EXPECT_FALSE(LevelSetDesign::fromLines({ ".1", "x" }, true, set, &problem));
    EXPECT_EQ(problem, "line 2: expected the number of levels");
    EXPECT_FALSE(LevelSetDesign::fromLines({ "1", "001-03-02-005", "WRW", "" }, false, set, &problem));
    // A refused level inside a set gets its header's line and its level number put before the
    // level's own message.
    EXPECT_EQ(problem, "line 2: level 1: row 1: the row is empty; the level is 3 wide");
}

TEST(LevelDesignTest, EditsOutsideTheRulesAreRefusedWithAMessageAndChangeNothing)
{
    // Rows of a 5x5 level: an elevator in column 1 from row 1 to row 3, a
    // wall in column 3.
    const QStringList rows { ".....", ".M0103.W.", ".....", "...W.", "WWWWW" };
    struct Case {
        const char* what;
        std::function<bool(LevelDesign&, QString*)> edit;
        const char* problem;
    };
    // placeElevator takes column, row and the row where the track ends. For example, (3, 0, 2)
    // runs column 3 from row 0 to row 2 and meets the wall at (3, 1), and (1, 4, 2) is refused
    // only because column 1 already has one.
    const Case cases[] = {
        { "a track off the board", [](LevelDesign& d, QString* p) { return d.placeElevator(2, 1, 5, p); },
          "The track must end on the board: rows 0 to 4." },
        { "a track above the board", [](LevelDesign& d, QString* p) { return d.placeElevator(2, 1, -1, p); },
          "The track must end on the board: rows 0 to 4." },
        { "a track through a wall", [](LevelDesign& d, QString* p) { return d.placeElevator(3, 0, 2, p); },
          "The track would cross the wall in row 1." },
        { "a track onto a wall", [](LevelDesign& d, QString* p) { return d.placeElevator(3, 2, 3, p); },
          "The track would cross the wall in row 3." },
        { "a second elevator in a column", [](LevelDesign& d, QString* p) { return d.placeElevator(1, 4, 2, p); },
          "Column 1 has an elevator already." },
        { "a wall on a track", [](LevelDesign& d, QString* p) { return d.paint(1, 2, ObjectKind::Wall, p); },
          "An elevator's track runs through this cell." },
        { "a wall at a track's end", [](LevelDesign& d, QString* p) { return d.paint(1, 3, ObjectKind::Wall, p); },
          "An elevator's track runs through this cell." },
        { "a cell off the board", [](LevelDesign& d, QString* p) { return d.paint(5, 0, ObjectKind::Red, p); },
          "Cell (5, 0) is off the board." },
        { "too wide", [](LevelDesign& d, QString* p) { return d.resize(13, 5, p); },
          "A level is 1 to 12 columns wide." },
        { "too narrow", [](LevelDesign& d, QString* p) { return d.resize(0, 5, p); },
          "A level is 1 to 12 columns wide." },
        { "too tall", [](LevelDesign& d, QString* p) { return d.resize(5, 15, p); }, "A level is 1 to 14 rows tall." },
        { "no limit", [](LevelDesign& d, QString* p) { return d.setLimit(0, p); }, "The limit is 1 to 999." },
        { "too long a limit", [](LevelDesign& d, QString* p) { return d.setLimit(1000, p); },
          "The limit is 1 to 999." },
    };
    const LevelDesign start = drawn(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy of the same start, so one refusal cannot carry over into
        // the next case.
        LevelDesign design = start;
        QString problem;
        EXPECT_FALSE(c.edit(design, &problem));
        EXPECT_EQ(problem, QLatin1String(c.problem));
        // Equality with the start means a refused edit must be decided before any cell of the
        // design changes.
        EXPECT_EQ(design, start);
    }
}

TEST(LevelDesignTest, ElevatorsArePlacedMovedAndTakenAwayWithTheirTracks)
{
    LevelDesign design = drawn({ ".....", ".....", ".....", "WWWWW" });
    // The elevator sits at (1, 2) with its track ending at row 0, written as the group M0100 in
    // its cell.
    EXPECT_TRUE(design.placeElevator(1, 2, 0));
    EXPECT_EQ(rowsOf(design), (QStringList { ".....", ".....", ".M0100...", "WWWWW" }));
    EXPECT_EQ(design.trackEnd(1, 2), 0);
    // trackThrough gives the row of the elevator whose track passes the cell, or -1; the
    // elevator's own cell does not count as track.
    EXPECT_EQ(design.trackThrough(1, 0), 2);
    EXPECT_EQ(design.trackThrough(1, 2), -1) << "its own cell";
    EXPECT_EQ(design.trackThrough(2, 1), -1);
    // Placing again in the same cell replaces the track rather than counting as a second elevator
    // in the column.
    EXPECT_TRUE(design.placeElevator(1, 2, 1)) << "the same elevator, a shorter track";
    EXPECT_TRUE(design.paint(1, 0, ObjectKind::Wall)) << "off the track now";
    // Painting over the elevator's cell removes the elevator and its whole track, which frees (1,
    // 1) below.
    EXPECT_TRUE(design.paint(1, 2, ObjectKind::Red)) << "the elevator goes, and its track";
    EXPECT_EQ(design.trackThrough(1, 1), -1);
    EXPECT_TRUE(design.paint(1, 1, ObjectKind::Wall));
    // The game reads what the model writes: the elevator runs between rows 1 and 2.
    ASSERT_TRUE(design.placeElevator(3, 2, 1));
    const Board board = design.toBoard();
    const BoardObject& elevator = board.object(board.column(3).first());
    EXPECT_EQ(elevator.kind, ObjectKind::Elevator);
    // Placed at row 2 with its end at row 1, the board stores the path upper row first: pathRow1
    // 1, pathRow2 2.
    EXPECT_EQ(elevator.pathRow1, 1);
    EXPECT_EQ(elevator.pathRow2, 2);
}

TEST(LevelDesignTest, ResizingKeepsTheCellsThatStayAndShortensTracks)
{
    // The elevator was written with another column than its own: kept
    // while it is on the board.
    LevelDesign design = drawn({ "R....", "..M0304..", ".....", ".....", "WWWWW" });
    // At 4x4 the bottom wall row is cut off and the track end is clipped from row 4 to row 3, the
    // last row. The written column 3 still fits, so it stays M0303.
    ASSERT_TRUE(design.resize(4, 4));
    EXPECT_EQ(rowsOf(design), (QStringList { "R...", "..M0303.", "....", "...." }));
    ASSERT_TRUE(design.resize(3, 3));
    // At width 3, column 3 is off the board, so the group names column 2, its own, and the track
    // end drops to row 2.
    EXPECT_EQ(rowsOf(design), (QStringList { "R..", "..M0202", "..." }));
    ASSERT_TRUE(design.resize(4, 4));
    // Growing back adds empty cells and leaves the clipped track at row 2.
    EXPECT_EQ(rowsOf(design), (QStringList { "R...", "..M0202.", "....", "...." }));
    EXPECT_EQ(design.toBoard().state, BoardState::Loaded) << "what it writes loads";
    ASSERT_TRUE(design.setLimit(120));
    // toText pads the header: width and height take two digits and the limit takes three.
    EXPECT_EQ(design.toText(7).first(), "007-04-04-120");
    design.clear();
    // clear empties every cell and keeps the 4x4 size.
    EXPECT_EQ(rowsOf(design), (QStringList { "....", "....", "....", "...." }));
}

TEST(LevelSetEditTest, UndoAndRedoWalkBackAndForthOverEveryEdit)
{
    // The set holds a single time-limited level and a count of 1. A new edit starts unmodified and
    // has nothing to undo.
    LevelSetEdit edit { LevelSetDesign { false, 1, { drawn({ "....", "....", "WWWW" }) } } };
    EXPECT_FALSE(edit.isModified());
    EXPECT_FALSE(edit.canUndo());

    // 150 edits, each a step: at least 100 come back.
    for (int k = 0; k < 150; ++k)
        ASSERT_TRUE(edit.setLimit(k + 1));
    EXPECT_TRUE(edit.isModified());
    // This loop undoes 110 steps, from limit 150 back to 40; a history holding fewer would make
    // undo return false partway through.
    for (int k = 150; k > 40; --k) {
        ASSERT_EQ(edit.level().limit(), k);
        ASSERT_TRUE(edit.undo()) << k;
    }
    EXPECT_EQ(edit.level().limit(), 40);
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(edit.redo());
    EXPECT_EQ(edit.level().limit(), 45);

    // A new edit drops what could be redone; an edit refused or changing
    // nothing is no step.
    ASSERT_TRUE(edit.paint(0, 0, ObjectKind::Red));
    EXPECT_FALSE(edit.canRedo());
    EXPECT_TRUE(edit.paint(0, 0, ObjectKind::Red));
    EXPECT_FALSE(edit.setLimit(0));
    // One undo takes back only the paint and leaves the limit at 45. This shows that the repeated
    // paint and the refused limit added no step.
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.level().cell(0, 0), ObjectKind::Empty);
    EXPECT_EQ(edit.level().limit(), 45);

    // A stroke is one step however many cells it paints.
    edit.beginStroke();
    for (int col = 0; col < 4; ++col)
        edit.paint(col, 1, ObjectKind::Wall);
    edit.endStroke();
    EXPECT_EQ(rowsOf(edit.level())[1], "WWWW");
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(rowsOf(edit.level())[1], "....");

    // Back where it was saved, it is no longer modified.
    edit.markSaved();
    edit.paint(3, 0, ObjectKind::Blue);
    EXPECT_TRUE(edit.isModified());
    edit.undo();
    EXPECT_FALSE(edit.isModified());
}

TEST(LevelSetEditTest, LevelsAreAddedCopiedDeletedAndMovedWithTheCountFollowing)
{
    const LevelDesign first = drawn({ "R..", "WWW" });
    LevelSetEdit edit { LevelSetDesign { true, 1, { first } } };

    // The new level goes right after the selected one and becomes selected, and the count rises
    // from 1 to 2.
    edit.newLevel();
    EXPECT_EQ(edit.levelIndex(), 1);
    EXPECT_EQ(rowsOf(edit.level()), (QStringList { "WWW", "WWW" })) << "walls round an empty inside";
    EXPECT_EQ(edit.set().count, 2) << "the count followed";
    edit.selectLevel(0);
    // The copy of level 0 is put at index 1 and selected, so the set is now first, copy, new
    // level, with a count of 3.
    edit.duplicateLevel();
    EXPECT_EQ(edit.levelIndex(), 1);
    EXPECT_EQ(edit.level(), first);
    EXPECT_EQ(edit.set().count, 3);

    QString problem;
    ASSERT_TRUE(edit.setCount(2));
    EXPECT_FALSE(edit.setCount(4, &problem));
    EXPECT_EQ(problem, "The count is 1 to 3, the levels of the set.");
    // Moving the copy from index 1 to 2 takes the selection with it, giving first, new level,
    // copy.
    ASSERT_TRUE(edit.moveLevel(+1));
    EXPECT_EQ(edit.levelIndex(), 2);
    EXPECT_EQ(edit.set().levels[2], first);
    EXPECT_FALSE(edit.moveLevel(+1, &problem));
    EXPECT_EQ(problem, "This is the last level.");
    // Deleting the last level selects the one before it. A count of 2 still fits the 2 levels
    // left, so it is kept.
    ASSERT_TRUE(edit.deleteLevel());
    EXPECT_EQ(edit.levelIndex(), 1);
    EXPECT_EQ(edit.set().count, 2) << "a count below the levels stays";
    // With one level left, the count of 2 would exceed the levels, so it drops to 1.
    ASSERT_TRUE(edit.deleteLevel());
    EXPECT_EQ(edit.set().count, 1);
    EXPECT_FALSE(edit.deleteLevel(&problem));
    EXPECT_EQ(problem, "A set keeps at least one level.");
    EXPECT_FALSE(edit.moveLevel(-1, &problem));
    EXPECT_EQ(problem, "This is the first level.");

    // Each was a step, and undo comes back to the level it was made on.
    int steps = 0;
    while (edit.undo())
        ++steps;
    // The six steps are newLevel, duplicateLevel, setCount, moveLevel and the two deletes; the
    // refused calls add none.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(edit.set().levels, QList<LevelDesign> { first });
    EXPECT_TRUE(edit.set().moveLimited);
}

} // namespace
