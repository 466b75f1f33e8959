/*
 * Runs the kubrix-levels tool through runLevelsTool with argument lists, capturing both output
 * streams in strings and comparing the text and exit status against the fixture level sets. The
 * statuses seen here are 0 when a command runs, 1 when a check finds problems, and 2 for bad
 * arguments or inputs that cannot be read. Some tests call checkLevelSet or loadLevelsToSolve
 * directly, passing a loader callback or an output list, to observe findings, which Board is
 * reused, or what a loaded level keeps. Replay, dump and help tests check printed summary lines,
 * JSON dump fields and the saved-game round trip.
 */
#include "levels/LevelSetCheck.h"
#include "tools/kubrix-levels/LevelsTool.h"

#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"

#include "tests/engine/LevelFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Ends with a slash so fixture file names are appended directly.
const QString fixtures = QStringLiteral(KUBRIX_SOURCE_DIR "/tests/tools/fixtures/");

// Keeps the exit status next to both captured streams so a test can check all three from one call.
struct ToolRun {
    int status = 0;
    QString out;
    QString err;
};

ToolRun run(const QStringList& arguments)
{
    ToolRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status = runLevelsTool(arguments, out, err);
    return result;
}

// Empty parts are dropped, so a trailing newline adds no empty last entry and blank lines never
// count in comparisons.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(LevelsToolCheckTest, AGoodSetGetsOneSummaryLine)
{
    // Two sets in one check give one summary line each, in the order the files were named.
    const ToolRun result = run({ "check", fixtures + "examples.levels", fixtures + "moves.levels" });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(lines(result.out), QStringList({ fixtures + "examples.levels: 3 levels (1-3), count 3, played against time",
                                               fixtures + "moves.levels: 1 level (1), count 1, played against moves" }));
}

TEST(LevelsToolCheckTest, ProblemsArePrintedWithTheirLinesAndFailTheCheck)
{
    const QString file = fixtures + "broken.levels";
    // Each problem is printed with its file and line, warnings are marked as such, and the status
    // is 1 because the file has problems that are not warnings.
    const ToolRun result = run({ "check", file });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(lines(result.out), QStringList({
        file + ":1: the count says 4 levels, but level 4 is missing",
        file + ":7: level 2, row 0: the row has 3 cells; the level is 4 wide",
        file + ":11: level 3, row 0: elevator \"M0109\" in cell (0, 0): its path ends at (1, 9), off the 4x2 board",
        file + ":14: warning: level 1 appears again (first on line 2); the first one is used",
        file + ":14: warning: level 1 has a single red block and no fire pit to burn it; it cannot be cleared",
        file + ":18: level 6 is 13 columns wide; 1 to 12 fit the screen",
    }));
}

TEST(LevelsToolCheckTest, WarningsAloneDoNotFailTheCheck)
{
    // With only warnings the status stays 0, and the summary line, which has no line number, is
    // still printed after them.
    const QString file = fixtures + "ignored.levels";
    const ToolRun result = run({ "check", file });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(lines(result.out), QStringList({
        file + ":3: warning: level 1 is not closed by walls: a block can reach cell (0, 0) in the bottom row",
        file + ":4: warning: level 1, row 0: the cells after the first 3 are ignored: \"BB\"",
        file + ":6: warning: level 2 has no block; it cannot be won",
        file + ":6: warning: level 2 is never played: the game plays levels 1 to 1 (the count)",
        file + ": 2 levels (1-2), count 1, played against moves",
    }));
}

// A 10 MB row was echoed whole.
TEST(LevelsToolCheckTest, EchoedTextIsCut)
{
    // Builds a set in memory with a 100,000-character tail on one row and a lone line of the same
    // text; exactly two findings are expected, each quoting the text cut below 200 characters and
    // ending with an ellipsis inside the quotes.
    const QString longText(100000, QLatin1Char('B'));
    const QStringList set { "1", "1-03-02-010", "RRR" + longText, "WWW", "", longText };
    // The callback is handed the board to fill and the level number, and returns whether that
    // level loaded.
    const CheckReport report = checkLevelSet(set, false, [&](Board& board, int number) {
        return loadBuiltInLevel(board, set, number);
    });
    ASSERT_EQ(report.findings.size(), 2);
    for (const CheckFinding& finding : report.findings) {
        SCOPED_TRACE(finding.message.toStdString());
        EXPECT_LT(finding.message.size(), 200);
        EXPECT_TRUE(finding.message.endsWith("BBB...\"")) << "cut, and said to be";
    }
}

