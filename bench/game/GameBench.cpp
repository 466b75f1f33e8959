// One game for the whole program, as in the real one: its start-up is
// measured once, on the headless shell, up to the first title frame
// presented; the same game then plays level 1 frame by frame.

#include "bench/game/BenchGame.h"
#include "bench/game/FrameCost.h"
#include "engine/Board.h"

#include <benchmark/benchmark.h>

namespace {

void startUpToFirstTitleFrame(benchmark::State& state)
{
    BenchGame& game = BenchGame::shared();
    for (auto _ : state)
        state.SetIterationTime(game.startUpMilliseconds() / 1000);
}
BENCHMARK(startUpToFirstTitleFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Level 1 played much as a player would: blocks picked up and moved, three
// pairs matched and vanished, the level restarted every 250 frames before
// it is finished.
struct Tap {
    int frame;
    int col;
    int row;
};
constexpr Tap cycleTaps[] = {
    { 20, 3, 2 }, { 25, 2, 2 },                // blue to the left; it falls two rows
    { 50, 4, 2 }, { 55, 3, 2 },                // yellow onto yellow
    { 85, 4, 3 }, { 90, 3, 3 }, { 100, 2, 3 }, // blue onto blue
    { 135, 3, 4 }, { 140, 2, 4 },
    { 160, 4, 4 }, { 165, 3, 4 },              // purple onto purple
};
constexpr int cycleFrames = 250;
constexpr int measuredFrames = 1000;

void levelOneFrame(benchmark::State& state)
{
    BenchGame& game = BenchGame::shared();
    Application& app = game.app();
    GameWidget& widget = game.widget();
    FrameCost cost;
    int blocksLeft = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < measuredFrames; ++frame) {
            const int inCycle = frame % cycleFrames;
            if (inCycle == 0) {
                state.PauseTiming();
                widget.setScreen(GameScreen::PlayScreen);
                state.ResumeTiming();
            }
            for (const Tap& tap : cycleTaps) {
                if (tap.frame != inCycle)
                    continue;
                const QPoint at = widget.boardOrigin() + QPoint(tap.col * 20 + 10, tap.row * 20 + 10);
                app.postPointer(PointerAction::Down, at.x(), at.y());
                app.postPointer(PointerAction::Up, at.x(), at.y());
            }
            cost.measureFrame(app);
            if (inCycle == cycleFrames - 1)
                blocksLeft = widget.gameBoard()->blocksLeft;
        }
    }
    cost.report(state);
    state.counters["blocks_left"] = blocksLeft; // 2 when the moves all worked
}
BENCHMARK(levelOneFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void playScreenFullRepaint(benchmark::State& state)
{
    BenchGame& game = BenchGame::shared();
    GameWidget& widget = game.widget();
    widget.setScreen(GameScreen::PlayScreen);
    for (int k = 0; k < 20; ++k)
        game.app().frame();
    for (auto _ : state) {
        widget.update(Repaint::Forced);
        game.app().paintTopLevel();
    }
    benchmark::DoNotOptimize(game.screen().scanLine(0));
}
BENCHMARK(playScreenFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
