/*
 * Checks that the step's shortcuts change nothing, by playing each board twice through the twin
 * helpers: once as the game does and once with every column woken before each step. Built-in
 * levels, random levels with limits and odd starts, and played boards changed from outside after
 * coming to rest are each compared field by field after every step.
 */
#include "tests/engine/StepTwins.h"

#include "tests/engine/LevelFixture.h"

#include "base/RandomGenerator.h"
#include "levels/BuiltInLevels.h"

#include <gtest/gtest.h>

namespace {

// Each call draws a byte from 0 to 255 from the one generator; it holds the generator by
// reference, so the generator must outlive the source.
ByteSource seeded(RandomGenerator& random)
{
    return [&random] { return random.randomInt(0, 255); };
}

TEST(StepEquivalenceTest, BuiltInLevelsPlayTheSameWithEveryColumnWokenAtEveryStep)
{
    RandomGenerator random;
    // A fixed seed makes every run, and any divergence, repeat.
    random.seed(2026);
    const QStringList& set = builtInLevelSet();
    for (int number = 1; number <= 50; ++number) {
        Board level;
        ASSERT_TRUE(loadBuiltInLevel(level, set, number));
        // Without limits, play goes on long enough for elevators, crumbling
        // and burning to come round more than once.
        level.timeLimitSetting = [] { return false; };
        for (int run = 0; run < 3; ++run) {
            const std::optional<QString> divergence = firstDivergence(level, seeded(random), 1500);
            // The message, and so the dereference, is built only when the expectation fails, that
            // is, only when a divergence is present.
            EXPECT_FALSE(divergence) << qPrintable(*divergence);
        }
    }
}

TEST(StepEquivalenceTest, RandomLevelsPlayTheSameWithEveryColumnWokenAtEveryStep)
{
    RandomGenerator random;
    random.seed(17);
    const ByteSource next = seeded(random);
    for (int run = 0; run < 600; ++run) {
        Board level;
        // The random lines follow a leading line of their own and are loaded as level 1.
        ASSERT_TRUE(loadBuiltInLevel(level, QStringList { QStringLiteral("1") } + randomLevelLines(next), 1));
        // Limits on for some, in time or moves; every fourth starts as a
        // restored game whose objects move oddly.
        const bool limited = run % 3 == 0;
        level.timeLimitSetting = [limited] { return limited; };
        // Time limits go on runs 0, 3, 6 and so on, move limits on even runs, so run 0 has both
        // and run 1 has neither.
        level.moveLimited = run % 2 == 0;
        const TwinStart how = run % 4 == 3 ? TwinStart::Restored : TwinStart::Intro;
        if (how == TwinStart::Restored)
            unsettleAtRandom(level, next);
        const std::optional<QString> divergence = firstDivergence(level, next, 600, how);
        EXPECT_FALSE(divergence) << "run " << run << ": " << qPrintable(*divergence);
    }
}

// Tools, tests and editors change boards that have played: whatever they
// change must be seen by the next step, resting columns or not.
TEST(StepEquivalenceTest, ChangesFromOutsideReachColumnsAtRest)
{
    const struct {
        const char* name;
        std::function<void(Board&)> change;
    } cases[] = {
        { "the floor under a block opened", [](Board& b) { b.setTerrain(2, 2, ObjectKind::Empty); } },
        { "a block added above the floor",
          [](Board& b) { b.addToColumn(4, BoardObject(4, 0, 4, 0, 0, 0, 0, ObjectKind::Red, false, false)); } },
        { "a fire pit added under a block",
          [](Board& b) { b.addFixture(BoardObject(3, 2, 3, 2, 0, 0, 0, ObjectKind::FirePit, false, false)); } },
        { "a block given a speed",
          [](Board& b) { b.changeObject(b.column(2)[0], [](BoardObject& o) { o.vy = -Board::fallSpeed; }); } },
        { "the block under another taken away",
          [](Board& b) { b.removeColumnObjects([](const BoardObject& o) { return o.kind == ObjectKind::Green; }); } },
        { "the level started again", [](Board& b) {
              // The same seed for both boards gives both the same intro start point.
              seedStandardRandom(5);
              b.setState(BoardState::Playing);
          } },
    };
    // 23 % 24 is 23, past every tapping action, so no tap is ever made.
    const ByteSource noTaps = [] { return 23; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-07-04-020", { "W.....W", "W.R.B.W", "W.WYG.W", "WWWWWWW" }));
        board.timeLimitSetting = [] { return false; };
        startPlaying(board);
        // Forty drawn steps let the blocks settle, so their columns are at rest before the change.
        for (int step = 0; step < 40; ++step) {
            board.step();
            board.markDrawn();
        }
        Board woken = board;
        // Both boards get the same change; they differ only in that the twin has every column
        // woken before each step.
        c.change(board);
        c.change(woken);
        const std::optional<QString> divergence = twinsDiverge(board, woken, noTaps, 300);
        EXPECT_FALSE(divergence) << qPrintable(*divergence);
    }
}

} // namespace
