/*
 * Drives a Board loaded from small text grids through taps and steps, and checks the numbers its
 * physics produce for the intro fly-in, falling, elevators, crumbling platforms, trap doors, fire
 * pits and the tap, cursor and block-target rules. Each test loads a level with loadLevel and
 * usually enters play through startPlaying or setState. It then calls step() a counted number of
 * times and compares positions, rows, speeds, frames and terrain against values worked out by
 * hand.
 */
#include "tests/engine/LevelFixture.h"

#include "base/RandomGenerator.h"

#include <set>
#include <utility>

namespace {

TEST(IntroTest, PiecesFlyInForSixStepsFromEveryStartPoint)
{
    std::set<std::pair<float, float>> starts;
    // Twenty-four seeds reach all five start points; the set gathers them across seeds and is
    // compared once after the loop.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        seedStandardRandom(seed);
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "W...W", "WR.GW", "WBPYW", "WWWWW" }));
        // A copy taken before play starts, so the resting positions after the fly-in can be
        // compared with where the level placed each object.
        const Board loaded = board;

        // Asking for play first runs the intro: the state stays Intro and the objects are moved to
        // a start point chosen from the random function.
        board.setState(BoardState::Playing);
        EXPECT_EQ(board.state, BoardState::Intro);
        const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
        starts.insert({ red.x, red.y });
        for (int i = 0; i < 6; ++i) {
            // Taps are refused all through the intro, even on the red block's own cell.
            EXPECT_FALSE(board.tap(centreOf(1), centreOf(1)));
            EXPECT_TRUE(board.step()) << "intro step " << i;
            // Six steps in all: the first five leave the intro running and the sixth switches to
            // Playing.
            EXPECT_EQ(board.state, i < 5 ? BoardState::Intro : BoardState::Playing);
        }
        // Intro steps are not counted as play steps.
        EXPECT_EQ(board.stepCounter, 0);
        for (int c = 0; c < board.width; ++c) {
            for (ObjectId id : board.column(c)) {
                const BoardObject& o = board.object(id);
                EXPECT_EQ(o.x, loaded.object(id).x);
                EXPECT_EQ(o.y, loaded.object(id).y);
                // After the last intro step every column object sits exactly where the level put
                // it, with no speed left over.
                EXPECT_EQ(o.vx, 0.0f);
                EXPECT_EQ(o.vy, 0.0f);
            }
        }
    }
    // The four corner cells of the 5 x 4 board and its centre.
    EXPECT_EQ(starts, (std::set<std::pair<float, float>> { { 0, 0 }, { 0, 60 }, { 45, 35 }, { 80, 0 }, { 80, 60 } }));
}

TEST(IntroTest, TheStartPointTakesOneDrawOfTheStandardRandomFunction)
{
    // So the one seed that governs the celebration's sparks governs it too.
    seedStandardRandom(7);
    // The first draw after seeding is thrown away; the second is what must come next if setState
    // used exactly one draw.
    standardRandom();
    const int second = standardRandom();
    seedStandardRandom(7);
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "W...W", "WR.GW", "WBPYW", "WWWWW" }));
    board.setState(BoardState::Playing);
    // Equal only if the intro drew exactly one value; zero or two draws would give a different
    // number.
    EXPECT_EQ(standardRandom(), second);
}

TEST(IntroTest, ABoardWithoutColumnObjectsStillStarts)
{
    Board board;
    // Only walls and a fire pit, so the intro has no column object to move and must still reach
    // Playing.
    ASSERT_TRUE(loadLevel(board, "001-03-03-020", { "WWW", "WFW", "WWW" }));
    startPlaying(board);
    EXPECT_EQ(board.state, BoardState::Playing);
}

