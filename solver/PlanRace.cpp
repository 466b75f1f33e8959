/*
 * Starts one searchPlan thread per entrant, all watching one `stop` flag. The first outcome with a
 * plan is kept under the lock and raises `stop`. The calling thread waits until every search has
 * ended.
 */
#include "solver/PlanRace.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

SearchOutcome raceForPlan(const PlayPosition& start, int fullLimit, const QList<SearchLimits>& entrants,
                          const std::atomic<bool>* cancelled, const KnownPlans* known)
{
    std::atomic<bool> stop { false };
    std::mutex lock;
    std::condition_variable finished;
    qsizetype running = entrants.size();
    SearchOutcome result;
    bool won = false;
    std::vector<std::thread> searches;
    for (const SearchLimits& limits : entrants) {
        // The threads use these locals by reference; they are all joined below, before the
        // function returns.
        searches.emplace_back([&] {
            SearchOutcome outcome = searchPlan(start, fullLimit, limits, &stop, known);
            const std::lock_guard<std::mutex> guard(lock);
            // Until a plan is found, each finishing search overwrites the result, so the last one
            // to end is returned.
            if (!won) {
                won = outcome.found;
                result = std::move(outcome);
            }
            stop = stop || won;
            --running;
            finished.notify_one();
        });
    }
    {
        // The searches look at one flag; the caller's is passed on to it.
        std::unique_lock<std::mutex> guard(lock);
        while (running > 0) {
            // The 10 ms timeout lets the caller's flag be checked even while no search ends.
            finished.wait_for(guard, std::chrono::milliseconds(10));
            if (cancelled && cancelled->load())
                stop = true;
        }
    }
    for (std::thread& search : searches)
        search.join();
    return result;
}