// Each level loaded into a fresh board read and split the whole file again:
// 10,000 levels took minutes.
TEST(LevelsToolCheckTest, EveryLevelIsLoadedIntoOneBoardSoTheFileIsReadOnce)
{
    // Collects the address of every board handed to the loader; distinct boards would give
    // distinct addresses.
    QSet<const Board*> boards;
    checkLevelSet(builtInLevelSet(), false, [&](Board& board, int number) {
        boards.insert(&board);
        return loadBuiltInLevel(board, builtInLevelSet(), number);
    });
    // A single address means the same Board is passed for every level of the set.
    EXPECT_EQ(boards.size(), 1);
}

// solve --all and stats loaded each level on a board of its own, each
// holding the whole set's text: memory grew with the square of the set.
TEST(LevelsToolSolveTest, TheLevelsToSolveHoldNoneOfTheSetsText)
{
    QList<Board> levels;
    QString errors;
    QTextStream err(&errors);
    const QString set = fixtures + QStringLiteral("examples.levels");
    // Loads only the listed level numbers into levels; any error goes to err.
    ASSERT_TRUE(loadLevelsToSolve(set, { 1, 2 }, levels, err)) << errors.toStdString();
    ASSERT_EQ(levels.size(), 2);
    for (qsizetype k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].levelNumber, k + 1);
        EXPECT_EQ(levels[k].state, BoardState::Loaded);
        // An empty cachedLines shows that a level ready to solve keeps no copy of the set's lines.
        EXPECT_TRUE(levels[k].cachedLines.isEmpty());
    }
    // A number the set lacks makes the whole load fail, and the error names that level.
    EXPECT_FALSE(loadLevelsToSolve(set, { 99 }, levels, err));
    EXPECT_TRUE(errors.contains(QStringLiteral("level 99 does not load"))) << errors.toStdString();
}

TEST(LevelsToolCheckTest, TheBuiltInLevelsPassTheCheck)
{
    const CheckReport report = checkLevelSet(builtInLevelSet(), false, [](Board& board, int number) {
        return loadBuiltInLevel(board, builtInLevelSet(), number);
    });
    // Any finding at all, warnings included, fails the test and is shown with its line.
    for (const CheckFinding& finding : report.findings)
        ADD_FAILURE() << finding.line << ": " << finding.message.toStdString();
    ASSERT_FALSE(report.levelNumbers.isEmpty());
    // The count of level numbers found must equal the set's count, and the last one must be the
    // count itself.
    EXPECT_EQ(report.levelNumbers.size(), report.count);
    EXPECT_EQ(report.levelNumbers.last(), report.count);
}

TEST(LevelsToolCheckTest, AnUnreadableFileIsAProblem)
{
    // A file that cannot be read is reported as a problem with status 1, not as a usage error with
    // status 2.
    const ToolRun result = run({ "check", fixtures + "missing.levels" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, fixtures + "missing.levels: cannot read the file\n");
}

// Level 42's pits are reached only from two ledges that its lift passes
// without stopping: any clearing steps riders off at both.
TEST(LevelsToolReplayTest, RidesTellEveryStepOffAnElevator)
{
    // With --rides, replay prints one line for each step off an elevator and then the usual
    // summary line.
    const ToolRun result = run({ "replay", "builtin", "--demo", QStringLiteral(KUBRIX_SOURCE_DIR "/data/demos/Level_42.demo"), "--rides" });
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QStringList told = lines(result.out);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().startsWith("level 42: completed")) << told.last().toStdString();
    // Captures the row and the column stepped to; the column stepped from is always 5 in this
    // level.
    const QRegularExpression stepOff(R"(^step \d+: a rider steps off at row (\d), column 5 to (\d), the elevator (moving|resting)$)");
    QSet<QString> floors;
    // Every line but the final summary must be a step-off line.
    for (const QString& line : told.mid(0, told.size() - 1)) {
        const QRegularExpressionMatch match = stepOff.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        // The key joins row and target column, so "24" means row 2, column 4.
        floors.insert(match.captured(1) + match.captured(2));
    }
    EXPECT_TRUE(floors.contains("24")) << "the left ledge, row 2";
    EXPECT_TRUE(floors.contains("36")) << "the right ledge, row 3";
}

