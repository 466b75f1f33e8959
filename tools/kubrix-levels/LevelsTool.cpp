/*
 * Implements the tool's six commands: check, replay, dump, solve, stats and hint. Each run
 * function builds an Arguments from the words after the command name, prints its help on --help,
 * and returns an exit status: 0 on success, 1 when the work found a problem or an unsolved level,
 * and 2 on a usage or input error. Replay, dump and hint load a Board from a level set or a saved
 * game and drive it one tick at a time through DemoPlayback. Solve and stats share prepareSolve,
 * which reads the search limits and loads each level into its own board. They then hand those
 * boards to solveAll, whose callback prints one line per result. runLevelsTool dispatches on the
 * first word.
 */
#include "tools/kubrix-levels/LevelsTool.h"

#include "tools/kubrix-levels/BoardJson.h"
#include "tools/kubrix-levels/DifficultyPlot.h"
#include "levels/LevelSetCheck.h"
#include "solver/HintSearch.h"
#include "solver/LevelSolver.h"
#include "solver/SolveAll.h"

#include "base/DataFile.h"
#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"
#include "persistence/SavedGame.h"
#include "settings/Settings.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The set name that stands for the built-in level set instead of a file path. readSet,
// loadFromSet, setDisplayName, loadLevel and the commands all compare against it before treating
// the name as a file.
const QString builtInName = QStringLiteral("builtin");

// Goes to out for --help or -h. Goes to err when no command is given or the command is unknown.
const char* const usageText =
    "Usage: kubrix-levels COMMAND [ARGUMENTS]\n"
    "Checks, replays and inspects Kubrix level sets.\n"
    "\n"
    "Commands:\n"
    "  check FILE...   parse every level; report problems as FILE:LINE: message\n"
    "  replay SET      replay a demonstration or taps on a level; print the outcome\n"
    "  dump SET        print the whole board as JSON after some steps\n"
    "  solve SET       search for solutions; write them as demonstrations\n"
    "  stats SET       how hard each level is for the solver; a plot as PNG\n"
    "  hint SET        the next move of a plan from a level's start or a saved game\n"
    "\n"
    "SET is a level-set file or \"builtin\" for the built-in set.\n"
    "Run kubrix-levels COMMAND --help for the options of a command,\n"
    "kubrix-levels --version for the version.\n";

// Printed by runCheck on --help. The exit status it promises matches runCheck's return of 1 when
// any set fails.
const char* const checkHelp =
    "Usage: kubrix-levels check FILE...\n"
    "Parses every level of each level set (\"builtin\" names the built-in set)\n"
    "as the game reads it. Prints FILE:LINE: message for every problem and\n"
    "FILE:LINE: warning: message for levels that cannot be won as designed or\n"
    "text the game ignores; otherwise one summary line per file.\n"
    "Exits 1 when any file has a problem.\n";

// Printed by runReplay on --help. The defaults it names (20000 steps, time limit on) are the
// fallbacks passed to Arguments::number and onOff.
const char* const replayHelp =
    "Usage: kubrix-levels replay SET --level N (--demo FILE | --taps FILE)\n"
    "                            [--time-limit on|off] [--max-steps S] [--rides]\n"
    "Loads level N of SET, runs its intro, then plays the taps at their steps\n"
    "exactly as the game's demonstration screen does, until the level is over\n"
    "or the board has made S steps (default 20000). Prints one line:\n"
    "  level N: completed|failed|unfinished steps=... score=... limit=... blocks=...\n"
    "With --rides, first one line per tap that takes a block off an elevator:\n"
    "  step S: a rider steps off at row R, column C to D, the elevator moving|resting\n"
    "\n"
    "  --level N            the level (default with --demo: the level it names)\n"
    "  --demo FILE          a demonstration file (count, level, then \"x y step\" lines)\n"
    "  --taps FILE          a file of \"x y step\" lines: a tap at board pixel (x, y)\n"
    "                       when the board's step counter equals step\n"
    "  --time-limit on|off  the game's Time/Moves Limit setting (default on)\n"
    "  --max-steps S        stop after S steps of play (default 20000)\n"
    "  --rides              tell every step off an elevator\n";

// Printed by runDump on --help. Its options are the ones startPosition and startBoard read.
const char* const dumpHelp =
    "Usage: kubrix-levels dump SET --level N [--taps FILE] [--steps S]\n"
    "                          [--saved FILE] [--save-out FILE]\n"
    "                          [--time-limit on|off] [--levels-dir DIR]\n"
    "Like replay, but stops after S steps of play (default 0, right after the\n"
    "intro) and prints the whole board as JSON: every field of the board, the\n"
    "terrain, and every object with its 18 fields in list order.\n"
    "\n"
    "  --level N            the level to load\n"
    "  --taps FILE          taps to play, \"x y step\" per line\n"
    "  --steps S            steps of play before the dump (default 0)\n"
    "  --saved FILE         start from a saved game instead of a level (no intro);\n"
    "                       its level is read again from the built-in set or from\n"
    "                       DIR/NAME.levels\n"
    "  --levels-dir DIR     where saved games find their level sets (default: the\n"
    "                       folder of SET, or ./levels for the built-in set)\n"
    "  --save-out FILE      write a saved game of the final board\n"
    "  --time-limit on|off  the game's Time/Moves Limit setting (default on)\n";