TEST(FallTest, ABlockFallsThreePixelsAStepAndLandsAligned)
{
    Board board;
    // Red starts in row 0 above three open rows, with the wall row 4 as its floor.
    ASSERT_TRUE(loadLevel(board, "001-03-05-020", { "WRW", "W.W", "W.W", "W.W", "WWW" }));
    startPlaying(board);
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    // One step moves it by fallSpeed, here from y 0 to 3.
    EXPECT_TRUE(board.step());
    EXPECT_EQ(red.y, 3.0f);
    EXPECT_EQ(red.vy, Board::fallSpeed);
    // 60 pixels down to row 3: it lands in the step that reaches past it.
    stepTimes(board, 20);
    // Twenty-one steps in total at 3 pixels would reach 63, so the block is stopped at row 3's 60
    // and its speed cleared.
    EXPECT_EQ(red.y, 60.0f);
    EXPECT_EQ(red.row, 3);
    EXPECT_EQ(red.vy, 0.0f);
    // At rest nothing changes any more.
    board.markDrawn();
    EXPECT_FALSE(board.step());
}

TEST(FallTest, AnOpenBottomRowKeepsBlocksOnTheBoard)
{
    Board board;
    // No walls at all: the bottom edge of the last row serves as the floor.
    ASSERT_TRUE(loadLevel(board, "001-03-03-020", { ".R.", "...", "..." }));
    startPlaying(board);
    stepTimes(board, 40);
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    // Row 2 is the last of three rows and y 40 is 2 times 20; the block rests there instead of
    // leaving the grid.
    EXPECT_EQ(red.row, 2);
    EXPECT_EQ(red.y, 40.0f);
    EXPECT_EQ(red.vy, 0.0f);
}

TEST(ElevatorTest, ATwoRowTripTakesTwentyStepsThenRestsSixteen)
{
    Board board;
    // The elevator sits in row 4 with red on top in row 3; the path checks below show one end at
    // row 2 and the other at the elevator's own row.
    ASSERT_TRUE(loadLevel(board, "001-03-06-020",
                          { "W.W", "W.W", "W.W", "WRW", "WM0102W", "WWW" }));
    const BoardObject& elevator = *findInColumn(board, 1, ObjectKind::Elevator);
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    EXPECT_EQ(elevator.pathRow1, 2);
    EXPECT_EQ(elevator.pathRow2, 4);
    EXPECT_FALSE(elevator.goingDown);
    EXPECT_TRUE(red.riding);
    startPlaying(board);

    // From y 80 to y 40 at 2 pixels a step takes 20 steps, so after 19 it is one step short at 42.
    stepTimes(board, 19);
    EXPECT_EQ(elevator.y, 42.0f);
    board.step();
    EXPECT_EQ(elevator.y, 40.0f);
    EXPECT_EQ(elevator.row, 2);
    // The rider moves with it and ends aligned one row above, in row 1.
    EXPECT_EQ(red.y, 20.0f);
    EXPECT_EQ(red.row, 1);
    EXPECT_TRUE(red.isAligned());
    // On arrival the elevator stops and reverses its direction for the trip back down.
    EXPECT_EQ(elevator.vy, 0.0f);
    EXPECT_TRUE(elevator.goingDown);

    // Sixteen steps of rest; the seventeenth starts it down by 2 pixels, carrying red with it.
    stepTimes(board, 16);
    EXPECT_EQ(elevator.y, 40.0f);
    board.step();
    EXPECT_EQ(elevator.y, 42.0f);
    EXPECT_EQ(red.y, 22.0f);
}

TEST(ElevatorTest, OneAtItsUpperEndStopsAtOnceAndThenGoesDown)
{
    Board board;
    // The elevator already starts in its upper row, so the first step only stops it and starts the
    // wait.
    ASSERT_TRUE(loadLevel(board, "001-03-04-020", { "W.W", "WM0102W", "W.W", "WWW" }));
    const BoardObject& elevator = *findInColumn(board, 1, ObjectKind::Elevator);
    startPlaying(board);
    board.step();
    EXPECT_EQ(elevator.y, 20.0f);
    // The wait starts at elevatorWait; after 16 more steps it is still at rest, and the next step
    // moves it 2 pixels down.
    EXPECT_EQ(elevator.countdown, Board::elevatorWait);
    stepTimes(board, 16);
    EXPECT_EQ(elevator.y, 20.0f);
    board.step();
    EXPECT_EQ(elevator.y, 22.0f);
}

