// The window stays where it was, under a window manager in Xvfb: after
// leaving full screen, again and again, and after a second start brings it
// to the front. Window managers put their frame round the window, and a
// move made while the frame is still coming back lands the window a frame's
// width off.

#include "tests/app/KubrixRun.h"
#include "tests/app/WindowDriver.h"

#include <QRect>

#include <optional>

namespace {

class WindowPlace : public KubrixRun {
protected:
    void SetUp() override
    {
        KubrixRun::SetUp();
        display.emplace(path(QStringLiteral("display")));
        if (display->name().isEmpty())
            GTEST_SKIP() << "Xvfb could not be started (install it with scripts/install-deps)";
        runOnDisplay(environment, *display);
        ASSERT_TRUE(display->answers(environment)) << "Xvfb started but does not answer";
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            GTEST_SKIP() << "no window manager to test under (install openbox with scripts/install-deps)";
        windowManager.setProcessEnvironment(environment);
        windowManager.start(openbox, { "--sm-disable" });
        ASSERT_TRUE(windowManager.waitForStarted());
        driver.emplace(environment, 2);
        ASSERT_TRUE(driver->available()) << "xdotool is missing (install it with scripts/install-deps)";
    }

    void TearDown() override
    {
        for (QProcess* process : { &game, &windowManager }) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    std::optional<VirtualDisplay> display;
    std::optional<WindowDriver> driver;
    QProcess windowManager;
    QProcess game;
};

TEST_F(WindowPlace, FullScreenRoundTripsAndASecondStartLeaveTheWindowWhereItWas)
{
    start(game, QStringLiteral(KUBRIX_EXECUTABLE), { "--scale", "2" });
    ASSERT_TRUE(eventually([&] { return driver->findWindow() || game.state() != QProcess::Running; }, 60000))
        << "no window named Kubrix";
    // Where the window manager placed it, once it has settled.
    QRect placed;
    ASSERT_TRUE(eventually(
        [&] {
            const std::optional<QRect> now = driver->geometry();
            const bool settled = now && *now == placed && now->width() == 480;
            placed = now.value_or(QRect());
            return settled;
        },
        20000));
    ASSERT_TRUE(driver->focus());

    for (int trip = 1; trip <= 5; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_TRUE(driver->key(QStringLiteral("F11")));
        ASSERT_TRUE(eventually([&] { return driver->geometry().value_or(QRect()).width() == 1280; }, 10000))
            << "full screen";
        ASSERT_TRUE(driver->key(QStringLiteral("F11")));
        ASSERT_TRUE(eventually([&] { return driver->geometry().value_or(QRect()).width() == 480; }, 10000))
            << "windowed again";
        // Give a late correction its time, then look.
        QThread::msleep(500);
        EXPECT_EQ(driver->geometry().value_or(QRect()), placed);
    }

    QProcess second;
    start(second, QStringLiteral(KUBRIX_EXECUTABLE), { "--scale", "2" });
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0) << "the second start only brings the first forward";
    QThread::msleep(1000);
    EXPECT_EQ(driver->geometry().value_or(QRect()), placed);
}

} // namespace
