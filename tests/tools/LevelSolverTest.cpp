#include "solver/LevelSolver.h"
#include "tools/kubrix-levels/BoardJson.h"
#include "tools/kubrix-levels/LevelsTool.h"

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include "tests/engine/LevelFixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Level 1 takes a few moves; level 2 can never be cleared (its reds are
// walled apart); level 3 is level 1 with too little time. In levels 4 and 5
// a red rides an elevator and must step off it: at the top of its trip
// (level 4), or at a floor the elevator passes without stopping (level 5).
const QString solverSet = QStringLiteral(KUBRIX_SOURCE_DIR "/tests/tools/fixtures/solver.levels");

int runSolve(const QStringList& arguments, QString& out)
{
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    return runLevelsTool(QStringList { "solve", solverSet } + arguments, outStream, errStream);
}

// Plays a recording the way the demonstration screen does, on a board
// started like any level of a game; returns the board once it is over.
Board playBack(const QList<DemoMove>& taps)
{
    Board board;
    EXPECT_TRUE(loadLevelFile(board, solverSet, 1));
    board.setState(BoardState::Playing);
    DemoPlayback playback(taps);
    while (board.state != BoardState::Over && board.stepCounter < 5000)
        playback.tickAndDraw(board);
    return board;
}

TEST(LevelSolverTest, ASolutionIsWrittenAsADemonstrationThatClearsTheLevelOnPlayback)
{
    QTemporaryDir folder;
    QString out;
    EXPECT_EQ(runSolve({ "--level", "1", "--demo-dir", folder.path() }, out), 0);
    EXPECT_TRUE(out.startsWith(QLatin1String("level 1: solved taps="))) << out.toStdString();

    Demonstration demo;
    ASSERT_TRUE(readDemonstration(folder.path() + "/Level_01.demo", demo));
    EXPECT_EQ(demo.levelNumber, 1);
    ASSERT_FALSE(demo.moves.isEmpty());
    const Board board = playBack(demo.moves);
    EXPECT_TRUE(board.completed);
    EXPECT_GE(board.limit * 4, 30);  // a quarter of the limit is left
}

TEST(LevelSolverTest, ALevelThatCannotBeClearedInItsLimitIsReportedAndNothingIsWritten)
{
    QTemporaryDir folder;
    for (const char* level : { "2", "3" }) {
        QString out;
        EXPECT_EQ(runSolve({ "--level", level, "--demo-dir", folder.path() }, out), 1);
        EXPECT_TRUE(out.startsWith(QStringLiteral("level %1: unsolved (").arg(QLatin1String(level)))) << out.toStdString();
    }
    // A solvable level is unsolved too when the search budget runs out.
    QString out;
    EXPECT_EQ(runSolve({ "--level", "1", "--demo-dir", folder.path(), "--max-nodes", "1" }, out), 1);
    EXPECT_TRUE(out.contains(QLatin1String("search budget spent"))) << out.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(LevelSolverTest, TapsArePacedAndEachMovesTheCarriedBlockToTheCellBesideIt)
{
    for (const int pace : { 8, 13 }) {
        Board level;
        ASSERT_TRUE(loadLevelFile(level, solverSet, 1));
        SearchLimits limits;
        limits.pace = pace;
        const SolverResult result = LevelSolver(limits).solve(level);
        ASSERT_TRUE(result.solved) << result.reason.toStdString();

        Board board = level;
        board.setState(BoardState::Playing);
        DemoPlayback playback(result.taps);
        for (qsizetype next = 0; board.state != BoardState::Over && board.stepCounter < 5000;) {
            if (next < result.taps.size() && result.taps[next].step == board.stepCounter) {
                const DemoMove& tap = result.taps[next];
                if (next > 0) {
                    EXPECT_GE(tap.step - result.taps[next - 1].step, pace);
                }
                const BoardObject* carried = board.selectedObject();
                const int col = tap.x / Board::cellSize;
                const int row = tap.y / Board::cellSize;
                if (carried && carried->carried && col != carried->col) {
                    EXPECT_EQ(std::abs(col - carried->col), 1) << "tap " << next;
                    EXPECT_EQ(row, carried->row) << "tap " << next;
                } else {
                    bool onBlock = false;
                    for (ObjectId id : board.column(col)) {
                        const BoardObject& o = board.object(id);
                        onBlock = onBlock || (o.isBlock() && o.row == row && o.vy == 0);
                    }
                    EXPECT_TRUE(onBlock) << "tap " << next << " picks up no block";
                }
                ++next;
            }
            playback.tickAndDraw(board);
        }
        EXPECT_TRUE(board.completed) << "pace " << pace;
    }
}

// The row at which each sideways move of a riding block was made.
QList<int> rowsSteppedOffAt(const Board& level, const QList<DemoMove>& taps)
{
    Board board = level;
    board.setState(BoardState::Playing);
    DemoPlayback playback(taps);
    QList<int> rows;
    for (qsizetype next = 0; board.state != BoardState::Over && board.stepCounter < 5000;) {
        if (next < taps.size() && taps[next].step == board.stepCounter) {
            const BoardObject* carried = board.selectedObject();
            if (carried && carried->carried && carried->riding && taps[next].x / Board::cellSize != carried->col)
                rows.append(taps[next].y / Board::cellSize);
            ++next;
        }
        playback.tickAndDraw(board);
    }
    return rows;
}

TEST(LevelSolverTest, PlansRideAnElevatorAndStepOffAtTheRightFloor)
{
    const struct {
        const char* name;
        int level;
        int floor;
    } cases[] = {
        { "off at the top of the trip", 4, 1 },
        { "off at a floor passed on the way down", 5, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board level;
        ASSERT_TRUE(loadLevelFile(level, solverSet, c.level));
        const SolverResult result = LevelSolver().solve(level);
        ASSERT_TRUE(result.solved) << result.reason.toStdString();
        EXPECT_EQ(rowsSteppedOffAt(level, result.taps), QList<int> { c.floor });
    }
}

TEST(LevelSolverTest, StatsGiveALinePerLevelAndAPlot)
{
    QTemporaryDir folder;
    const QString plot = folder.filePath("plot.png");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(runLevelsTool({ "stats", solverSet, "--plot", plot, "--data", KUBRIX_DATA_DIR }, outStream, errStream), 1)
        << "levels 2 and 3 cannot be solved";
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("level 1: moves=")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" kept=") && lines[0].contains(" first=")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("level 2: unsolved (")) << lines[1].toStdString();
    const QImage picture(plot);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 320);
}