// Printed by runSolve on --help. The defaults it lists are the ones it states for SearchLimits and
// for QThread::idealThreadCount.
const char* const solveHelp =
    "Usage: kubrix-levels solve SET (--level N | --all) [--demo-dir DIR]\n"
    "                           [--pace STEPS] [--margin PERCENT]\n"
    "                           [--max-nodes N] [--max-seconds S] [--jobs J]\n"
    "Searches for taps that clear each level, playing the game's own board tap\n"
    "by tap the way a person would: a block is picked up with one tap and moved\n"
    "with taps on the cell beside it, never two taps closer than STEPS steps.\n"
    "A level counts as solved when it is cleared with PERCENT of its limit left,\n"
    "even when the first time unit runs out at the first step. Prints one line\n"
    "per level:\n"
    "  level N: solved taps=... moves=... steps=... limit=... left=... nodes=... time=...s\n"
    "  level N: unsolved (why) nodes=... time=...s\n"
    "Exits 1 when a level was not solved.\n"
    "\n"
    "  --level N          the level to solve\n"
    "  --all              every level of the set\n"
    "  --demo-dir DIR     write each solution as DIR/Level_NN.demo\n"
    "  --pace STEPS       fewest steps between two taps (default 8)\n"
    "  --margin PERCENT   limit to be left at the end (default 25)\n"
    "  --max-nodes N      positions to search per level before giving up\n"
    "                     (default 400000)\n"
    "  --max-seconds S    seconds on the clock per level before giving up\n"
    "                     (default 300)\n"
    "  --jobs J           levels solved side by side (default: one per core)\n";

// Printed by runStats on --help. Stats always solves the whole set, so it has neither --level nor
// --all.
const char* const statsHelp =
    "Usage: kubrix-levels stats SET [--plot FILE.png] [--data DIR]\n"
    "                           [--pace STEPS] [--margin PERCENT]\n"
    "                           [--max-nodes N] [--max-seconds S] [--jobs J]\n"
    "Solves every level of SET as solve does and prints one line per level:\n"
    "  level N: moves=... taps=... steps=... kept=...% nodes=... first=...\n"
    "moves, taps and steps of the plan found (few, not always the fewest),\n"
    "kept: the share of the limit left at its end, nodes: positions searched,\n"
    "first: sensible first moves (different positions that are not lost).\n"
    "Exits 1 when a level was not solved.\n"
    "\n"
    "  --plot FILE.png    draw the positions searched per level as a PNG\n"
    "  --data DIR         the game's data folder, for the plot's fonts\n"
    "                     (default: the one the game finds)\n"
    "  and the search options of solve.\n";

// Printed by runHint on --help. The other options are shared with dump through startPosition.
const char* const hintHelp =
    "Usage: kubrix-levels hint SET --level N [--taps FILE] [--steps S]\n"
    "                          [--saved FILE] [--levels-dir DIR]\n"
    "                          [--time-limit on|off] [--max-seconds S] [--data DIR]\n"
    "Searches, as the game's hint does, for a plan that clears the board from\n"
    "level N's start, or from a saved game, after S steps of the taps given\n"
    "(default 0). On the built-in set it follows the level's shipped\n"
    "demonstration where it can, as the game does. Prints the next move, its\n"
    "first tap and the plan's length:\n"
    "  level N step S: take the block at (COL, ROW) K left|right; tap X Y at step T;\n"
    "  plan: M moves, T taps, S steps\n"
    "or \"no hint found (why)\", and then exits 1.\n"
    "\n"
    "  --max-seconds S    seconds on the clock before giving up (default 4, the\n"
    "                     game's)\n"
    "  --data DIR         the game's data folder, for the demonstrations\n"
    "                     (default: the one the game finds)\n"
    "  and the options of dump.\n";

