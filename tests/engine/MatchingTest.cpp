/*
 * Plays small levels step by step to check when blocks match and vanish, what they score, and how
 * time and move limits end a level. Each test loads its rows with loadLevel, runs the intro with
 * startPlaying, then taps cells by their centre pixels and steps the board; vanishingCells turns
 * the board back into rows so a result can be compared with what the test wrote.
 */
#include "tests/engine/LevelFixture.h"

namespace {

// Steps as the game does between two paints: the board is drawn after each.
void playSteps(Board& board, int steps)
{
    for (int i = 0; i < steps; ++i) {
        board.step();
        board.markDrawn();
    }
}

// The cells whose blocks are vanishing, as rows of "x" and ".".
QStringList vanishingCells(const Board& board)
{
    QStringList rows(board.height, QString(board.width, QLatin1Char('.')));
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const BoardObject& o = board.object(id);
            // A block counts as vanishing while its countdown is above zero.
            if (o.isBlock() && o.countdown > 0)
                rows[o.row][o.col] = QLatin1Char('x');
        }
    }
    return rows;
}

TEST(MatchTest, TouchingBlocksOfOneColourVanishTogether)
{
    struct Case {
        const char* name;
        QStringList rows;
        QStringList vanishing;
    };
    // Only edge neighbours of one colour match; in "two groups" the reds, blues and the column of
    // two Ys all go at once.
    const Case cases[] = {
        { "L shape", { "R..", "RR." }, { "x..", "xx." } },
        { "corner only", { "R..", ".R." }, { "...", "..." } },
        { "two colours", { "RY.", "YR." }, { "...", "..." } },
        { "two groups", { "RRY", "BBY" }, { "xxx", "xxx" } },
        { "column of three", { "G..", "G..", "G.." }, { "x..", "x..", "x.." } },
        { "new colours", { "HAE", "HAE" }, { "xxx", "xxx" } },
    };
    for (const Case& c : cases) {
        Board board;
        RecordingSounds sounds(board);
        // The height is the row count in two digits: two rows give "001-03-02-020".
        const QString header = QStringLiteral("001-03-%1-020").arg(c.rows.size(), 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(loadLevel(board, header, c.rows)) << c.name;
        startPlaying(board);
        const bool expected = c.vanishing.join(QString()).contains(QLatin1Char('x'));
        EXPECT_EQ(board.findMatches(), expected) << c.name;
        EXPECT_EQ(vanishingCells(board), c.vanishing) << c.name;
        // A match of any size, even several groups at once, asks for exactly one Match sound.
        EXPECT_EQ(sounds.cues, expected ? std::vector { SoundCue::Match } : std::vector<SoundCue> {}) << c.name;
    }
}

TEST(MatchTest, AFallingBlockMatchesOnlyOnceItRests)
{
    // The red block falls past the resting red one; with a floor under row
    // 2 it stops beside it instead.
    for (const bool floorBeside : { false, true }) {
        SCOPED_TRACE(floorBeside ? "a floor beside" : "no floor beside");
        Board board;
        // Without the floor the red block in column 1 falls through the gap past the red at (2, 2)
        // to row 4 and never matches; with it, it stops in row 2 beside that red.
        ASSERT_TRUE(loadLevel(board, "001-04-06-020",
                              { "WR.W", "W..W", "W.RW", floorBeside ? "WWWW" : "W.WW", "W..W", "WWWW" }));
        startPlaying(board);
        int firstVanishing = 0;
        for (int step = 1; step <= 30 && firstVanishing == 0; ++step) {
            playSteps(board, 1);
            if (board.vanishCountdown > 0)
                firstVanishing = step;
        }
        const BoardObject* falling = findInColumn(board, 1, ObjectKind::Red);
        ASSERT_NE(falling, nullptr);
        if (floorBeside) {
            EXPECT_EQ(falling->row, 2);
            EXPECT_EQ(falling->vy, 0.0f);
            EXPECT_EQ(firstVanishing, 14);  // the step it lands in
        } else {
            EXPECT_EQ(falling->row, 4);
            EXPECT_EQ(firstVanishing, 0);
        }
    }
}

TEST(MatchTest, ALandingBlockMakesOnlyItsOwnColourVanish)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "W.Y.W", "W...W", "WY.RW", "WWWWW" }));
    startPlaying(board);
    // After 14 steps the yellow from (2, 0) rests at (2, 2) beside the other yellow; the red at
    // (3, 2) touches it too but stays.
    playSteps(board, 14);
    EXPECT_EQ(vanishingCells(board), QStringList({ ".....", ".....", ".xx..", "....." }));
    playSteps(board, 16);
    EXPECT_EQ(board.blocksLeft, 1);
    EXPECT_NE(findInColumn(board, 3, ObjectKind::Red), nullptr);
    // One pair vanished over 16 steps at 2 points a block a step: 2 x 2 x 16 = 64.
    EXPECT_EQ(board.score, 64);
}

