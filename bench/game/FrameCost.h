#pragma once

// The thread CPU time of single frames, which the wall clock would blur with
// whatever else the machine is doing.

#include "toolkit/Application.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

class FrameCost {
public:
    // Steps one frame of `app` and keeps its cost.
    void measureFrame(Application& app)
    {
        const double before = threadCpuMicroseconds();
        app.frame();
        const double spent = threadCpuMicroseconds() - before;
        total += spent;
        worst = std::max(worst, spent);
        ++frames;
    }

    // Average and worst, in microseconds.
    void report(benchmark::State& state) const
    {
        state.counters["cpu_avg_us"] = frames > 0 ? total / double(frames) : 0;
        state.counters["cpu_worst_us"] = worst;
    }

private:
    static double threadCpuMicroseconds()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }

    double total { 0 };
    double worst { 0 };
    long frames { 0 };
};