// The options of one command ("--name value" pairs and flags) and its
// positional arguments, read by Qt's parser; `problem` tells what was wrong.
class Arguments {
public:
    // Registers --help, each value option and each flag under its name without the two leading
    // dashes, then parses. On a parse failure only `problem` is set, while `help` stays false and
    // `positionals` stays empty. That is why callers test `help` first and `problem` next.
    Arguments(const QStringList& arguments, const QStringList& valueOptions, const QStringList& flagOptions = {})
    {
        // Options after a positional argument are still read as options, so "solve builtin --all"
        // works as well as "solve --all builtin".
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOption(QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }));
        for (const QString& option : valueOptions)
            parser.addOption(QCommandLineOption(option.mid(2), QString(), QStringLiteral("value")));
        for (const QString& option : flagOptions)
            parser.addOption(QCommandLineOption(option.mid(2)));
        // The parser skips the program's name.
        if (!parser.parse(QStringList { QStringLiteral("kubrix-levels") } + arguments)) {
            problem = parser.errorText();
            return;
        }
        help = parser.isSet(QStringLiteral("help"));
        positionals = parser.positionalArguments();
    }

    // Both take the option with its dashes, as the constructor's lists do, and strip them the same
    // way. An option never registered is simply reported as unset.
    bool has(const char* option) const { return parser.isSet(QLatin1String(option).mid(2)); }
    QString value(const char* option) const { return parser.value(QLatin1String(option).mid(2)); }

    // A whole number not below `minimum`, or nothing (with `problem` set).
    std::optional<int> number(const char* option, int fallback, int minimum)
    {
        // An absent option yields `fallback` without checking it against `minimum`. So --level's
        // fallback of 0 or a demonstration's level number passes as it is.
        if (!has(option))
            return fallback;
        bool ok = false;
        const int n = value(option).toInt(&ok);
        // toInt fails on empty text, fractions and values beyond int's range. So "--pace 0" with
        // minimum 1 and "--pace 2.5" both land here, and the message repeats the text as given.
        if (!ok || n < minimum) {
            problem = QStringLiteral("%1 needs a whole number of at least %2, not \"%3\"")
                          .arg(QLatin1String(option)).arg(minimum).arg(value(option));
            return std::nullopt;
        }
        return n;
    }

    // Absent means on. Only the exact words on and off are accepted, so "ON" or "1" sets `problem`
    // and yields nothing.
    std::optional<bool> onOff(const char* option)
    {
        const QString text = has(option) ? value(option) : QStringLiteral("on");
        if (text == QLatin1String("on") || text == QLatin1String("off"))
            return text == QLatin1String("on");
        problem = QStringLiteral("%1 is on or off, not \"%2\"").arg(QLatin1String(option), text);
        return std::nullopt;
    }

    // True only when parsing succeeded and -h or --help was among the arguments.
    bool help = false;
    // Empty while every parse and read succeeded. Each failing number or onOff call overwrites it,
    // so a command reports only the last problem it found.
    QString problem;
    // The words that are not options, such as the level-set name or check's files, in command-line
    // order.
    QStringList positionals;

private:
    // Kept after construction so has and value can query the parsed options later.
    QCommandLineParser parser;
};

// Tells the command and the problem, then where to find the command's usage. Every caller returns
// the 2 it yields as its exit status.
int usageError(QTextStream& err, const QString& command, const QString& problem)
{
    err << "kubrix-levels " << command << ": " << problem << "\n"
        << "Run kubrix-levels " << command << " --help for its usage.\n";
    return 2;
}

// Fills `lines` with the set's text: the built-in set from memory, or the file read under the size
// cap maxLevelSetBytes. Returns false only when the file cannot be read.
bool readSet(const QString& set, QStringList& lines)
{
    if (set == builtInName) {
        lines = builtInLevelSet();
        return true;
    }
    return readLines(set, lines, { maxLevelSetBytes });
}

// Chooses the built-in loader or the file loader by name. The result says only whether level
// `number` was loaded into `board`.
bool loadFromSet(Board& board, const QString& set, int number)
{
    return set == builtInName ? loadBuiltInLevel(board, builtInLevelSet(), number)
                              : loadLevelFile(board, set, number);
}

// The file name without its folder and last extension, e.g. "sets/easy.levels" gives "easy". It is
// empty for the built-in set.
QString setDisplayName(const QString& set)
{
    return set == builtInName ? QString() : QFileInfo(set).completeBaseName();
}

// Takes no options but --help. Each positional is read and then checked with a loader bound to
// that same set. A set that cannot be read, or whose report fails, marks the run as failing while
// the loop goes on, so every set gets its findings printed.
int runCheck(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Arguments args(arguments, {});
    if (args.help) {
        out << checkHelp;
        return 0;
    }
    if (!args.problem.isEmpty())
        return usageError(err, QStringLiteral("check"), args.problem);
    if (args.positionals.isEmpty())
        return usageError(err, QStringLiteral("check"), QStringLiteral("name at least one level-set file, or builtin"));

    bool anyProblem = false;
    for (const QString& set : args.positionals) {
        QStringList lines;
        if (!readSet(set, lines)) {
            out << set << ": cannot read the file\n";
            anyProblem = true;
            continue;
        }
        // The loader captures `set` by reference. That is safe here because checkLevelSet finishes
        // before the loop moves to the next set.
        const CheckReport report = checkLevelSet(lines, set != builtInName, [&](Board& board, int number) {
            return loadFromSet(board, set, number);
        });
        for (const CheckFinding& finding : report.findings)
            out << set << ':' << finding.line << ": " << (finding.warning ? "warning: " : "") << finding.message << '\n';
        // A failed report prints only its findings, with no summary line.
        if (report.failed()) {
            anyProblem = true;
            continue;
        }
        // The noun is "level" only when exactly one level was found, "levels" otherwise, including
        // zero.
        out << set << ": " << report.levelNumbers.size() << (report.levelNumbers.size() == 1 ? " level" : " levels")
            << " (" << numberRanges(report.levelNumbers) << "), count " << report.count << ", played against "
            << (report.moveLimited ? "moves" : "time") << '\n';
    }
    // 1 when any set could not be read or failed its check, else 0.
    return anyProblem ? 1 : 0;
}

