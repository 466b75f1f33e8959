// The solver on the built-in set: every level solved with all cores (total
// time on the clock, the slowest level, peak memory), then the game's hints,
// one after the other as the game asks for them, with the game's budget and
// the shipped demonstrations, from three sets of positions players meet:
//   (a) each level's start;
//   (b) the position after each tap of the level's demonstration;
//   (c) one wrong move off each of those: another block than the one the
//       demonstration moves next, taken one column sideways (at random).
// For each set: the share answered under 1 s and under 4 s on the clock,
// and of those without a hint, whether a plan exists (a search with a large
// budget finds one), cannot exist (it runs out of positions), or is unknown.
//   bench_solver [solve|hint] [--every N]   both by default; --help tells so

#include "solver/HintSearch.h"
#include "solver/KnownPlans.h"
#include "solver/LevelSolver.h"
#include "solver/SolveAll.h"

#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

const char* const usage = "usage: bench_solver [solve|hint] [--every N]\n"
                          "  solve      every built-in level solved with all cores\n"
                          "  hint       the game's hints from each level's start, after each tap of its\n"
                          "             demonstration, and one wrong move off those, one after the other\n"
                          "  --every N  of the positions after taps, every Nth only (default 1)\n"
                          "  both, solve first, when none is named\n";

QList<Board> builtInLevels()
{
    QList<Board> levels;
    for (int number = 1;; ++number) {
        Board board;
        if (!loadBuiltInLevel(board, builtInLevelSet(), number))
            return levels;
        levels.append(board);
    }
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

bool benchSolve(const QList<Board>& levels)
{
    const int jobs = QThread::idealThreadCount();
    int solved = 0;
    double slowest = 0;
    qsizetype slowestIndex = 0;
    QElapsedTimer clock;
    clock.start();
    solveAll(levels, LevelSolver(), jobs, [&](qsizetype index, const SolverResult& result) {
        solved += result.solved ? 1 : 0;
        if (result.seconds > slowest) {
            slowest = result.seconds;
            slowestIndex = index;
        }
    });
    std::printf("solve: %d of %lld levels in %.1f s on the clock with %d jobs; slowest level %d (%.1f s CPU); "
                "peak memory %.0f MB\n",
                solved, qlonglong(levels.size()), double(clock.elapsed()) / 1000, jobs,
                levels[slowestIndex].levelNumber, slowest, peakMegabytes());
    return solved == levels.size();
}

// A position a player may ask from, and where it comes from.
struct Position {
    Board board;
    QString name;  // "level L tap T"
};

// What one set of positions got.
class HintTally {
public:
    explicit HintTally(const char* title)
        : title(title)
    {
    }

    void add(const Position& position, const Hint& hint, double seconds, const LevelSolver& thorough,
             const KnownPlans& known)
    {
        ++count;
        quick += hint.found && seconds < 1 ? 1 : 0;
        inBudget += hint.found && seconds < 4 ? 1 : 0;
        slowest = std::max(slowest, seconds);
        if (hint.found && seconds >= 1)
            late.append(QStringLiteral("%1 (%2 s)").arg(position.name).arg(seconds, 0, 'f', 2));
        if (hint.found)
            return;
        // Is there a plan the hint missed? A search with a large budget says.
        const Hint proof = thorough.hint(position.board, nullptr, &known);
        if (proof.found) {
            ++missed;
            late.append(QStringLiteral("%1 (none; a plan exists)").arg(position.name));
        } else if (proof.reason == QLatin1String("no solution within the limit")) {
            ++lost;
        } else {
            ++unknown;
            late.append(QStringLiteral("%1 (none; unknown)").arg(position.name));
        }
    }

    void print() const
    {
        const auto share = [this](int n) { return count ? 100.0 * n / count : 0.0; };
        std::printf("hint %s: %d positions; a hint under 1 s %.1f%%, under 4 s %.1f%%; none found %d "
                    "(a plan exists %d, none can exist %d, unknown %d); slowest %.2f s\n",
                    title, count, share(quick), share(inBudget), count - inBudget, missed, lost, unknown, slowest);
        std::printf("hint %s: 1 s or more, or none: %s\n", title,
                    late.isEmpty() ? "none" : qPrintable(late.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }

private:
    const char* title;
    int count = 0;
    int quick = 0;
    int inBudget = 0;
    int missed = 0;
    int lost = 0;
    int unknown = 0;
    double slowest = 0;
    QStringList late;
};

QList<DemoMove> shippedRun(int number)
{
    Demonstration demo;
    readDemonstration(QStringLiteral(KUBRIX_DATA_DIR "/demos/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0')),
                      demo);
    return demo.moves;
}

// The positions after each tap of the run (every `every`th), with the
// level's start first.
QList<Position> positionsAlong(const Board& level, const QList<DemoMove>& run, int every)
{
    QList<Position> positions { { startedLevel(level), QStringLiteral("level %1 start").arg(level.levelNumber) } };
    Board board = startedLevel(level);
    for (qsizetype k = 0; k < run.size() && board.state == BoardState::Playing; ++k) {
        while (board.state == BoardState::Playing && board.stepCounter < run[k].step)
            DemoPlayback().tickAndDraw(board);
        if (board.state != BoardState::Playing)
            break;
        DemoPlayback::tickAndDraw(board, run[k]);
        // After the last tap the board clears without a move.
        if (board.state == BoardState::Playing && (k + 1) % every == 0 && k + 1 < run.size())
            positions.append({ board, QStringLiteral("level %1 tap %2").arg(level.levelNumber).arg(k + 1) });
    }
    return positions;
}

// `position` with another block than `spared` taken one column sideways,
// as a player who went wrong would; none when no block can go.
std::optional<Position> wrongMoveOff(const Position& position, ObjectId spared, std::mt19937& random)
{
    const TapPlayer player(SearchLimits().pace);
    PlayPosition settled { position.board, position.board.stepCounter };
    player.settle(settled);
    QList<std::pair<ObjectId, int>> moves;
    for (int c = 0; c < settled.board.width; ++c) {
        for (ObjectId block : settled.board.column(c)) {
            if (block != spared && TapPlayer::isMovable(settled.board, block)) {
                moves.append({ block, -1 });
                moves.append({ block, 1 });
            }
        }
    }
    std::shuffle(moves.begin(), moves.end(), random);
    for (const auto& [block, direction] : moves) {
        PlayPosition moved = settled;
        if (player.pickUp(moved, block) && player.moveOne(moved, block, direction) && player.settle(moved)
            && moved.board.state == BoardState::Playing)
            return Position { moved.board, position.name + QStringLiteral(" wrong") };
    }
    return std::nullopt;
}

void benchHints(const QList<Board>& levels, int every)
{
    std::printf("hint: load average %s at the start\n", qPrintable(loadAverage()));
    HintTally starts("(a) from the start");
    HintTally onRun("(b) after a tap of the demonstration");
    HintTally offRun("(c) one wrong move off");
    SearchLimits large;
    large.maxSeconds = 60;
    large.maxNodes = 2000000;
    const LevelSolver thorough(large);
    const LevelSolver game(HintSearch::budget());
    double slowestBuild = 0;
    for (const Board& level : levels) {
        QElapsedTimer building;
        building.start();
        const QList<DemoMove> run = shippedRun(level.levelNumber);
        const KnownPlans known(level, { run });
        slowestBuild = std::max(slowestBuild, double(building.elapsed()) / 1000);
        std::mt19937 random(uint(level.levelNumber));
        const QList<Position> positions = positionsAlong(level, run, every);
        for (qsizetype k = 0; k < positions.size(); ++k) {
            const Position& position = positions[k];
            QElapsedTimer clock;
            clock.start();
            const Hint hint = game.hint(position.board, nullptr, &known);
            (k == 0 ? starts : onRun).add(position, hint, double(clock.elapsed()) / 1000, thorough, known);

            const std::optional<Position> wrong = wrongMoveOff(position, hint.block, random);
            if (!wrong)
                continue;
            clock.start();
            const Hint offHint = game.hint(wrong->board, nullptr, &known);
            offRun.add(*wrong, offHint, double(clock.elapsed()) / 1000, thorough, known);
        }
        std::fprintf(stderr, "level %d done\n", level.levelNumber);
    }
    starts.print();
    onRun.print();
    offRun.print();
    std::printf("hint: known plans built in %.3f s at most; peak memory %.0f MB; load average %s at the end\n",
                slowestBuild, peakMegabytes(), qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    bool solve = true;
    bool hints = true;
    int every = 1;
    for (int k = 1; k < argc; ++k) {
        const char* argument = argv[k];
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (k == 1 && std::strcmp(argument, "solve") == 0) {
            hints = false;
        } else if (k == 1 && std::strcmp(argument, "hint") == 0) {
            solve = false;
        } else if (std::strcmp(argument, "--every") == 0 && k + 1 < argc && std::atoi(argv[k + 1]) > 0) {
            every = std::atoi(argv[++k]);
        } else {
            std::fprintf(stderr, "bench_solver: unknown argument %s\n%s", argument, usage);
            return 2;
        }
    }
    const QList<Board> levels = builtInLevels();
    bool ok = true;
    if (solve)
        ok = benchSolve(levels);
    if (hints)
        benchHints(levels, every);
    return ok ? 0 : 1;
}