TEST(LevelSolverTest, AHintNamesTheNextMoveOrSaysThereIsNone)
{
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        const char* start;
    } cases[] = {
        { "from the start", { "--level", "1" }, 0, "level 1 step 0: take the block at (" },
        { "after some steps", { "--level", "1", "--steps", "40" }, 0, "level 1 step 40: take the block at (" },
        { "walled apart", { "--level", "2" }, 1, "no hint found (" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        EXPECT_EQ(runLevelsTool(QStringList { "hint", solverSet } + c.arguments, outStream, errStream), c.status);
        EXPECT_TRUE(out.startsWith(QLatin1String(c.start))) << out.toStdString() << err.toStdString();
    }
}

// Following the game's hint from the start, one move after another, clears
// the level: each hint's move is made as the hint shows it.
TEST(LevelSolverTest, FollowingTheHintsClearsTheLevel)
{
    for (const int number : { 1, 4, 9 }) {
        SCOPED_TRACE(number);
        Board level;
        ASSERT_TRUE(loadBuiltInLevel(level, builtInLevelSet(), number));
        PlayPosition position { startedLevel(level), 0 };
        const TapPlayer player(SearchLimits().pace);
        for (int hints = 0; position.board.state == BoardState::Playing && hints < 100; ++hints) {
            const Hint hint = LevelSolver().hint(position.board);
            ASSERT_TRUE(hint.found) << hint.reason.toStdString();
            // A plan may wait for an elevator before its first tap.
            position.nextTapStep = hint.firstTap.step;
            ASSERT_TRUE(playAction(player, position, { hint.block, qint8(hint.direction), qint8(hint.columns) }));
        }
        EXPECT_TRUE(position.board.completed);
    }
}

ObjectId blockAt(const Board& board, int col, int row)
{
    for (ObjectId id : board.column(col)) {
        if (board.object(id).isBlock() && board.object(id).row == row)
            return id;
    }
    return Board::noObject;
}

// Settling within the wait for the next tap either brings the board to rest
// as settling alone would, or stops where waiting alone would: after a move
// that drops the block (level 1), with time for the fall or without, and
// after picking up a block on an elevator that goes on moving (level 4).
TEST(LevelSolverTest, SettlingWithinTheWaitForTheNextTapChangesNothing)
{
    const struct {
        int level;
        int col;
        int row;
        int direction;  // 0: picked up only
        int pace;
        bool restsInTime;
    } cases[] = {
        { 1, 1, 0, 1, 8, true },
        { 1, 1, 0, 1, 2, false },
        { 4, 1, 4, 0, 8, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", pace " << c.pace);
        Board level;
        ASSERT_TRUE(loadLevelFile(level, solverSet, c.level));
        const TapPlayer player(c.pace);
        PlayPosition position { startedLevel(level), 0 };
        player.settle(position);
        const ObjectId block = blockAt(position.board, c.col, c.row);
        ASSERT_NE(block, Board::noObject);
        ASSERT_TRUE(player.pickUp(position, block));
        if (c.direction != 0) {
            ASSERT_TRUE(player.moveOne(position, block, c.direction));
        }

        PlayPosition alone = position;
        player.settle(alone);
        PlayPosition waited = position;
        player.waitForTurn(waited);
        const PlayPosition& expected = c.restsInTime ? alone : waited;
        EXPECT_EQ(player.settleWithinTurn(position), c.restsInTime);
        EXPECT_EQ(boardJson(position.board), boardJson(expected.board));
        EXPECT_EQ(position.activeSteps, expected.activeSteps);
        EXPECT_NE(boardJson(alone.board), boardJson(waited.board));
    }
}