// Plays the board on: the intro when it has one, then until the level is
// over or `steps` steps of play, one game tick at a time.
void play(Board& board, DemoPlayback& playback, int steps)
{
    // The intro runs to its end whatever `steps` is. `steps` is compared with the board's own step
    // counter, not a count kept here. So steps 0 stops right after the intro, and a restored board
    // whose counter already reaches `steps` does not advance.
    while (board.state == BoardState::Intro)
        playback.tickAndDraw(board);
    while (board.state == BoardState::Playing && board.stepCounter < steps)
        playback.tickAndDraw(board);
}

// Succeeds without reading anything when --taps is absent, so callers can call it unconditionally.
// On a read failure it names the expected "x y step" format.
bool readTaps(const Arguments& args, QList<DemoMove>& moves, QTextStream& err)
{
    if (!args.has("--taps"))
        return true;
    if (readMoves(args.value("--taps"), moves))
        return true;
    err << "kubrix-levels: cannot read the taps in " << args.value("--taps") << " (\"x y step\" per line)\n";
    return false;
}

bool loadLevel(Board& board, const QString& set, int number, QTextStream& err)
{
    // A missing file is told apart from a level that fails to load, so the message points at the
    // right cause. The built-in set needs no file.
    if (set != builtInName && !QFileInfo(set).isFile()) {
        err << "kubrix-levels: cannot read the level set " << set << '\n';
        return false;
    }
    if (loadFromSet(board, set, number))
        return true;
    err << "kubrix-levels: level " << number << " does not load from " << set
        << " (kubrix-levels check " << set << " tells why)\n";
    return false;
}

// The elevator under a riding block, or null.
const BoardObject* elevatorUnder(const Board& board, const BoardObject& rider)
{
    // Among elevators in the rider's column with a larger y than the rider, keeps the one with the
    // smallest y. For example, elevators at y 40 and 90 under a rider at y 20 give the one at 40.
    // Null when there is none.
    const BoardObject* found = nullptr;
    for (ObjectId id : board.column(rider.col)) {
        const BoardObject& o = board.object(id);
        if (o.kind == ObjectKind::Elevator && o.y > rider.y && (!found || o.y < found->y))
            found = &o;
    }
    return found;
}

// Plays like `play`, telling every tap that takes a riding block sideways:
// the player steps it off the elevator there.
void tellStepsOff(Board& board, DemoPlayback& playback, const QList<DemoMove>& taps, int steps, QTextStream& out)
{
    // Runs the intro exactly as play does, so taps are only watched once play has begun.
    while (board.state == BoardState::Intro)
        playback.tickAndDraw(board);
    // `next` only moves forward. Taps whose step has already passed are skipped, so it points at
    // the first tap at or after the current step.
    qsizetype next = 0;
    while (board.state == BoardState::Playing && board.stepCounter < steps) {
        while (next < taps.size() && taps[next].step < board.stepCounter)
            ++next;
        const BoardObject* carried = board.selectedObject();
        const bool tapNow = next < taps.size() && taps[next].step == board.stepCounter;
        // Only a tap due at this very step, while the selected block is both carried and riding,
        // is watched. Every other step just advances the board.
        if (!tapNow || !carried || !carried->carried || !carried->riding) {
            playback.tickAndDraw(board);
            continue;
        }
        // The id, the starting column and whether the elevator under it moves are taken before the
        // tick, because the tick can move both. The block is then looked up again by id.
        const ObjectId rider = board.selected;
        const int fromCol = carried->col;
        const BoardObject* elevator = elevatorUnder(board, *carried);
        const bool moving = elevator && elevator->vy != 0;
        playback.tickAndDraw(board);
        const BoardObject& moved = board.object(rider);
        // Only a tap that actually shifts the block's column is told. For example, a rider in
        // column 4 moved to column 5 prints "column 4 to 5", with the row read after the move.
        if (moved.col != fromCol) {
            out << "step " << taps[next].step << ": a rider steps off at row " << moved.row << ", column " << fromCol
                << " to " << moved.col << (moving ? ", the elevator moving\n" : ", the elevator resting\n");
        }
    }
}

