// The level editor's frames while the verdict under its board searches on
// a thread of its own. Each frame is paced as the real frame loop paces it
// (one every 20 ms) and moves the cursor, so each one repaints the editor;
// the wall-clock time of its work is what the player would wait for. The
// search runs on level 50, the built-in level the solver takes longest
// over, beside a level whose verdict is in long before (the frames alone).

#include "bench/game/BenchGame.h"
#include "editor/EditorScreen.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int hardestLevel = 50;
constexpr auto framePeriod = std::chrono::milliseconds(20);
constexpr int measuredFrames = 500; // ten seconds

void editorFrames(benchmark::State& state, int levelNumber, bool whileSearching)
{
    Application& app = BenchGame::shared().app();
    GameWidget& widget = BenchGame::shared().widget();
    std::vector<double> frameMicroseconds;
    int searchingFrames = 0;
    for (auto _ : state) {
        widget.openEditor(QString(), levelNumber - 1);
        const EditorScreen& editor = widget.editorScreen();
        // The search starts once the level has been quiet; the frames alone
        // are measured once their level's verdict is in.
        for (int k = 0; k < 50 || (!whileSearching && editor.verdict().answer() == LevelVerdict::Answer::Searching);
             ++k) {
            app.frame();
            QThread::msleep(20);
        }
        Clock::time_point next = Clock::now();
        for (int frame = 0; frame < measuredFrames; ++frame) {
            std::this_thread::sleep_until(next);
            next += framePeriod;
            app.postKey(int(frame % 2 == 0 ? HardwareKey::Right : HardwareKey::Left), true);
            app.postKey(int(frame % 2 == 0 ? HardwareKey::Right : HardwareKey::Left), false);
            const Clock::time_point start = Clock::now();
            app.frame();
            frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            searchingFrames += editor.verdict().answer() == LevelVerdict::Answer::Searching ? 1 : 0;
        }
        state.counters["answer_at_end"] = double(editor.verdict().answer());
    }
    std::sort(frameMicroseconds.begin(), frameMicroseconds.end());
    const double total = std::accumulate(frameMicroseconds.begin(), frameMicroseconds.end(), 0.0);
    state.counters["frames"] = double(frameMicroseconds.size());
    state.counters["searching_frames"] = searchingFrames;
    state.counters["wall_avg_us"] = total / double(frameMicroseconds.size());
    state.counters["wall_p99_us"] = frameMicroseconds[frameMicroseconds.size() * 99 / 100];
    state.counters["wall_worst_us"] = frameMicroseconds.back();
    state.counters["over_20ms"] = double(
        std::count_if(frameMicroseconds.begin(), frameMicroseconds.end(), [](double us) { return us > 20000; }));
}

void editorFramesWhileTheVerdictSearchesLevel50(benchmark::State& state)
{
    editorFrames(state, hardestLevel, true);
}
BENCHMARK(editorFramesWhileTheVerdictSearchesLevel50)->Iterations(1)->Unit(benchmark::kMillisecond);

void editorFramesWithTheVerdictIn(benchmark::State& state)
{
    editorFrames(state, 1, false);
}
BENCHMARK(editorFramesWithTheVerdictIn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
