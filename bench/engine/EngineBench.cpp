// How fast the engine steps and searches: the solver and kubrix-levels step
// boards by the thousand, so these are the figures that matter.

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the heap allocations of the program, to show that stepping makes none.
static std::atomic<long> allocations { 0 };

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    std::abort();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// 11x11 and busy: five elevators lift stacks of two blocks five rows and
// back, eight blocks fall from the top; no two blocks of a colour ever
// touch, so nothing vanishes.
const QStringList busyLevel {
    "1",
    "001-11-11-999",
    "W.P.A.P.A.W",
    "W.H.E.H.E.W",
    "W.........W",
    "W.........W",
    "W.........W",
    "W.........W",
    "W.........W",
    "WY.G.Y.G.YW",
    "WR.B.R.B.RW",
    "WM0104.M0304.M0504.M0704.M0904W",
    "WWWWWWWWWWW",
};

// One elevator cycle: up 50 steps, rest 16, down 50, rest 16.
constexpr int cycleSteps = 132;

Board busyBoard()
{
    Board board;
    board.timeLimitSetting = [] { return false; };
    if (!loadBuiltInLevel(board, busyLevel, 1))
        std::abort();
    board.setState(BoardState::Playing);
    while (board.state == BoardState::Intro)
        board.step();
    return board;
}

void stepBusyBoard(benchmark::State& state)
{
    const Board start = busyBoard();
    Board board = start;
    int steps = 0;
    long stepAllocations = 0;
    for (auto _ : state) {
        const long before = allocations;
        benchmark::DoNotOptimize(board.step());
        stepAllocations += allocations - before;
        board.markDrawn();
        if (++steps == cycleSteps) {
            board = start;  // a copy costs little against 132 steps
            steps = 0;
        }
    }
    state.counters["allocations"] = benchmark::Counter(double(stepAllocations), benchmark::Counter::kAvgIterations);
    if (board.vanishCountdown != 0 || board.blocksLeft != 18)
        state.SkipWithError("the busy level is not what it should be");
}
BENCHMARK(stepBusyBoard);

void findMatchesOnBusyBoard(benchmark::State& state)
{
    Board board = busyBoard();
    for (int i = 0; i < 30; ++i)
        board.step();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.findMatches());
}
BENCHMARK(findMatchesOnBusyBoard);

void copyBusyBoard(benchmark::State& state)
{
    const Board board = busyBoard();
    for (auto _ : state) {
        Board copy = board;
        benchmark::DoNotOptimize(&copy.object(0));
    }
}
BENCHMARK(copyBusyBoard);

// Every shipped demonstration played to its end, as the game plays them.
void replayDemonstrations(benchmark::State& state, QList<Demonstration> demos)
{
    for (auto _ : state) {
        for (const Demonstration& demo : demos) {
            Board board;
            if (!loadBuiltInLevel(board, builtInLevelSet(), demo.levelNumber))
                continue;
            board.setState(BoardState::Playing);
            DemoPlayback playback(demo.moves);
            for (int tick = 0; tick < 100000 && board.state != BoardState::Over; ++tick)
                playback.tickAndDraw(board);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QList<Demonstration> demos;
    const QDir folder(QStringLiteral(KUBRIX_DATA_DIR "/demos"));
    for (const QString& name : folder.entryList({ QStringLiteral("Level_*.demo") }, QDir::Files, QDir::Name)) {
        Demonstration demo;
        if (readDemonstration(folder.filePath(name), demo))
            demos.append(demo);
    }
    if (!demos.isEmpty())
        benchmark::RegisterBenchmark("replayDemonstrations", replayDemonstrations, demos)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
