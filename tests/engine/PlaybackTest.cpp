#include "engine/DemoPlayback.h"

#include "tests/engine/LevelFixture.h"

namespace {

// Runs ticks until the board is over or `ticks` have passed.
int playTicks(DemoPlayback& playback, Board& board, int ticks)
{
    int tick = 0;
    for (; tick < ticks && board.state != BoardState::Over; ++tick)
        playback.tickAndDraw(board);
    return tick;
}

TEST(PlaybackTest, MovesAreMadeWhenTheStepCounterReachesThem)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-06-02-020", { "WR.Y.W", "WWWWWW" }));
    board.setState(BoardState::Playing);
    // Pick up the red block at step 3 and move it at step 5.
    DemoPlayback playback({ { centreOf(1), centreOf(0), 3 }, { centreOf(2), centreOf(0), 5 } });
    playTicks(playback, board, 6 + 4);  // the intro, then steps 0 to 3
    EXPECT_EQ(board.stepCounter, 4);
    ASSERT_NE(board.selectedObject(), nullptr);
    EXPECT_TRUE(board.selectedObject()->carried);
    EXPECT_NE(findInColumn(board, 1, ObjectKind::Red), nullptr);
    playTicks(playback, board, 2);
    EXPECT_NE(findInColumn(board, 2, ObjectKind::Red), nullptr);
    EXPECT_FALSE(playback.movesLeft());
}

TEST(PlaybackTest, AMoveWhoseStepHasPassedHoldsUpEveryMoveAfterIt)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-06-02-020", { "WR.Y.W", "WWWWWW" }));
    board.setState(BoardState::Playing);
    DemoPlayback playback({ { centreOf(1), centreOf(0), 4 },
                            { centreOf(2), centreOf(0), 2 },
                            { centreOf(3), centreOf(0), 8 } });
    playTicks(playback, board, 6 + 20);
    EXPECT_TRUE(playback.movesLeft());
    EXPECT_EQ(board.selectedObject()->kind, ObjectKind::Red);  // the yellow one was never tapped
    EXPECT_NE(findInColumn(board, 1, ObjectKind::Red), nullptr);
}

TEST(PlaybackTest, ATapDuringAVanishingIsRefusedAndUsedUp)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-07-02-020", { "WR.RY.W", "WWWWWWW" }));
    board.setState(BoardState::Playing);
    DemoPlayback playback({ { centreOf(1), centreOf(0), 1 },
                            { centreOf(2), centreOf(0), 2 },    // makes a match
                            { centreOf(4), centreOf(0), 5 },    // falls into the vanishing
                            { centreOf(5), centreOf(0), 30 } });
    playTicks(playback, board, 6 + 3);
    EXPECT_GT(board.vanishCountdown, 0);
    playTicks(playback, board, 20);
    EXPECT_EQ(board.blocksLeft, 1);
    EXPECT_EQ(board.selected, Board::emptyMarkerId);  // the yellow block was not selected
    EXPECT_TRUE(playback.movesLeft());
}

TEST(PlaybackTest, AMoveTaggedZeroIsUsedUpByTheIntro)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-02-020", { "WR.W", "WWWW" }));
    board.setState(BoardState::Playing);
    DemoPlayback playback({ { centreOf(1), centreOf(0), 0 } });
    playTicks(playback, board, 6 + 1);
    EXPECT_FALSE(playback.movesLeft());
    EXPECT_EQ(board.selectedObject(), nullptr);
}

TEST(PlaybackTest, AMoveLimitedLevelEndsOnlyWhenTheBoardIsDrawnEveryTick)
{
    for (const bool drawn : { true, false }) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-06-02-1", { "WR.RYW", "WWWWWW" }));
        board.moveLimited = true;
        board.setState(BoardState::Playing);
        // The only move makes a match of the reds; the yellow block stays.
        DemoPlayback playback({ { centreOf(1), centreOf(0), 10 }, { centreOf(2), centreOf(0), 11 } });
        for (int tick = 0; tick < 200 && board.state != BoardState::Over; ++tick) {
            if (drawn)
                playback.tickAndDraw(board);
            else
                playback.tick(board);
        }
        // On a board that is never drawn the columns the move changed stay
        // marked, so the board never looks at rest.
        EXPECT_EQ(board.state, drawn ? BoardState::Over : BoardState::Playing) << drawn;
    }
}

} // namespace
