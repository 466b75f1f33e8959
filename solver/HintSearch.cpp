#include "solver/HintSearch.h"

#include <utility>

namespace {

// What the search may overrun its budget by, at most, before it is called
// off from outside: a position expanded, the plan played once more.
constexpr double overrunSeconds = 0.25;

double secondsSince(std::chrono::steady_clock::time_point time)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - time).count();
}

} // namespace

HintSearch::HintSearch(const SearchLimits& limits)
    : limits(limits)
{
}

HintSearch::~HintSearch()
{
    cancel();
}

SearchLimits HintSearch::budget()
{
    // Two searches race: each keeps what makes about 20 MB, so a hint
    // adds less than 50 MB to the game however fast the machine.
    SearchLimits limits;
    limits.maxSeconds = 4;
    limits.maxPositions = 250000;
    limits.keptBoards = 512;
    return limits;
}

void HintSearch::start(const Board& board, LevelRuns runs)
{
    cancel();
    Board copy = board;
    copy.soundCue = {};
    // The game's setting is read here, on the game's thread, not by the search.
    const bool limitsOn = !board.timeLimitSetting || board.timeLimitSetting();
    copy.timeLimitSetting = [limitsOn] { return limitsOn; };
    cancelled = false;
    done = false;
    running = true;
    began = std::chrono::steady_clock::now();
    worker = std::thread([this, copy = std::move(copy), runs = std::move(runs)] {
        const KnownPlans known = runs.runs.isEmpty() ? KnownPlans() : KnownPlans(runs.level, runs.runs);
        SearchLimits left = limits;
        left.maxSeconds -= secondsSince(began);
        result = LevelSolver(left).hint(copy, &cancelled, &known);
        done.store(true, std::memory_order_release);
    });
}

std::optional<Hint> HintSearch::take()
{
    if (!running)
        return std::nullopt;
    if (!done.load(std::memory_order_acquire)) {
        if (secondsSince(began) < limits.maxSeconds + overrunSeconds)
            return std::nullopt;
        cancel();
        Hint late;
        late.reason = QStringLiteral("search budget spent");
        return late;
    }
    worker.join();
    running = false;
    return result;
}

void HintSearch::cancel()
{
    if (!running)
        return;
    cancelled = true;
    worker.join();
    running = false;
}