// A pick-up made after the wait it shares with the other blocks leaves what
// the tap and the wait leave, for every block on the board at every tap of
// every shipped demonstration: held or not, riding, falling or vanishing.
TEST(LevelSolverTest, PickingUpAfterTheSharedWaitIsPickingUpFirst)
{
    const TapPlayer player(SearchLimits().pace);
    int compared = 0;
    for (int number = 1;; ++number) {
        Board level;
        if (!loadBuiltInLevel(level, builtInLevelSet(), number))
            break;
        SCOPED_TRACE(testing::Message() << "level " << number);
        Demonstration demo;
        ASSERT_TRUE(readDemonstration(
            QStringLiteral(KUBRIX_SOURCE_DIR "/data/demos/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0')), demo));
        Board board = startedLevel(level);
        for (const DemoMove& move : demo.moves) {
            while (board.state == BoardState::Playing && board.stepCounter < move.step)
                DemoPlayback().tickAndDraw(board);
            if (board.state != BoardState::Playing)
                break;
            const PlayPosition ready { board, board.stepCounter };
            const PlayPosition waited = player.waitOutTap(ready);
            for (int c = 0; c < board.width; ++c) {
                for (ObjectId block : board.column(c)) {
                    PlayPosition alone = ready;
                    const bool pickedUp = player.pickUp(alone, block) && player.waitForTurn(alone);
                    std::optional<PlayPosition> picked = player.pickUpAfter(ready, waited, block);
                    ASSERT_EQ(picked.has_value(), pickedUp) << "block " << block;
                    if (!pickedUp)
                        continue;
                    ++compared;
                    PlayPosition& shared = *picked;
                    // The tap makes its step look for matches once more, which
                    // finds none but leaves its scratch behind.
                    shared.board.cellIndex = alone.board.cellIndex;
                    ASSERT_EQ(boardJson(shared.board), boardJson(alone.board)) << "block " << block;
                    EXPECT_EQ(shared.activeSteps, alone.activeSteps);
                    EXPECT_EQ(shared.nextTapStep, alone.nextTapStep);
                }
            }
            DemoPlayback::tickAndDraw(board, move);
        }
        EXPECT_TRUE(board.completed || board.state == BoardState::Playing);
    }
    EXPECT_GT(compared, 1000);
}

// Both ways of searching that a hint races find real plans, riding and
// stepping off included: each plan, played action by action, clears the level.
TEST(LevelSolverTest, EachWayOfSearchingFindsPlansThatClearTheLevel)
{
    const struct {
        const char* name;
        SearchLimits limits;
    } ways[] = {
        { "usual", SearchLimits() },
        { "greedy", greedyVariant(SearchLimits()) },
    };
    for (const auto& way : ways) {
        for (const int number : { 1, 4, 5 }) {
            SCOPED_TRACE(std::string(way.name) + " on level " + std::to_string(number));
            Board level;
            ASSERT_TRUE(loadLevelFile(level, solverSet, number));
            const TapPlayer player(way.limits.pace);
            PlayPosition start { startedLevel(level), way.limits.pace };
            player.settle(start);
            const SearchOutcome outcome = searchPlan(start, level.limit, way.limits);
            ASSERT_TRUE(outcome.found) << outcome.reason.toStdString();
            PlayPosition position = start;
            for (const PlanAction& action : outcome.plan)
                ASSERT_TRUE(playAction(player, position, action));
            EXPECT_TRUE(position.board.completed);
        }
    }
}

// The level sets that come with the game stay solvable within their limits
// (with the solver's margin) whatever changes in the engine.
TEST(LevelSolverTest, TheShippedLevelSetsAreSolvedWithinTheirLimits)
{
    const QDir folder(QStringLiteral(KUBRIX_SOURCE_DIR "/data/levels"));
    const QStringList sets = folder.entryList({ QStringLiteral("*.levels") }, QDir::Files);
    ASSERT_FALSE(sets.isEmpty());
    for (const QString& name : sets) {
        Board board;
        ASSERT_TRUE(loadLevelFile(board, folder.filePath(name), 1)) << name.toStdString();
        const int count = board.levelCount;
        EXPECT_GE(count, 10);
        for (int number = 1; number <= count; ++number) {
            Board level;
            ASSERT_TRUE(loadLevelFile(level, folder.filePath(name), number)) << name.toStdString() << " " << number;
            const SolverResult result = LevelSolver().solve(level);
            EXPECT_TRUE(result.solved) << name.toStdString() << " level " << number << ": " << result.reason.toStdString();
        }
    }
}

} // namespace