// Loads one level, starts it and plays a demonstration or a taps file on it, printing one outcome
// line. Every error exits 2; the outcome itself, even a failure, exits 0.
int runReplay(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("replay");
    Arguments args(arguments, { "--level", "--demo", "--taps", "--time-limit", "--max-steps" }, { "--rides" });
    if (args.help) {
        out << replayHelp;
        return 0;
    }
    // Both are read before `problem` is checked. A bad --max-steps or --time-limit is therefore
    // reported before the positional and --demo/--taps checks.
    const std::optional<int> maxSteps = args.number("--max-steps", 20000, 0);
    const std::optional<bool> timeLimit = args.onOff("--time-limit");
    if (!args.problem.isEmpty())
        return usageError(err, command, args.problem);
    if (args.positionals.size() != 1)
        return usageError(err, command, QStringLiteral("name one level set (a file, or builtin)"));
    // Exactly one of --demo and --taps must be given: both or neither fail here.
    if (args.has("--demo") == args.has("--taps"))
        return usageError(err, command, QStringLiteral("give either --demo FILE or --taps FILE"));

    Demonstration demo;
    if (args.has("--demo") && !readDemonstration(args.value("--demo"), demo)) {
        err << "kubrix-levels: cannot read the demonstration " << args.value("--demo") << '\n';
        return 2;
    }
    // With --taps the moves go into the same Demonstration, so the rest of the command plays
    // demo.moves in either case.
    if (!readTaps(args, demo.moves, err))
        return 2;
    // Only a demonstration names its level, so --taps alone needs --level.
    if (!args.has("--level") && !args.has("--demo"))
        return usageError(err, command, QStringLiteral("--level N is needed with --taps"));
    // Without --level the demonstration's own level is used, while --level overrides it. INT_MIN
    // as the minimum accepts any number and leaves rejecting it to loadLevel.
    const std::optional<int> level = args.number("--level", demo.levelNumber, INT_MIN);
    if (!level)
        return usageError(err, command, args.problem);

    const QString set = args.positionals.first();
    Board board;
    // The lambda captures the setting by value, so the board keeps its answer after `timeLimit`
    // goes out of scope.
    board.timeLimitSetting = [on = *timeLimit] { return on; };
    if (!loadLevel(board, set, *level, err))
        return 2;
    // The freshly loaded level is started here, as startBoard does for levels. play then runs an
    // intro to its end if the board is in one.
    board.setState(BoardState::Playing);
    DemoPlayback playback(demo.moves);
    // tellStepsOff plays up to maxSteps with the same playback, so play afterwards starts where it
    // stopped. Without --rides, play does all the playing.
    if (args.has("--rides"))
        tellStepsOff(board, playback, demo.moves, *maxSteps, out);
    play(board, playback, *maxSteps);

    // Over with `completed` set means cleared, and Over without it means lost. Any other state
    // means maxSteps ran out first.
    const char* outcome = board.state != BoardState::Over ? "unfinished" : board.completed ? "completed" : "failed";
    out << "level " << *level << ": " << outcome << " steps=" << board.stepCounter << " score=" << board.score
        << " limit=" << board.limit << " blocks=" << board.blocksLeft << '\n';
    return 0;
}

// Loads the board from a saved game or a level of `set` and plays the taps
// on it for `steps` steps; false, told on `err`, when it cannot be loaded.
bool startBoard(const Arguments& args, const QString& set, const QList<DemoMove>& taps, int level, int steps,
                Board& board, int& gameScore, QString& setName, QTextStream& err)
{
    if (args.has("--saved")) {
        // --levels-dir wins. Otherwise the built-in set looks in "levels" and a file set in its
        // own folder, e.g. "easy.levels" gives ".", which then becomes "./".
        QString levelsFolder = args.has("--levels-dir") ? args.value("--levels-dir")
            : set == builtInName                        ? QStringLiteral("levels")
                                                        : QFileInfo(set).path();
        if (!levelsFolder.endsWith(QLatin1Char('/')))
            levelsFolder += QLatin1Char('/');
        // A saved game is restored as it stands, with no setState and no intro. The built-in set
        // and the folder are passed so its level can be read again, and gameScore and setName are
        // passed by pointer for the restore.
        if (!loadSavedGame(board, args.value("--saved"), &gameScore, builtInLevelSet(), { levelsFolder }, &setName)) {
            err << "kubrix-levels: cannot restore the saved game " << args.value("--saved")
                << " (unreadable, damaged, or its level set is not in " << levelsFolder << ")\n";
            return false;
        }
    } else {
        if (!loadLevel(board, set, level, err))
            return false;
        board.setState(BoardState::Playing);
    }
    // The same taps play from a loaded level's start or from wherever a saved game's counter
    // stands, up to `steps`.
    DemoPlayback playback(taps);
    play(board, playback, steps);
    return true;
}

// The position dump and hint start from, as their shared options give it:
// a level or a saved game of one set, after the taps and steps asked for.
// 0 when it stands, else the exit code (the reason told on `err`).
int startPosition(Arguments& args, const QString& command, Board& board, int& gameScore, QString& setName,
                  QTextStream& err)
{
    // All three are read before `problem` is checked, so a bad value in any of them is reported.
    // --level's 0 is only a placeholder, since a level or a saved game is demanded below.
    const std::optional<int> steps = args.number("--steps", 0, 0);
    const std::optional<bool> timeLimit = args.onOff("--time-limit");
    const std::optional<int> level = args.number("--level", 0, INT_MIN);
    if (!args.problem.isEmpty())
        return usageError(err, command, args.problem);
    if (args.positionals.size() != 1)
        return usageError(err, command, QStringLiteral("name one level set (a file, or builtin)"));
    if (!args.has("--level") && !args.has("--saved"))
        return usageError(err, command, QStringLiteral("give --level N or --saved FILE"));
    QList<DemoMove> taps;
    if (!readTaps(args, taps, err))
        return 2;

    const QString set = args.positionals.first();
    // Set before startBoard plays any taps, so those steps already run under the requested
    // setting.
    board.timeLimitSetting = [on = *timeLimit] { return on; };
    // Empty for builtin, else the file's base name. startBoard also hands it to the restore of a
    // saved game.
    setName = setDisplayName(set);
    return startBoard(args, set, taps, *level, *steps, board, gameScore, setName, err) ? 0 : 2;
}

