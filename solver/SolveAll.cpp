#include "solver/SolveAll.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

void solveAll(const QList<Board>& levels, const LevelSolver& solver, int jobs,
              const std::function<void(qsizetype, const SolverResult&)>& report)
{
    std::vector<std::optional<SolverResult>> results(size_t(levels.size()));
    std::mutex lock;
    std::condition_variable done;
    // Handed out from the last level to the first: the later levels of a
    // set are mostly the harder ones, and starting them first keeps one
    // long search from running alone at the end.
    std::atomic<qsizetype> next { levels.size() - 1 };
    const auto work = [&] {
        for (qsizetype i = next--; i >= 0; i = next--) {
            SolverResult result = solver.solve(levels[i]);
            const std::lock_guard<std::mutex> guard(lock);
            results[size_t(i)] = std::move(result);
            done.notify_one();
        }
    };
    std::vector<std::thread> workers;
    const int count = std::clamp(jobs, 1, int(std::max<qsizetype>(levels.size(), 1)));
    for (int j = 0; j < count; ++j)
        workers.emplace_back(work);
    for (qsizetype i = 0; i < levels.size(); ++i) {
        std::unique_lock<std::mutex> guard(lock);
        done.wait(guard, [&] { return results[size_t(i)].has_value(); });
        const SolverResult result = *results[size_t(i)];
        guard.unlock();
        report(i, result);
    }
    for (std::thread& worker : workers)
        worker.join();
}