TEST(PlatformTest, ALoadedPlatformBreaksAfterThirtySixStepsAndTheBlockFalls)
{
    Board board;
    // Red rests on a damaged platform in row 2, with an open row under the platform.
    ASSERT_TRUE(loadLevel(board, "001-03-05-020", { "W.W", "WRW", "WCW", "W.W", "WWW" }));
    startPlaying(board);
    const BoardObject* platform = findInColumn(board, 1, ObjectKind::DamagedPlatform);
    ASSERT_NE(platform, nullptr);

    const int stageSteps[] = { 1, 10, 19, 28 };  // stage 1 at once, then every 9 steps
    int step = 0;
    for (int stage = 1; stage <= 4; ++stage) {
        // Step up to one before the stage's step, check the old frame, then take that step and
        // check the new one: for stage 2, steps 1 to 9 show frame 1 and step 10 shows frame 2.
        while (step < stageSteps[stage - 1] - 1) {
            board.step();
            ++step;
        }
        EXPECT_EQ(platform->frame, stage - 1) << "before step " << step + 1;
        board.step();
        ++step;
        EXPECT_EQ(platform->frame, stage) << "at step " << step;
    }
    // Bring the count to 36 steps; the platform must still be there.
    stepTimes(board, 36 - step);
    EXPECT_NE(findInColumn(board, 1, ObjectKind::DamagedPlatform), nullptr);
    board.step();  // the 37th step of the load: 36 steps after it began
    EXPECT_EQ(findInColumn(board, 1, ObjectKind::DamagedPlatform), nullptr);
    // Breaking removes the platform and leaves its cell open.
    EXPECT_TRUE(board.isOpen(1, 2));

    // Red falls from row 1 through the opened row 2 onto row 3, 40 pixels at 3 a step, well within
    // 20 steps.
    stepTimes(board, 20);
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    EXPECT_EQ(red.row, 3);
    EXPECT_EQ(red.y, 60.0f);
}

TEST(TrapDoorTest, ABlockFallsThroughAndTheDoorTurnsToWallEightStepsLater)
{
    Board board;
    // A trap door lies under the gap between red and yellow, so moving red right sends it down
    // through the door.
    ASSERT_TRUE(loadLevel(board, "001-05-05-020", { "WWWWW", "WR.YW", "WWTWW", "W...W", "WWWWW" }));
    startPlaying(board);
    // The first tap picks red up; the second moves it one cell right, over the door.
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(1)));
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(1)));

    int trigger = 0;
    // Find the step at which the door turns Sealed, giving up after 20.
    for (int step = 1; step <= 20 && trigger == 0; ++step) {
        board.step();
        if (board.terrainAt(2, 2) == ObjectKind::Sealed)
            trigger = step;
    }
    ASSERT_NE(trigger, 0);
    // Seven more steps keep it sealed and still listed as a fixture; the eighth turns it into
    // plain wall and drops it from the fixtures.
    stepTimes(board, 7);
    EXPECT_EQ(board.terrainAt(2, 2), ObjectKind::Sealed);
    EXPECT_EQ(board.fixtures().size(), 1);
    board.step();
    EXPECT_EQ(board.terrainAt(2, 2), ObjectKind::Wall);
    EXPECT_TRUE(board.fixtures().isEmpty());

    stepTimes(board, 10);
    const BoardObject& red = *findInColumn(board, 2, ObjectKind::Red);
    EXPECT_EQ(red.row, 3);  // through the door, on the floor below
}

