// The player's hints on the built-in levels: they follow the shipped
// demonstrations where the board stands on their way, and find their way
// back to them from elsewhere.

#include "solver/KnownPlans.h"
#include "solver/LevelSolver.h"

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Level {
    Board board;
    QList<DemoMove> run;  // its shipped demonstration
};

Level builtIn(int number)
{
    Level level;
    EXPECT_TRUE(loadBuiltInLevel(level.board, builtInLevelSet(), number));
    Demonstration demo;
    EXPECT_TRUE(readDemonstration(
        QStringLiteral(KUBRIX_DATA_DIR "/demos/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0')), demo));
    level.run = demo.moves;
    return level;
}

// The board after the first `taps` taps of the run, as the demonstration
// screen plays it.
Board afterTaps(const Level& level, int taps)
{
    Board board = startedLevel(level.board);
    for (int k = 0; k < taps; ++k) {
        while (board.state == BoardState::Playing && board.stepCounter < level.run[k].step)
            DemoPlayback().tickAndDraw(board);
        DemoPlayback::tickAndDraw(board, level.run[k]);
    }
    return board;
}

struct Move {
    ObjectId block = Board::noObject;
    int direction = 0;
    int columns = 0;
};

// What the run does next from the board after its first `taps` taps: the
// first block it takes sideways, and how far before it does anything else
// or the block drops.
Move nextMoveOfRun(const Level& level, int taps)
{
    Board board = afterTaps(level, taps);
    Move move;
    for (qsizetype k = taps; k < level.run.size(); ++k) {
        while (board.stepCounter < level.run[k].step)
            DemoPlayback().tickAndDraw(board);
        const BoardObject* selected = board.selectedObject();
        const ObjectId held = selected && selected->carried ? board.selected : Board::noObject;
        const int column = held == Board::noObject ? -1 : board.object(held).col;
        DemoPlayback::tickAndDraw(board, level.run[k]);
        const int direction = held == Board::noObject ? 0 : board.object(held).col - column;
        const bool goesOn = direction != 0 && (move.block == Board::noObject || (held == move.block && direction == move.direction));
        if (!goesOn && move.block != Board::noObject)
            break;
        if (!goesOn)
            continue;
        move = { held, direction, move.columns + 1 };
        // It drops off the row it was taken along.
        if (board.object(held).vy != 0 && !board.object(held).riding)
            break;
    }
    return move;
}

// Makes the hint's move as a player would: the block picked up at the
// hint's first tap, then taken a column at a time, each as soon as it can go;
// then the board comes to rest.
bool follow(PlayPosition& position, const Hint& hint)
{
    const TapPlayer player(SearchLimits().pace);
    position.nextTapStep = hint.firstTap.step;
    if (!player.pickUp(position, hint.block))
        return false;
    for (int k = 0; k < hint.columns; ++k) {
        // A tap that cannot move the block (on a moving elevator, say) puts
        // it down: the player waits a step and looks again.
        for (int waited = 0;; ++waited) {
            PlayPosition moved = position;
            if (player.moveOne(moved, hint.block, hint.direction)) {
                position = moved;
                break;
            }
            position.nextTapStep = std::max(position.nextTapStep, position.board.stepCounter + 1);
            if (waited == 200 || !player.waitForTurn(position))
                return false;
        }
    }
    return player.settle(position) || position.board.state == BoardState::Over;
}

// A player who follows every hint, from the level's start, clears it:
// the hardest levels too, along their demonstrations.
TEST(HintTest, FollowingTheHintsFromTheStartClearsTheHardestLevels)
{
    for (const int number : { 41, 47, 50 }) {
        SCOPED_TRACE(number);
        const Level level = builtIn(number);
        const KnownPlans known(level.board, { level.run });
        ASSERT_FALSE(known.isEmpty());
        PlayPosition position { startedLevel(level.board), 0 };
        for (int hints = 0; position.board.state == BoardState::Playing && hints < 100; ++hints) {
            const Hint hint = LevelSolver().hint(position.board, nullptr, &known);
            ASSERT_TRUE(hint.found) << hint.reason.toStdString();
            ASSERT_TRUE(follow(position, hint));
        }
        EXPECT_TRUE(position.board.completed);
    }
}

// Wherever the board stands on a demonstration's way, after any of its
// taps (a block held or not, elevators anywhere), the hint is the move the
// demonstration makes next.
TEST(HintTest, OnADemonstrationsWayTheHintIsItsNextMove)
{
    for (const int number : { 5, 24, 41, 50 }) {
        const Level level = builtIn(number);
        const KnownPlans known(level.board, { level.run });
        for (int taps = 0; taps + 1 < level.run.size(); taps += 3) {
            SCOPED_TRACE(testing::Message() << "level " << number << " after " << taps << " taps");
            const Board board = afterTaps(level, taps);
            const Move expected = nextMoveOfRun(level, taps);
            const Hint hint = LevelSolver().hint(board, nullptr, &known);
            ASSERT_TRUE(hint.found) << hint.reason.toStdString();
            EXPECT_EQ(hint.block, expected.block);
            EXPECT_EQ(hint.direction, expected.direction);
            EXPECT_EQ(hint.columns, expected.columns);
        }
    }
}

// Off the demonstration's way by a block taken a column aside, the hint is
// a move after which the level can still be cleared.
TEST(HintTest, OffTheWayTheHintLeavesAPlan)
{
    const TapPlayer player(SearchLimits().pace);
    int hinted = 0;
    for (const int number : { 10, 23, 41 }) {
        const Level level = builtIn(number);
        const KnownPlans known(level.board, { level.run });
        for (int taps = 4; taps + 1 < level.run.size(); taps += 9) {
            SCOPED_TRACE(testing::Message() << "level " << number << " after " << taps << " taps");
            PlayPosition position { afterTaps(level, taps), 0 };
            position.nextTapStep = position.board.stepCounter;
            player.settle(position);
            // The first block the demonstration does not move next that can
            // go a column aside does.
            const ObjectId spared = nextMoveOfRun(level, taps).block;
            bool wentWrong = false;
            for (int c = 0; c < position.board.width && !wentWrong; ++c) {
                for (ObjectId block : position.board.column(c)) {
                    for (const int direction : { -1, 1 }) {
                        PlayPosition wrong = position;
                        if (wentWrong || block == spared || !player.pickUp(wrong, block)
                            || !player.moveOne(wrong, block, direction) || !player.settle(wrong))
                            continue;
                        position = wrong;
                        wentWrong = true;
                    }
                }
            }
            if (!wentWrong)
                continue;
            const Hint hint = LevelSolver().hint(position.board, nullptr, &known);
            if (!hint.found)
                continue;  // that move lost the level
            ++hinted;
            ASSERT_TRUE(follow(position, hint));
            EXPECT_TRUE(position.board.completed || LevelSolver().hint(position.board, nullptr, &known).found);
        }
    }
    EXPECT_GE(hinted, 6);
}

// A recording that does not clear its level is no plan to follow.
TEST(HintTest, ARunThatDoesNotClearTheLevelIsNotKnown)
{
    const Level level = builtIn(24);
    EXPECT_TRUE(KnownPlans(level.board, { level.run.mid(0, level.run.size() - 1) }).isEmpty());
    EXPECT_FALSE(KnownPlans(level.board, { level.run }).isEmpty());
    // Nor is it another level's.
    const Level other = builtIn(25);
    EXPECT_FALSE(KnownPlans(level.board, { level.run }).fits(startedLevel(other.board)));
}

} // namespace
