// The verdict under the editor's board, without a window: the check's
// warnings at once, the solver's answer from a thread of its own once the
// level has been quiet a while, and a change abandoning the search under way.

#include "editor/LevelVerdict.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelSetDesign.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

namespace {

LevelSetDesign setOf(bool moveLimited, const QStringList& block)
{
    LevelSetDesign set;
    set.moveLimited = moveLimited;
    LevelDesign level;
    EXPECT_TRUE(LevelDesign::fromText(block, level));
    set.levels = { level };
    return set;
}

// Ticks until the answer is in (a minute at most). A quick search may
// answer in the very tick that starts it.
bool answered(LevelVerdict& verdict)
{
    QElapsedTimer clock;
    clock.start();
    while (verdict.answer() == LevelVerdict::Answer::Searching && clock.elapsed() < 60000) {
        verdict.tick();
        QThread::msleep(2);
    }
    return verdict.answer() != LevelVerdict::Answer::Searching;
}

TEST(LevelVerdictTest, TheWarningsComeAtOnceAndTheSolversAnswerOnceTheLevelIsQuiet)
{
    struct Case {
        const char* what;
        bool moveLimited;
        QStringList block;
        QStringList warnings;
        LevelVerdict::Answer answer;
        const char* text; // empty: not checked word for word
    };
    const Case cases[] = {
        { "one move of three",
          true,
          { "001-05-02-003", "WR.RW", "WWWWW" },
          {},
          LevelVerdict::Answer::Solvable,
          "Solvable: 1 move, keeps 66% of the limit" },
        { "against time", false, { "001-05-02-020", "WR.RW", "WWWWW" }, {}, LevelVerdict::Answer::Solvable, "" },
        { "a red alone",
          true,
          { "001-05-02-003", "WR.YW", "WWWWW" },
          { "level 1 has a single red block and no fire pit to burn it; it cannot be cleared",
            "level 1 has a single yellow block and no fire pit to burn it; it cannot be cleared" },
          LevelVerdict::Answer::NoSolutionYet,
          "No solution found yet" },
        { "walled apart",
          true,
          { "001-05-02-003", "WRWRW", "WWWWW" },
          {},
          LevelVerdict::Answer::NoSolutionYet,
          "No solution found yet" },
        { "open at the bottom",
          true,
          { "001-05-02-003", "WR.RW", "W...W" },
          { "level 1 is not closed by walls: a block can reach cell (1, 1) in the bottom row" },
          LevelVerdict::Answer::Solvable,
          "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelVerdict verdict;
        verdict.levelChanged(setOf(c.moveLimited, c.block), 0);
        EXPECT_EQ(verdict.warnings(), c.warnings);
        EXPECT_EQ(verdict.answerText(), "Searching...");
        ASSERT_TRUE(answered(verdict));
        EXPECT_EQ(verdict.answer(), c.answer);
        if (*c.text)
            EXPECT_EQ(verdict.answerText(), QLatin1String(c.text));
        else
            EXPECT_TRUE(verdict.answerText().startsWith("Solvable: 1 move, keeps "))
                << verdict.answerText().toStdString();
    }
}

TEST(LevelVerdictTest, ALevelBeyondTheCountIsSaidToBeNeverPlayed)
{
    LevelSetDesign set = setOf(true, { "001-05-02-003", "WR.RW", "WWWWW" });
    set.levels.append(set.levels.first());
    set.count = 1;
    LevelVerdict verdict;
    verdict.levelChanged(set, 1);
    EXPECT_EQ(verdict.warnings(), QStringList { "level 2 is never played: the game plays levels 1 to 1 (the count)" });
}

TEST(LevelVerdictTest, ChangesWhileTheLevelIsNotQuietStartNoSearch)
{
    const LevelSetDesign set = setOf(true, { "001-05-02-003", "WR.RW", "WWWWW" });
    LevelVerdict verdict;
    for (int k = 0; k < 5; ++k) {
        verdict.levelChanged(set, 0);
        for (int t = 0; t < LevelVerdict::quietTicks - 1; ++t)
            verdict.tick();
    }
    EXPECT_EQ(verdict.searchesStarted(), 0);
    verdict.tick();
    EXPECT_EQ(verdict.searchesStarted(), 1);
    ASSERT_TRUE(answered(verdict));
    EXPECT_EQ(verdict.answer(), LevelVerdict::Answer::Solvable);
}

TEST(LevelVerdictTest, AChangeAbandonsTheSearchUnderWayAndOnlyTheNewLevelIsAnswered)
{
    // The hardest built-in levels take the solver seconds: one is under way
    // when the easy level comes.
    LevelSetDesign hard;
    ASSERT_TRUE(LevelSetDesign::fromLines(builtInLevelSet(), false, hard));
    SearchLimits patient = LevelVerdict::budget();
    patient.maxSeconds = 600;
    patient.maxNodes = 100000000;
    LevelVerdict verdict(patient);
    verdict.levelChanged(hard, 49);
    for (int t = 0; t < LevelVerdict::quietTicks; ++t)
        verdict.tick();
    ASSERT_EQ(verdict.searchesStarted(), 1);
    QThread::msleep(50);
    EXPECT_FALSE(verdict.tick()) << "still searching";

    verdict.levelChanged(setOf(true, { "001-05-02-003", "WR.RW", "WWWWW" }), 0);
    EXPECT_EQ(verdict.answerText(), "Searching...");
    ASSERT_TRUE(answered(verdict));
    EXPECT_EQ(verdict.answerText(), "Solvable: 1 move, keeps 66% of the limit");

    // A search under way when the verdict goes is stopped, not waited out.
    verdict.levelChanged(hard, 49);
    for (int t = 0; t < LevelVerdict::quietTicks; ++t)
        verdict.tick();
}

} // namespace
