#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "platform/Surface.h"
#include "toolkit/Application.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const QString dataFolder = QStringLiteral(KUBRIX_DATA_DIR "/");

// Modal loops present through this hook instead of the display.
class SteppedApplication : public Application {
public:
    void presentAndWait() override { onPresent(); }
    std::function<void()> onPresent;
};

void dealBlockPictures(benchmark::State& state)
{
    Theme theme(dataFolder);
    theme.loadGraphicSet(QStringLiteral("Default"));
    for (auto _ : state)
        theme.shuffleBlockImages();
}
BENCHMARK(dealBlockPictures);

void loadGraphicSet(benchmark::State& state)
{
    Theme theme(dataFolder);
    for (auto _ : state)
        benchmark::DoNotOptimize(theme.loadGraphicSet(QStringLiteral("Default")));
}
BENCHMARK(loadGraphicSet)->Unit(benchmark::kMillisecond);

// One frame of the celebration's modal loop: the timer tick, the captured
// background drawn back, the translucent dialog, 114 streaks and the message.
void celebrationFrame(benchmark::State& state)
{
    Surface backBuffer(240, 320);
    SteppedApplication app;
    app.openWithoutDisplay(backBuffer);
    Theme theme(dataFolder);
    theme.loadCommonImages();
    CelebrationDialog dialog(QStringLiteral("Kubrix"), QStringLiteral("Game"), 10, 40, 220, 130, TitleBar::Shown);
    bool more = true;
    app.onPresent = [&] {
        more = state.KeepRunning();
        if (!more)
            dialog.done(0);
    };
    while (more)
        dialog.showMessage(QStringLiteral("* Level 12 completed *"), Backdrop::Captured);
}
BENCHMARK(celebrationFrame)->Unit(benchmark::kMicrosecond);

} // namespace
