#pragma once

// The game in a real window on an X server of our own, clicked and typed
// into with xdotool and followed through the states it traces.

#include "tests/app/KubrixRun.h"
#include "tests/app/WindowDriver.h"

#include <optional>

class WindowRun : public KubrixRun {
protected:
    void SetUp() override
    {
        KubrixRun::SetUp();
        display.emplace(path(QStringLiteral("display")));
        if (display->name().isEmpty())
            GTEST_SKIP() << "Xvfb could not be started (install it with scripts/install-deps)";
        runOnDisplay(environment, *display);
        ASSERT_TRUE(display->answers(environment)) << "Xvfb started but does not answer";
        driver.emplace(environment, 2);
        ASSERT_TRUE(driver->available()) << "xdotool is missing (install it with scripts/install-deps)";
    }

    void TearDown() override
    {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    }

    bool running() const { return game.state() == QProcess::Running; }

    // Waits for the state traced into path("trace") to show what is asked.
    bool waitFor(const char* what, const std::function<bool(const QJsonObject&)>& shows)
    {
        const Trace trace(path(QStringLiteral("trace")));
        QJsonObject state;
        const bool seen = eventually(
            [&] {
                state = trace.state(trace.latest());
                return (!state.isEmpty() && shows(state)) || !running();
            },
            90000);
        EXPECT_TRUE(seen && shows(state)) << what << ": " << QJsonDocument(state).toJson().data()
                                          << game.readAllStandardError().data();
        return seen && shows(state);
    }

    std::optional<VirtualDisplay> display;
    std::optional<WindowDriver> driver;
    QProcess game;
};