// Builds the start position shared with hint, optionally saves it, and prints the board as JSON.
int runDump(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("dump");
    Arguments args(arguments, { "--level", "--taps", "--steps", "--saved", "--save-out", "--time-limit", "--levels-dir" });
    if (args.help) {
        out << dumpHelp;
        return 0;
    }
    Board board;
    int gameScore = 0;
    QString setName;
    // A nonzero result is an exit status whose reason startPosition already told on err.
    if (const int failed = startPosition(args, command, board, gameScore, setName, err))
        return failed;

    // The save comes before the dump. A failed write exits 2 without printing any JSON.
    if (args.has("--save-out") && !saveGame(board, args.value("--save-out"), gameScore, setName)) {
        err << "kubrix-levels: cannot write " << args.value("--save-out") << '\n';
        return 2;
    }
    out << boardJson(board);
    return 0;
}

// Writes the tap count, the level number and one "x y step" line per tap, every line ended with CR
// LF. For example, two taps on level 7 give "2", "7" and two tap lines. Truncate replaces an older
// file. The result is true only when the open succeeds and every byte is written.
bool writeDemonstration(const QString& path, int level, const QList<DemoMove>& taps)
{
    QByteArray text = QByteArray::number(taps.size()) + "\r\n" + QByteArray::number(level) + "\r\n";
    for (const DemoMove& tap : taps)
        text += QByteArray::number(tap.x) + ' ' + QByteArray::number(tap.y) + ' ' + QByteArray::number(tap.step) + "\r\n";
    DataFile file(path);
    return file.open(DataFile::Write | DataFile::Truncate) && file.write(text.constData(), int(text.size())) == text.size();
}

// What solve and stats share: the search limits and the levels, loaded.
struct SolveRun {
    // Filled from the command-line options by prepareSolve, then handed to each LevelSolver.
    SearchLimits limits;
    // How many levels solveAll works on at once, at least 1.
    int jobs = 1;
    // The level numbers, in the same order as `levels`, so a result's index leads back to its
    // number.
    QList<int> numbers;
    // One loaded board per number, filled by loadLevelsToSolve.
    QList<Board> levels;
};

// The options solve and stats share; each command adds its own options to these.
const QStringList solveOptions { "--pace", "--margin", "--max-nodes", "--max-seconds", "--jobs" };

// Reads the search options and loads the levels (`numbers`, or every level
// of the set when `all`). Returns -1 when ready, else the exit status.
int prepareSolve(Arguments& args, const QString& command, bool all, int level, QTextStream& err, SolveRun& run)
{
    // The defaults come from SearchLimits itself, so leaving an option out keeps the searcher's
    // own value.
    SearchLimits& limits = run.limits;
    const std::optional<int> pace = args.number("--pace", limits.pace, 1);
    const std::optional<int> margin = args.number("--margin", limits.marginPercent, 0);
    // The command line takes these as int, so the defaults are narrowed to int for the fallback
    // and widened again when assigned back.
    const std::optional<int> maxNodes = args.number("--max-nodes", int(limits.maxNodes), 1);
    const std::optional<int> maxSeconds = args.number("--max-seconds", int(limits.maxSeconds), 1);
    // One job per core as Qt reports it; idealThreadCount gives 1 when the count cannot be
    // detected.
    const std::optional<int> jobs = args.number("--jobs", QThread::idealThreadCount(), 1);
    if (!args.problem.isEmpty())
        return usageError(err, command, args.problem);
    if (args.positionals.size() != 1)
        return usageError(err, command, QStringLiteral("name one level set (a file, or builtin)"));
    // number checks only the lower bound, so the upper bound of 100 is checked here.
    if (*margin > 100)
        return usageError(err, command, QStringLiteral("--margin is a percentage of the limit, 0 to 100"));
    limits.pace = *pace;
    limits.marginPercent = *margin;
    limits.maxNodes = *maxNodes;
    limits.maxSeconds = *maxSeconds;
    run.jobs = *jobs;

    const QString set = args.positionals.first();
    // A single level is the default, and --all replaces it with the set's numbers.
    run.numbers = { level };
    if (all) {
        QStringList lines;
        if (!readSet(set, lines)) {
            err << "kubrix-levels: cannot read the level set " << set << '\n';
            return 2;
        }
        // Passing a loader that always succeeds makes the set's text alone decide which numbers
        // exist. Sorting makes the numbers follow level order whatever order the report lists them
        // in.
        run.numbers = checkLevelSet(lines, set != builtInName, [](Board&, int) { return true; }).levelNumbers;
        std::sort(run.numbers.begin(), run.numbers.end());
    }
    // -1 is the only negative result. Usage errors and read or load failures all give 2.
    return loadLevelsToSolve(set, run.numbers, run.levels, err) ? -1 : 2;
}