TEST(FirePitTest, ABurntBlockVanishesAndThePitFreezesIntoWall)
{
    Board board;
    // Records the sound cues the board plays, so the burn can be checked to sound exactly once.
    RecordingSounds sounds(board);
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "WWWWW", "WR.YW", "WWFWW", "WWWWW" }));
    startPlaying(board);
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(1)));
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(1)));
    // The fire pit is the only fixture; below, its vy is read as a timer.
    const BoardObject& pit = board.object(board.fixtures()[0]);

    int burn = 0;
    for (int step = 1; step <= 20 && burn == 0; ++step) {
        board.step();
        // A burn starts a vanishing, seen as vanishCountdown going above zero.
        if (board.vanishCountdown > 0)
            burn = step;
    }
    ASSERT_NE(burn, 0);
    EXPECT_EQ(sounds.cues, std::vector { SoundCue::Burn });
    EXPECT_EQ(board.terrainAt(2, 2), ObjectKind::Sealed);
    // The pit holds 5 in vy while the block burns.
    EXPECT_EQ(pit.vy, 5.0f);

    stepTimes(board, 15);
    EXPECT_EQ(pit.vy, 5.0f);
    // Fifteen steps later the countdown is at 1 and the pit's 5 is unchanged, so the vanishing
    // ends 16 steps after the burn step.
    EXPECT_EQ(board.vanishCountdown, 1);
    board.step();  // the vanishing ends
    EXPECT_EQ(board.vanishCountdown, 0);
    EXPECT_EQ(findInColumn(board, 2, ObjectKind::Red), nullptr);
    // Burning the red block scores 32 and leaves only yellow.
    EXPECT_EQ(board.score, 32);
    EXPECT_EQ(board.blocksLeft, 1);
    // Only after the vanishing ends does the pit count down through 4, 3, 2 and 1; it becomes wall
    // on the step after 1.
    EXPECT_EQ(pit.vy, 4.0f);
    for (float timer : { 3.0f, 2.0f, 1.0f }) {
        board.step();
        EXPECT_EQ(pit.vy, timer);
    }
    EXPECT_EQ(board.terrainAt(2, 2), ObjectKind::Sealed);
    board.step();  // the fourth step after the vanishing
    EXPECT_EQ(board.terrainAt(2, 2), ObjectKind::Wall);
    EXPECT_TRUE(board.fixtures().isEmpty());
}

TEST(TapTest, TheStylusPicksUpAtOnceAndTheKeysOnlySelect)
{
    // The same board and taps for both input sources; only the carry flag differs.
    for (const TapSource source : { TapSource::Stylus, TapSource::Keys }) {
        SCOPED_TRACE(source == TapSource::Keys ? "keys" : "stylus");
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-04-03-020", { "W..W", "WR.W", "WWWW" }));
        startPlaying(board);
        EXPECT_TRUE(board.tap(centreOf(1), centreOf(1), source));
        const BoardObject& red = *board.selectedObject();
        EXPECT_EQ(red.kind, ObjectKind::Red);
        EXPECT_TRUE(red.hasCursor);
        // A stylus tap picks the block up at once; a key tap only puts the cursor on it.
        EXPECT_EQ(red.carried, source == TapSource::Stylus);
        // The action key (or a tap on the cursor's cell) toggles the carry.
        const QPoint own = board.cursorTarget(4);
        // Tapping the cursor's own cell (direction 4) flips the carry: the stylus-held block is
        // put down and the key-selected one picked up.
        EXPECT_TRUE(board.tap(own.x(), own.y(), TapSource::Keys));
        EXPECT_EQ(red.carried, source == TapSource::Keys);
    }
}