TEST(LevelsToolReplayTest, TapsAndDemonstrationsReplayAsTheGameWouldPlayThem)
{
    QTemporaryDir folder;
    const QString demo = folder.path() + "/Level_01.demo";
    QFile file(demo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The demonstration is written with CRLF line endings, so reading it must accept them.
    file.write("2\r\n1\r\n30 10 1\r\n50 10 2\r\n");
    file.close();
    // An empty taps file replays the level with no taps at all.
    const QString noTaps = folder.path() + "/none.taps";
    QFile empty(noTaps);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    struct Case {
        QStringList arguments;
        QString line;
    };
    const QString set = fixtures + "moves.levels";
    // The first two cases expect the same line, so the taps file and the demonstration replay
    // alike.
    const Case cases[] = {
        { { "replay", set, "--level", "1", "--taps", fixtures + "pair.taps" },
          "level 1: completed steps=18 score=72 limit=2 blocks=0\n" },
        { { "replay", set, "--demo", demo }, "level 1: completed steps=18 score=72 limit=2 blocks=0\n" },
        { { "replay", set, "--demo", demo, "--time-limit", "off" }, "level 1: completed steps=18 score=64 limit=3 blocks=0\n" },
        { { "replay", set, "--demo", demo, "--max-steps", "5" }, "level 1: unfinished steps=5 score=12 limit=2 blocks=2\n" },
        // Without the taps the move limit is never used, so the board rests
        // with moves left: it never ends.
        { { "replay", set, "--level", "1", "--taps", noTaps, "--max-steps", "300" },
          "level 1: unfinished steps=300 score=0 limit=3 blocks=2\n" },
        { { "replay", "builtin", "--level", "1", "--taps", noTaps }, "level 1: failed steps=697 score=0 limit=0 blocks=8\n" },
    };
    for (const Case& c : cases) {
        const ToolRun result = run(c.arguments);
        // Replay exits with 0 even when the level fails or is unfinished: the status reports
        // whether the run worked, not how the level ended.
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.line) << c.arguments.join(' ').toStdString();
    }
}

