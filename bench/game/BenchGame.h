#pragma once

// One game for a whole benchmark program, as in the real one: made on the
// headless shell and run up to its first title frame presented (its
// start-up, measured once), then stepped frame by frame by hand on a back
// buffer of its own.

#include "game/GameWidget.h"
#include "settings/Settings.h"
#include "platform/Display.h"
#include "platform/Surface.h"
#include "toolkit/Application.h"

#include <chrono>
#include <memory>

class BenchGame {
public:
    static BenchGame& shared()
    {
        static BenchGame game;
        return game;
    }

    Application& app() { return *application; }
    GameWidget& widget() { return *game; }
    Surface& screen() { return backBuffer; }
    double startUpMilliseconds() const { return startUp; }

private:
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

    BenchGame()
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
        application->openWithoutDisplay(backBuffer);
    }

    std::unique_ptr<Application> application;
    GameWidget* game { nullptr }; // the application's
    Surface backBuffer { 240, 320 };
    double startUp { 0 };
};