TEST(TapTest, CursorTargetsAreOneCellAwayOrTheCentreWithoutASelection)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "WWWWW", "W.R.W", "W...W", "WWWWW" }));
    startPlaying(board);
    // With nothing selected, every direction from 0 to 4 points at the board's centre: 100 by 80
    // pixels gives (50, 40).
    for (int direction = 0; direction < 5; ++direction)
        EXPECT_EQ(board.cursorTarget(direction), QPoint(50, 40));
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(1), TapSource::Keys));
    // With red at column 2, row 1, each target is one pixel inside a cell's top-left corner,
    // column times 20 plus 1: up (41, 1), down (41, 41), left (21, 21), right (61, 21), own (41,
    // 21).
    EXPECT_EQ(board.cursorTarget(0), QPoint(41, 1));
    EXPECT_EQ(board.cursorTarget(1), QPoint(41, 41));
    EXPECT_EQ(board.cursorTarget(2), QPoint(21, 21));
    EXPECT_EQ(board.cursorTarget(3), QPoint(61, 21));
    EXPECT_EQ(board.cursorTarget(4), QPoint(41, 21));

    // Keys onto an empty cell and a wall move the cursor markers there.
    QPoint down = board.cursorTarget(1);
    EXPECT_TRUE(board.tap(down.x(), down.y(), TapSource::Keys));
    // A key tap on an empty cell selects the empty-cell marker, placed on that cell.
    EXPECT_EQ(board.selected, Board::emptyMarkerId);
    EXPECT_EQ(board.selectedObject()->row, 2);
    down = board.cursorTarget(1);
    EXPECT_TRUE(board.tap(down.x(), down.y(), TapSource::Keys));
    // The wall below gets its own marker, so the cursor can move onto walls too.
    EXPECT_EQ(board.selected, Board::wallMarkerId);
    EXPECT_EQ(board.selectedObject()->row, 3);
}

// Tab and Shift+Tab: the next or previous block in reading order, tapped
// as the stylus would, so it is picked up.
TEST(TapTest, BlockTargetsGoThroughTheBlocksInReadingOrderRoundTheEnds)
{
    Board board;
    // Blocks at (3, 1), (1, 2) and (2, 3); the walls and empty cells
    // between them are passed over.
    const QStringList rows { "WWWWW", "W..RW", "WG.WW", "WWR.W", "WWWWW" };
    // Reading order goes row by row, left to right, so (3, 1) comes before (1, 2).
    ASSERT_TRUE(loadLevel(board, "001-05-05-020", rows));
    startPlaying(board);
    // Moves to the next (+1) or previous (-1) block target by tapping it as the stylus would, and
    // returns the held block's column and row, or (-1, -1) when there is no target or the tap is
    // refused.
    const auto tabTo = [&](int step) {
        const std::optional<QPoint> target = board.blockTarget(step);
        if (!target || !board.tap(target->x(), target->y()))
            return QPoint(-1, -1);
        const BoardObject* held = board.selectedObject();
        EXPECT_TRUE(held->carried) << "picked up, as by the stylus";
        return QPoint(held->col, held->row);
    };
    EXPECT_EQ(tabTo(1), QPoint(3, 1)) << "without a cursor: the first block";
    EXPECT_EQ(tabTo(1), QPoint(1, 2));
    EXPECT_EQ(tabTo(1), QPoint(2, 3));
    EXPECT_EQ(tabTo(1), QPoint(3, 1)) << "round the end";
    EXPECT_EQ(tabTo(-1), QPoint(2, 3)) << "and back";

    // From a cursor on an empty cell: the next block after it.
    const QPoint own = board.cursorTarget(4);
    // Putting red down keeps the cursor; the key tap at (2, 2) then moves the cursor to the empty
    // cell between the blocks.
    ASSERT_TRUE(board.tap(own.x(), own.y(), TapSource::Keys)); // put down
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(2), TapSource::Keys));
    ASSERT_EQ(board.selected, Board::emptyMarkerId);
    // The next block after (2, 2) in reading order is (2, 3).
    EXPECT_EQ(tabTo(1), QPoint(2, 3));

    Board previousFirst;
    ASSERT_TRUE(loadLevel(previousFirst, "001-05-05-020", rows));
    startPlaying(previousFirst);
    // A fresh board, so the previous target is chosen with no cursor at all; the target is that
    // block's cell centre.
    ASSERT_TRUE(previousFirst.blockTarget(-1));
    EXPECT_EQ(*previousFirst.blockTarget(-1), QPoint(centreOf(2), centreOf(3))) << "without a cursor: the last block";
}