TEST(VanishTest, TapsAreRefusedAndTimeStandsStillWhileBlocksVanish)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-06-03-020", { "WR.RBW", "WWWWWW", "WWWWWW" }));
    startPlaying(board);
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(0)));
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(0)));  // the move makes the match
    // The move lands the red beside the other red, so vanishing starts at once, before any step.
    ASSERT_EQ(board.vanishCountdown, Board::vanishSteps);

    const int tickCounter = board.tickCounter;
    for (int step = 0; step < 15; ++step) {
        EXPECT_TRUE(board.step());
        EXPECT_FALSE(board.tap(centreOf(4), centreOf(0)));
        EXPECT_EQ(board.tickCounter, tickCounter);
        EXPECT_EQ(board.score, 2 * 2 * (step + 1));  // two blocks, 2 points each a step
    }
    board.step();
    EXPECT_EQ(board.vanishCountdown, 0);
    // The sixteenth step ends the vanish; only the blue is left, and it can be tapped again.
    EXPECT_EQ(board.score, 64);
    EXPECT_EQ(board.blocksLeft, 1);
    EXPECT_EQ(board.state, BoardState::Playing);
    EXPECT_TRUE(board.tap(centreOf(4), centreOf(0)));
}

TEST(VanishTest, TheCursorStaysOnTheCellAVanishedBlockLeaves)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-06-03-020", { "WR.RBW", "WWWWWW", "WWWWWW" }));
    startPlaying(board);
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(0)));
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(0)));
    stepTimes(board, 16);
    // With its block gone, the selection becomes the empty marker, left with the cursor on (2, 0),
    // where the moved red block stood.
    EXPECT_EQ(board.selected, Board::emptyMarkerId);
    const BoardObject& cursor = *board.selectedObject();
    EXPECT_TRUE(cursor.hasCursor);
    EXPECT_EQ(cursor.col, 2);
    EXPECT_EQ(cursor.row, 0);
}

TEST(LimitTest, ClearingTheLastPairWithTwelveUnitsLeftScores112)
{
    for (const bool limitsOn : { true, false }) {
        SCOPED_TRACE(limitsOn ? "limits on" : "limits off");
        Board board;
        board.timeLimitSetting = [limitsOn] { return limitsOn; };
        // The header's last field sets a limit of 12; the 48 points over the 64 of the vanish come
        // only with limits on.
        ASSERT_TRUE(loadLevel(board, "001-05-03-012", { "WR.RW", "WWWWW", "WWWWW" }));
        startPlaying(board);
        ASSERT_TRUE(board.tap(centreOf(1), centreOf(0)));
        ASSERT_TRUE(board.tap(centreOf(2), centreOf(0)));
        stepTimes(board, 16);
        EXPECT_EQ(board.state, BoardState::Over);
        EXPECT_TRUE(board.completed);
        EXPECT_EQ(board.limit, 12);
        EXPECT_EQ(board.score, limitsOn ? 112 : 64);
    }
}

