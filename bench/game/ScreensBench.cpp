// The cost of the menu's screens and of the demonstrations: CPU per frame
// on the title screen (nothing moves), on the instructions (animated
// pictures, the pulsing demo button) and during a series of
// demonstrations; and the peak memory of a whole headless run of the
// program through five demonstrations.
//
// The demonstrations are recordings of our own (level 1 solved), so the
// figures do not depend on the shipped ones.

#include "bench/game/BenchGame.h"
#include "bench/game/FrameCost.h"
#include "tests/game/DemoFiles.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// Steps `frames` frames and reports the thread CPU time of each.
void measureFrames(benchmark::State& state, int frames)
{
    Application& app = BenchGame::shared().app();
    FrameCost cost;
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame)
            cost.measureFrame(app);
    }
    cost.report(state);
}

void titleScreenFrame(benchmark::State& state)
{
    BenchGame::shared().widget().setScreen(GameScreen::TitleScreen);
    BenchGame::shared().app().frame();
    measureFrames(state, 1000);
}
BENCHMARK(titleScreenFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

void instructionsScreenFrame(benchmark::State& state)
{
    BenchGame::shared().widget().setScreen(GameScreen::InstructionsScreen);
    BenchGame::shared().app().frame();
    measureFrames(state, 1000);
}
BENCHMARK(instructionsScreenFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// Three demonstrations of level 1 at 40 board steps a second: one lasts
// about 330 frames, so 1000 frames see the series move on three times.
void demonstrationSeriesFrame(benchmark::State& state)
{
    GameWidget& widget = BenchGame::shared().widget();
    static QTemporaryDir demos;
    for (int number = 1; number <= 3; ++number)
        writeDemo(demos.path(), number, 1, levelOneSolution);
    Settings& settings = Settings::shared();
    settings.demoFilePath = demos.path() + QStringLiteral("/Level_01.demo");
    settings.timeoutValue = 40;
    widget.setScreen(GameScreen::InstructionsScreen);
    widget.setScreen(GameScreen::DemoScreen);
    measureFrames(state, 1000);
    state.counters["demo_number"] = widget.currentLevelNumber();
}
BENCHMARK(demonstrationSeriesFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// The program itself, headless and unpaced, from start-up through five
// demonstrations (a board step a frame) to its end.
void peakMemoryOfFiveDemonstrations(benchmark::State& state)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/game");
    const QString built = QFileInfo(QStringLiteral(KUBRIX_EXECUTABLE)).path();
    QDir().mkpath(folder);
    for (const char* data : { "common", "themes", "sounds", "icons" })
        QFile::link(built + QLatin1Char('/') + QLatin1String(data), folder + QLatin1Char('/') + QLatin1String(data));
    for (int number = 1; number <= 5; ++number)
        writeDemo(folder + QStringLiteral("/demos"), number, 1, levelOneSolution);
    QFile::copy(QStringLiteral(KUBRIX_EXECUTABLE), folder + QStringLiteral("/kubrix"));
    QFile::setPermissions(folder + QStringLiteral("/kubrix"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(root.path() + QStringLiteral("/config/kubrix"));
    QFile ini(root.path() + QStringLiteral("/config/kubrix/kubrix.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[General]\nfirstTime=0\ntimeoutValue=50\n");
    ini.close();
    // The instructions, then the demo button; five demonstrations of about
    // 265 frames each, the run ending near the end of the fifth.
    QFile script(root.path() + QStringLiteral("/demos.txt"));
    script.open(QIODevice::WriteOnly);
    script.write("5 tap 150 207\n6 release 150 207\n15 tap 185 302\n16 release 185 302\n");
    script.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
    const QString stateFile = root.path() + QStringLiteral("/state.json");
    for (auto _ : state) {
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(folder + QStringLiteral("/kubrix"), { "--headless", "--fast", "--frames", "1330", "--input",
                                                        script.fileName(), "--state-out", stateFile });
        if (!game.waitForFinished(120000) || game.exitCode() != 0) {
            state.SkipWithError("the run failed");
            return;
        }
    }
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kilobytes
    QFile result(stateFile);
    result.open(QIODevice::ReadOnly);
    state.counters["last_demo"] = result.readAll().contains("\"levelNumber\": 5") ? 5 : 0;
}
BENCHMARK(peakMemoryOfFiveDemonstrations)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
