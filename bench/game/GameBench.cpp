// One game for the whole program, as in the real one: its start-up is
// measured once, on the headless shell, up to the first title frame
// presented; the same game then plays level 1 frame by frame.

#include "bench/game/FrameCost.h"
#include "engine/Board.h"
#include "game/GameWidget.h"
#include "platform/Surface.h"
#include "settings/Settings.h"
#include "toolkit/Application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Ends the run once the first frame has been presented.
class FirstFrame : public FrameObserver {
public:
    void frameStarting(AppShell& shell, int frame) override
    {
        if (frame < 1)
            return;
        presented = Clock::now();
        shell.requestQuit();
    }

    Clock::time_point presented;
};

class Game {
public:
    static Game& shared()
    {
        static Game game;
        return game;
    }

    Application& app() { return *application; }
    GameWidget& widget() { return *game; }
    Surface& screen() { return backBuffer; }
    double startUpMilliseconds() const { return startUp; }

private:
    Game()
    {
        Display::selectHeadlessDrivers();
        const Clock::time_point start = Clock::now();
        AppConfig config;
        config.display.headless = true;
        config.pacedFrames = false;
        application = std::make_unique<Application>(config);
        Settings& settings = Settings::shared();
        settings.programFolder = QStringLiteral(KUBRIX_DATA_DIR "/");
        settings.firstTime = false;
        game = new GameWidget(0, 0, 240, 320);
        FirstFrame first;
        application->setFrameObserver(&first);
        application->exec();
        startUp = std::chrono::duration<double, std::milli>(first.presented - start).count();
        application->setFrameObserver(nullptr);
        // From here on frames are stepped by hand.
        application->openWithoutDisplay(backBuffer);
    }

    std::unique_ptr<Application> application;
    GameWidget* game { nullptr }; // the application's
    Surface backBuffer { 240, 320 };
    double startUp { 0 };
};

void startUpToFirstTitleFrame(benchmark::State& state)
{
    Game& game = Game::shared();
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
    Game& game = Game::shared();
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
    Game& game = Game::shared();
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