TEST(LimitTest, TheFirstTimeUnitLastsWhatTheCounterHoldsAndLaterOnes34Steps)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-02-003", { "WRYW", "WWWW" }));
    startPlaying(board);
    // The limit drops on the 51st step; the reload then makes each later unit last 34 steps, 33
    // without a drop and the 34th with one.
    playSteps(board, 50);
    EXPECT_EQ(board.limit, 3);
    EXPECT_TRUE(board.step());  // the status line changes
    EXPECT_EQ(board.limit, 2);
    EXPECT_EQ(board.tickCounter, Board::tickReload);
    playSteps(board, 33);
    EXPECT_EQ(board.limit, 2);
    playSteps(board, 1);
    EXPECT_EQ(board.limit, 1);
    playSteps(board, 33);
    EXPECT_EQ(board.state, BoardState::Playing);
    playSteps(board, 1);
    EXPECT_EQ(board.limit, 0);
    EXPECT_EQ(board.state, BoardState::Over);
    EXPECT_FALSE(board.completed);
}

TEST(LimitTest, WithLimitsOffALevelEndsOnlyByClearingIt)
{
    for (const bool limitsOn : { true, false }) {
        SCOPED_TRACE(limitsOn ? "limits on" : "limits off");
        Board board;
        board.timeLimitSetting = [limitsOn] { return limitsOn; };
        ASSERT_TRUE(loadLevel(board, "001-04-02-000", { "WRYW", "WWWW" }));
        startPlaying(board);
        // A limit of 0 ends the level at the first step with limits on; with them off, 500 steps
        // still leave it playing.
        playSteps(board, limitsOn ? 1 : 500);
        EXPECT_EQ(board.state, limitsOn ? BoardState::Over : BoardState::Playing);
        EXPECT_EQ(board.limit, 0);
    }
}

class MoveLimitTest : public ::testing::Test {
protected:
    // Red, gap, red, blue, gap, blue: two moves clear the board.
    void load(int moves)
    {
        ASSERT_TRUE(loadLevel(board, QStringLiteral("001-08-02-%1").arg(moves),
                              { "WR.RB.BW", "WWWWWWWW" }));
        // Set after loading, so the header's last field counts moves: each move lowers board.limit
        // by one.
        board.moveLimited = true;
        startPlaying(board);
    }
    bool move(int from, int to)
    {
        // The first tap picks the block up; only the second tap, the move, gives the result.
        board.tap(centreOf(from), centreOf(0));
        return board.tap(centreOf(to), centreOf(0));
    }

    Board board;
};

TEST_F(MoveLimitTest, MovesCostOneEachAndTheLevelEndsWhenTheBoardIsAtRest)
{
    load(1);
    // The blue from 6 lands beside the blue in 4; the only move is spent at once.
    ASSERT_TRUE(move(6, 5));
    EXPECT_EQ(board.limit, 0);
    EXPECT_TRUE(board.hudDirty);
    playSteps(board, 16);  // the blues vanish
    EXPECT_EQ(board.state, BoardState::Playing);
    playSteps(board, 1);  // nothing changes any more
    EXPECT_EQ(board.state, BoardState::Over);
    EXPECT_FALSE(board.completed);
}

TEST_F(MoveLimitTest, NoMoveIsMadeOnceTheMovesAreUsedUp)
{
    load(1);
    ASSERT_TRUE(move(6, 5));
    playSteps(board, 16);
    EXPECT_FALSE(move(1, 2));
    EXPECT_EQ(board.limit, 0);
    EXPECT_NE(findInColumn(board, 1, ObjectKind::Red), nullptr);
}

TEST_F(MoveLimitTest, ALastMoveThatClearsTheBoardWins)
{
    load(2);
    ASSERT_TRUE(move(6, 5));
    playSteps(board, 16);
    ASSERT_TRUE(move(1, 2));
    EXPECT_EQ(board.limit, 0);
    playSteps(board, 16);
    EXPECT_EQ(board.state, BoardState::Over);
    EXPECT_TRUE(board.completed);
    // Two pairs, 64 points each.
    EXPECT_EQ(board.score, 128);
}

TEST_F(MoveLimitTest, PickingUpAndMovingTheCursorCostNothing)
{
    load(5);
    EXPECT_TRUE(board.tap(centreOf(1), centreOf(0)));
    EXPECT_TRUE(board.tap(centreOf(1), centreOf(0)));  // put down
    EXPECT_TRUE(board.tap(centreOf(2), centreOf(0)));  // cursor to the empty cell
    // Picking up, putting down and moving the cursor leave all 5 moves.
    EXPECT_EQ(board.limit, 5);
}

} // namespace