TEST(TapTest, ABoardWithoutBlocksHasNoBlockToGoTo)
{
    Board board;
    // C is a damaged platform, not a block, so there is nothing to go to in either direction.
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "WWWWW", "W.C.W", "W...W", "WWWWW" }));
    startPlaying(board);
    EXPECT_FALSE(board.blockTarget(1));
    EXPECT_FALSE(board.blockTarget(-1));

    // The one block is held already: none other to go to.
    Board single;
    ASSERT_TRUE(loadLevel(single, "001-05-04-020", { "WWWWW", "W.R.W", "W.W.W", "WWWWW" }));
    startPlaying(single);
    const std::optional<QPoint> only = single.blockTarget(1);
    ASSERT_TRUE(only);
    ASSERT_TRUE(single.tap(only->x(), only->y()));
    // With the only block held, going on finds no other block.
    EXPECT_FALSE(single.blockTarget(1));
}

TEST(TapTest, TapsOutsideTheBoardOrPastItsSidesChangeNothing)
{
    Board board;
    // Three by two cells make 60 by 40 pixels; each tap below lands one pixel before the first or
    // exactly at the first pixel past the last.
    ASSERT_TRUE(loadLevel(board, "001-03-02-020", { "R..", "WWW" }));
    startPlaying(board);
    for (auto [x, y] : { std::pair { -1, 5 }, { 5, -1 }, { 60, 5 }, { 5, 40 } })
        EXPECT_FALSE(board.tap(x, y)) << x << "," << y;

    ASSERT_TRUE(board.tap(centreOf(0), centreOf(0)));
    // Direct moves to positions off the grid are refused.
    EXPECT_FALSE(board.moveObject(0, -1, board.selected));
    EXPECT_FALSE(board.moveObject(2, 3, board.selected));
    EXPECT_FALSE(board.tap(centreOf(0), centreOf(1)));  // onto the wall's own column: no move
    EXPECT_EQ(board.selectedObject()->col, 0);
}

TEST(TapTest, AFallingCarriedBlockCannotBeMoved)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-06-020", { "WR.W", "W..W", "W..W", "W..W", "W..W", "WWWW" }));
    startPlaying(board);
    // Picks red up in row 0, above an open column.
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(0)));
    board.step();
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    // Held or not, it starts falling on the first step.
    ASSERT_GT(red.vy, 0.0f);
    // A move while it falls is refused, and the block stays in column 1.
    EXPECT_FALSE(board.tap(centreOf(2), centreOf(1)));
    EXPECT_EQ(red.col, 1);
}

TEST(TapTest, MovingOffAnElevatorReleasesTheBlockAndItsRiders)
{
    Board board;
    // A stack of two on an elevator resting at its upper end; empty cells to
    // the right.
    ASSERT_TRUE(loadLevel(board, "001-04-06-020",
                          { "W..W", "WR.W", "WB.W", "WM0104.W", "W..W", "WWWW" }));
    startPlaying(board);
    const BoardObject& red = *findInColumn(board, 1, ObjectKind::Red);
    const BoardObject& blue = *findInColumn(board, 1, ObjectKind::Blue);
    ASSERT_TRUE(red.riding);
    ASSERT_TRUE(blue.riding);

    // Picks up blue, the lower block; the next tap moves it right into the empty column.
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(2)));
    EXPECT_TRUE(board.tap(centreOf(2), centreOf(2)));
    EXPECT_EQ(blue.col, 2);
    // Leaving the elevator ends riding for the moved block and for red, which sat on top of it.
    EXPECT_FALSE(blue.riding);
    EXPECT_FALSE(red.riding);
    EXPECT_EQ(blue.vy, Board::fallSpeed);  // nothing under it
    // Fifteen steps: blue falls 40 pixels from row 2 to row 4 (14 steps at 3), and red falls 20
    // pixels onto the elevator.
    stepTimes(board, 15);
    EXPECT_EQ(blue.row, 4);
    EXPECT_EQ(red.row, 2);  // it fell onto the resting elevator
    EXPECT_EQ(red.vy, 0.0f);
}

} // namespace