// Solves one level or every level and prints a line per level as solveAll reports it. Optionally
// writes each solution as a demonstration and ends with a summary for several levels.
int runSolve(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("solve");
    Arguments args(arguments, solveOptions + QStringList { "--level", "--demo-dir" }, { "--all" });
    if (args.help) {
        out << solveHelp;
        return 0;
    }
    // Read first so the either/or test below can run. A malformed --level leaves `problem` set,
    // and prepareSolve's check reports it.
    const std::optional<int> level = args.number("--level", 0, INT_MIN);
    // Only once parsing succeeded: --level and --all both present or both absent is a usage error.
    if (args.problem.isEmpty() && args.has("--level") == args.has("--all"))
        return usageError(err, command, QStringLiteral("give either --level N or --all"));
    SolveRun run;
    // value_or(0) covers --all, where no level is given and the number goes unused.
    if (const int status = prepareSolve(args, command, args.has("--all"), level.value_or(0), err, run); status >= 0)
        return status;
    QString demoDir = args.value("--demo-dir");
    if (!demoDir.isEmpty() && !demoDir.endsWith(QLatin1Char('/')))
        demoDir += QLatin1Char('/');

    QElapsedTimer clock;
    clock.start();
    int solved = 0;
    double cpu = 0;
    SolverResult slowest;
    int slowestLevel = 0;
    bool written = true;
    solveAll(run.levels, LevelSolver(run.limits), run.jobs, [&](qsizetype index, const SolverResult& result) {
        const int number = run.numbers[index];
        cpu += result.seconds;
        // >= lets a later result with equal time replace an earlier one, so ties go to the level
        // reported last.
        if (result.seconds >= slowest.seconds) {
            slowest = result;
            slowestLevel = number;
        }
        out << "level " << number << ": ";
        if (result.solved) {
            ++solved;
            out << "solved taps=" << result.taps.size() << " moves=" << result.moves << " steps=" << result.steps
                << " limit=" << result.limit << " left=" << result.limitLeft;
        } else {
            out << "unsolved (" << result.reason << ")";
        }
        out << " nodes=" << result.nodes << " time=" << QString::number(result.seconds, 'f', 2) << "s\n";
        // Flushed per level so progress shows while other levels are still being searched.
        out.flush();
        if (result.solved && !demoDir.isEmpty()) {
            // Zero-padded to two digits, e.g. level 7 writes Level_07.demo and level 123 writes
            // Level_123.demo.
            const QString path = demoDir + QStringLiteral("Level_%1.demo").arg(number, 2, 10, QLatin1Char('0'));
            if (!writeDemonstration(path, number, result.taps)) {
                err << "kubrix-levels: cannot write " << path << '\n';
                written = false;
            }
        }
    });
    // A write failure outranks unsolved levels: it exits 2 even when some level was not solved.
    if (!written)
        return 2;
    // The summary appears only with more than one level. Its wall time from `clock` can be below
    // the summed CPU time when jobs run side by side.
    if (run.numbers.size() > 1) {
        out << "solved " << solved << " of " << run.numbers.size() << " levels in "
            << QString::number(double(clock.elapsed()) / 1000, 'f', 1) << "s (" << QString::number(cpu, 'f', 1)
            << "s CPU); slowest level " << slowestLevel << " (" << QString::number(slowest.seconds, 'f', 1) << "s)\n";
    }
    // 0 only when every requested level was solved.
    return solved == run.numbers.size() ? 0 : 1;
}

