// The solver on the built-in set: every level solved with all cores (total
// time on the clock, the slowest level, peak memory), then a hint from the
// start of each level, one after the other as the game asks for them, with
// the game's budget.
//   bench_solver [solve|hint]   both by default; --help tells so

#include "solver/HintSearch.h"
#include "solver/LevelSolver.h"
#include "solver/SolveAll.h"

#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const usage = "usage: bench_solver [solve|hint]\n"
                          "  solve  every built-in level solved with all cores\n"
                          "  hint   a hint from the start of each built-in level, one after the other\n"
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

void benchHints(const QList<Board>& levels)
{
    int quick = 0;
    int found = 0;
    double slowest = 0;
    int slowestLevel = 0;
    QStringList late;
    for (const Board& level : levels) {
        QElapsedTimer clock;
        clock.start();
        const Hint hint = LevelSolver(HintSearch::budget()).hint(startedLevel(level));
        const double seconds = double(clock.elapsed()) / 1000;
        found += hint.found ? 1 : 0;
        quick += hint.found && seconds < 1 ? 1 : 0;
        if (!hint.found || seconds >= 1)
            late.append(QStringLiteral("%1 (%2)").arg(level.levelNumber).arg(hint.found ? QString::number(seconds, 'f', 2) : QStringLiteral("none")));
        if (seconds > slowest) {
            slowest = seconds;
            slowestLevel = level.levelNumber;
        }
    }
    std::printf("hint: %d of %lld found, %d of them in under 1 s; slowest level %d (%.2f s on the clock)\n", found,
                qlonglong(levels.size()), quick, slowestLevel, slowest);
    std::printf("hint: 1 s or more: %s\n", late.isEmpty() ? "none" : qPrintable(late.join(QStringLiteral(", "))));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* only = argc > 1 ? argv[1] : "";
    if (std::strcmp(only, "-h") == 0 || std::strcmp(only, "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    for (int k = 1; k < argc; ++k) {
        const bool known = k == 1 && (std::strcmp(argv[k], "solve") == 0 || std::strcmp(argv[k], "hint") == 0);
        if (!known) {
            std::fprintf(stderr, "bench_solver: unknown argument %s\n%s", argv[k], usage);
            return 2;
        }
    }
    const QList<Board> levels = builtInLevels();
    bool ok = true;
    if (std::strcmp(only, "hint") != 0)
        ok = benchSolve(levels);
    if (std::strcmp(only, "solve") != 0)
        benchHints(levels);
    return ok ? 0 : 1;
}