TEST(LevelsToolDumpTest, TheDumpHoldsEveryFieldAndSavedGamesGoBothWays)
{
    QTemporaryDir folder;
    const QString saved = folder.path() + "/mid.puzzle";
    const QString set = fixtures + "moves.levels";
    // Plays five steps of the taps, prints the board as JSON and saves the game part-way through.
    const ToolRun first = run({ "dump", set, "--level", "1", "--taps", fixtures + "pair.taps", "--steps", "5", "--save-out", saved });
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QJsonObject board = QJsonDocument::fromJson(first.out.toUtf8()).object();
    // Comparing the key count with this list as well as checking each name means an added or
    // removed field fails the test.
    const QStringList fields { "terrain", "dirtyColumns", "columns", "cellIndex", "fixtures", "width", "height",
                               "levelNumber", "limit", "emptyMarker", "wallMarker", "selected", "vanishCountdown",
                               "checkMatches", "tickCounter", "score", "hudDirty", "completed", "state", "blocksLeft",
                               "levelCount", "stepCounter", "introStepsLeft", "moveLimited", "cachedLines",
                               "cachedFileName" };
    EXPECT_EQ(board.keys().size(), fields.size());
    for (const QString& field : fields)
        EXPECT_TRUE(board.contains(field)) << field.toStdString();
    EXPECT_EQ(board["state"].toString(), "Playing");
    EXPECT_EQ(board["stepCounter"].toInt(), 5);
    EXPECT_EQ(board["vanishCountdown"].toInt(), 13);
    EXPECT_EQ(board["emptyMarker"].toObject().size(), 18);
    // The selected block sits in column 2 after five steps, and that column holds one object with
    // the same countdown as the board.
    EXPECT_EQ(board["selected"].toObject()["column"].toInt(), 2);
    const QJsonArray column2 = board["columns"].toArray()[2].toArray();
    ASSERT_EQ(column2.size(), 1);
    EXPECT_EQ(column2[0].toObject()["countdown"].toInt(), 13);
    EXPECT_EQ(board["terrain"].toArray()[1].toArray()[0].toInt(), 5);

    // Loads the saved game back and dumps it, so fields can be compared across the round trip.
    const ToolRun restored = run({ "dump", set, "--saved", saved });
    ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
    const QJsonObject again = QJsonDocument::fromJson(restored.out.toUtf8()).object();
    // These fields must survive saving and loading unchanged.
    for (const char* field : { "terrain", "columns", "fixtures", "limit", "score", "vanishCountdown", "tickCounter",
                               "blocksLeft", "levelCount", "moveLimited", "selected" })
        EXPECT_EQ(again[field], board[field]) << field;
    // The step counter is not carried by the save: the restored board starts again at step 0.
    EXPECT_EQ(again["stepCounter"].toInt(), 0);
}

TEST(LevelsToolTest, BadArgumentsAndUnreadableInputsAreExplained)
{
    const QString set = fixtures + "moves.levels";
    const QString taps = fixtures + "pair.taps";
    // Each case is a malformed command line or an input that cannot be read; each must give status
    // 2, no standard output, and an error that starts with the tool name or the usage text.
    const QStringList cases[] = {
        {},
        { "frob" },
        { "check" },
        { "check", "--verbose", set },
        { "replay", set, "--level", "1" },
        { "replay", set, "--level", "1", "--taps", taps, "--demo", taps },
        { "replay", set, "--taps", taps },
        { "replay", set, "--level", "one", "--taps", taps },
        { "replay", set, "--level", "1", "--taps", taps, "--max-steps", "-4" },
        { "replay", set, "--level", "1", "--taps", taps, "--time-limit", "maybe" },
        { "replay", set, "--level", "1", "--taps" },
        { "replay", set, "--level", "9", "--taps", taps },
        { "replay", fixtures + "none.levels", "--level", "1", "--taps", taps },
        { "replay", set, "--level", "1", "--taps", fixtures + "none.taps" },
        { "replay", set, "--level", "1", "--taps", set },
        { "replay", set, "--demo", fixtures + "none.demo" },
        { "dump", set },
        { "dump", set, "--level", "1", "--steps", "x" },
        { "dump", set, "--saved", fixtures + "none.puzzle" },
        { "dump", set, "--level", "1", "--save-out", fixtures + "no/folder/x.puzzle" },
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith(QLatin1String("kubrix-levels")) || result.err.startsWith(QLatin1String("Usage")))
            << result.err.toStdString();
    }
    // Every command's --help prints its usage on standard output with status 0, unlike the usage
    // errors above.
    for (const char* command : { "check", "replay", "dump", "solve", "stats", "hint" }) {
        SCOPED_TRACE(command);
        const ToolRun result = run({ command, "--help" });
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.startsWith(QStringLiteral("Usage: kubrix-levels %1").arg(QLatin1String(command))));
    }
}

TEST(LevelsToolTest, VersionIsTheProjects)
{
    const ToolRun result = run({ "--version" });
    EXPECT_EQ(result.status, 0);
    // The version is KUBRIX_VERSION, joined into the string literal when the test is compiled.
    EXPECT_EQ(result.out, QStringLiteral("kubrix-levels " KUBRIX_VERSION "\n"));
}

} // namespace