// The game's data folder as --data names it or the game finds it, ending
// in '/'; empty when there is none.
QString dataFolderOf(const Arguments& args)
{
    // --data wins over the folder the game's settings search finds. The trailing '/' lets callers
    // append "common/" or "demos/" directly.
    QString folder = args.has("--data") ? args.value("--data")
                                        : Settings::findProgramFolder(Settings::programFolderCandidates());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The positions along the shipped demonstration of built-in level `number`,
// as the game's hint follows them; none when it cannot be read.
KnownPlans shippedRuns(int number, const QString& dataFolder)
{
    Board level;
    Demonstration demo;
    // The demonstration is looked up as demos/Level_NN.demo, zero-padded as solve names the files
    // it writes.
    const QString path = dataFolder + QStringLiteral("demos/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0'));
    // No data folder, a level that does not load, an unreadable file, or a file naming another
    // level each give an empty KnownPlans.
    if (dataFolder.isEmpty() || !loadBuiltInLevel(level, builtInLevelSet(), number) || !readDemonstration(path, demo)
        || demo.levelNumber != number)
        return {};
    return KnownPlans(level, { demo.moves });
}

// Solves every level of the set, printing one line of measures per level. With --plot it draws the
// positions searched per level as a PNG.
int runStats(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("stats");
    Arguments args(arguments, solveOptions + QStringList { "--plot", "--data" });
    if (args.help) {
        out << statsHelp;
        return 0;
    }
    SolveRun run;
    // stats always solves the whole set, so `all` is true and the level argument is unused.
    if (const int status = prepareSolve(args, command, true, 0, err, run); status >= 0)
        return status;
    const QString dataFolder = dataFolderOf(args);
    // The data folder is needed only for the plot's fonts, so it is demanded only with --plot.
    if (args.has("--plot") && dataFolder.isEmpty()) {
        err << "kubrix-levels: the game's data folder is not found; name it with --data DIR\n";
        return 2;
    }

    int solved = 0;
    QList<LevelDifficulty> plot;
    solveAll(run.levels, LevelSolver(run.limits), run.jobs, [&](qsizetype index, const SolverResult& result) {
        const int number = run.numbers[index];
        // Integer percent, rounded down: 37 left of a limit of 120 gives 3700 / 120 = 30. It is 0
        // when the limit is not positive, which avoids dividing by zero.
        const int kept = result.limit > 0 ? result.limitLeft * 100 / result.limit : 0;
        out << "level " << number << ": ";
        if (result.solved) {
            ++solved;
            out << "moves=" << result.moves << " taps=" << result.taps.size() << " steps=" << result.steps
                << " kept=" << kept << "%";
        } else {
            out << "unsolved (" << result.reason << ")";
        }
        out << " nodes=" << result.nodes << " first=" << result.firstMoves << '\n';
        out.flush();
        // Every level goes into the plot, solved or not, in the order its result arrives.
        plot.append({ number, result.solved, result.nodes, kept });
    });
    if (args.has("--plot")) {
        const QString set = args.positionals.first();
        const QString title = QStringLiteral("Kubrix: %1").arg(set == builtInName ? QStringLiteral("the built-in levels")
                                                                                 : setDisplayName(set));
        if (!writeDifficultyPlot(plot, title, dataFolder + QStringLiteral("common/"), args.value("--plot"))) {
            err << "kubrix-levels: cannot draw " << args.value("--plot") << " (fonts in " << dataFolder
                << "common/, or the file)\n";
            return 2;
        }
    }
    return solved == run.numbers.size() ? 0 : 1;
}

// Builds the position as dump does, searches from it within the time budget, and prints the plan's
// next move and its first tap. Exits 1 when no plan is found.
int runHint(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("hint");
    Arguments args(arguments, { "--level", "--taps", "--steps", "--saved", "--time-limit", "--levels-dir",
                                "--max-seconds", "--data" });
    if (args.help) {
        out << hintHelp;
        return 0;
    }
    // Starts from HintSearch's budget, so without --max-seconds the search is limited as the
    // budget sets it.
    SearchLimits limits = HintSearch::budget();
    // Read before startPosition, whose check of `problem` then reports a bad value here too.
    const std::optional<int> maxSeconds = args.number("--max-seconds", int(limits.maxSeconds), 1);
    Board board;
    int gameScore = 0;
    QString setName;
    if (const int failed = startPosition(args, command, board, gameScore, setName, err))
        return failed;

    // Shipped demonstrations are looked up only for the built-in set, by the level number on the
    // board. For a saved game that is the saved level's number.
    const KnownPlans known = args.positionals.first() == builtInName ? shippedRuns(board.levelNumber, dataFolderOf(args))
                                                                      : KnownPlans();
    // Applied after startPosition succeeded, so `maxSeconds` holds a value here.
    limits.maxSeconds = *maxSeconds;
    const Hint hint = LevelSolver(limits).hint(board, nullptr, &known);
    if (!hint.found) {
        out << "no hint found (" << hint.reason << ")\n";
        return 1;
    }
    // The block is read from the board the search started on, so the printed column and row are
    // where it stands now.
    const BoardObject& block = board.object(hint.block);
    out << "level " << board.levelNumber << " step " << board.stepCounter << ": take the block at (" << block.col
        << ", " << block.row << ") " << hint.columns << (hint.direction < 0 ? " left" : " right") << "; tap "
        << hint.firstTap.x << ' ' << hint.firstTap.y << " at step " << hint.firstTap.step << '\n'
        << "plan: " << hint.planMoves << " moves, " << hint.planTaps << " taps, " << hint.planSteps << " steps\n";
    return 0;
}

} // namespace

bool loadLevelsToSolve(const QString& set, const QList<int>& numbers, QList<Board>& levels, QTextStream& err)
{
    // One board reads the set once; each level is kept without the set's
    // text, so a whole set takes the file once and a board per level.
    Board reader;
    for (const int number : numbers) {
        // A failure stops at once, leaving `levels` holding the levels loaded before it.
        if (!loadLevel(reader, set, number, err))
            return false;
        // A copy per level, so each solver works on a board of its own.
        Board level = reader;
        // Only the copies lose the cached set text. `reader` keeps its own for the next number.
        level.cachedLines.clear();
        level.cachedFileName.clear();
        level.cachedLevelBlocks.clear();
        levels.append(std::move(level));
    }
    return true;
}

// No arguments print the usage to err and exit 2. --help or -h print it to out and exit 0.
// Otherwise the first word picks the command and the rest go to it.
int runLevelsTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        (arguments.isEmpty() ? err : out) << usageText;
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        out << "kubrix-levels " << KUBRIX_VERSION << '\n';
        return 0;
    }
    // Only the first word is checked here. Options placed before the command name are taken as an
    // unknown command.
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("check"))
        return runCheck(rest, out, err);
    if (command == QLatin1String("replay"))
        return runReplay(rest, out, err);
    if (command == QLatin1String("dump"))
        return runDump(rest, out, err);
    if (command == QLatin1String("solve"))
        return runSolve(rest, out, err);
    if (command == QLatin1String("stats"))
        return runStats(rest, out, err);
    if (command == QLatin1String("hint"))
        return runHint(rest, out, err);
    // Unknown commands exit 2 after the full usage, like a missing command.
    err << "kubrix-levels: unknown command \"" << command << "\"\n\n" << usageText;
    return 2;
}
