// The frame loop on SDL's dummy driver: how evenly it paces 500 frames at
// 50 per second (mean interval against 20 ms) and what a frame costs in CPU
// time, both threads counted, for an idle screen and for one redrawn whole
// every frame.

#include "platform/AppShell.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr int frameCount = 500;

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class TimedShell : public AppShell, public FrameObserver {
public:
    TimedShell(bool paced, bool redrawEveryFrame) : AppShell(config(paced)), redraw(redrawEveryFrame)
    {
        starts.reserve(frameCount);
        setFrameObserver(this);
    }

    int processNextFrame(Surface& backBuffer) override
    {
        starts.push_back(std::chrono::steady_clock::now());
        if (redraw || starts.size() == 1)
            backBuffer.fill(rgb(0, 0, int(starts.size() % 256)));
        return 0;
    }

    void frameStarting(AppShell& shell, int frame) override
    {
        if (frame >= frameCount)
            shell.requestQuit();
    }

    // Mean and longest gap between the starts of consecutive frames, in ms.
    double meanInterval() const
    {
        return std::chrono::duration<double, std::milli>(starts.back() - starts.front()).count()
            / double(starts.size() - 1);
    }
    double longestInterval() const
    {
        double longest = 0;
        for (std::size_t k = 1; k < starts.size(); ++k)
            longest = std::max(longest, std::chrono::duration<double, std::milli>(starts[k] - starts[k - 1]).count());
        return longest;
    }

private:
    static AppConfig config(bool paced)
    {
        AppConfig c;
        c.display.headless = true;
        c.pacedFrames = paced;
        return c;
    }

    bool redraw;
    std::vector<std::chrono::steady_clock::time_point> starts;
};

void runFrames(benchmark::State& state, bool paced)
{
    const bool redraw = state.range(0) != 0;
    for (auto _ : state) {
        TimedShell shell(paced, redraw);
        const double cpuBefore = processCpuSeconds();
        shell.run();
        const double cpu = processCpuSeconds() - cpuBefore;
        state.counters["cpu_us_per_frame"] = cpu * 1e6 / frameCount;
        if (paced) {
            state.counters["mean_interval_ms"] = shell.meanInterval();
            state.counters["interval_error_pct"] = (shell.meanInterval() - 20.0) / 20.0 * 100.0;
            state.counters["longest_interval_ms"] = shell.longestInterval();
        }
    }
}

// Paced at 50 frames per second: arg 0 an idle screen, 1 redrawn every frame.
void BM_PacedFrames(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_PacedFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames back to back (a --fast headless run): what the loop itself costs.
void BM_UnpacedFrames(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_UnpacedFrames)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
