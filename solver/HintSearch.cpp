#include "solver/HintSearch.h"

HintSearch::HintSearch(const SearchLimits& limits)
    : solver(limits)
{
}

HintSearch::~HintSearch()
{
    cancel();
}

SearchLimits HintSearch::budget()
{
    SearchLimits limits;
    limits.maxSeconds = 4;
    return limits;
}

void HintSearch::start(const Board& board)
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
    worker = std::thread([this, copy = std::move(copy)] {
        result = solver.hint(copy, &cancelled);
        done.store(true, std::memory_order_release);
    });
}

std::optional<Hint> HintSearch::take()
{
    if (!running || !done.load(std::memory_order_acquire))
        return std::nullopt;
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
