/*
 * Tests the application shell's run cycle: a headless run calls initInstance, then createSurfaces,
 * then processNextFrame once per frame, and finally exitInstance. RecordingShell logs each
 * override it receives under a mutex, so entries from the frame thread and the window thread land
 * in one ordered log. CallbackObserver hooks frameStarting to act just before a frame, for example
 * quitting at a limit or injecting input. Other tests push SDL events or send signals to check
 * close commands, termination grace, error text, single-instance start-up and video driver choice.
 * DisplayFlipTest drives a Display directly to check when a flip presents.
 */
#include "platform/AppShell.h"
#include "base/WholeFile.h"
#include "platform/SystemMessageBox.h"
#include "tests/platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <SDL.h>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Every test starts from this headless configuration with pacedFrames off, and tests that need
// other settings change their own copy.
AppConfig headlessConfig()
{
    AppConfig config;
    config.display.headless = true;
    config.pacedFrames = false;
    return config;
}

// A shell that writes down every call it gets, from either thread.
class RecordingShell : public AppShell {
public:
    using AppShell::AppShell;

    // The comma operator records the call first and then yields initResult, so a test can make
    // start-up fail by setting that field.
    int initInstance() override { return record("initInstance"), initResult; }
    int exitInstance() override { return record("exitInstance"), 0; }
    int createSurfaces(Display&) override { return record("createSurfaces"), createResult; }
    int processNextFrame(Surface&) override
    {
        // The frame is logged before onFrame runs, so its entry is present even when onFrame
        // blocks or ends the run.
        record("frame " + std::to_string(frameNumber()));
        // With no onFrame set, every frame returns 0 and the run continues.
        return onFrame ? onFrame(frameNumber()) : 0;
    }
    int keyDown(int key, const KeyList&) override { return record("keyDown " + std::to_string(key)), 0; }
    int keyUp(int key, const KeyList&) override { return record("keyUp " + std::to_string(key)), 0; }
    int stylusDown(int x, int y) override { return record("stylusDown " + point(x, y)), 0; }
    int stylusUp(int x, int y) override { return record("stylusUp " + point(x, y)), 0; }
    int stylusMove(int x, int y) override { return record("stylusMove " + point(x, y)), 0; }

    // Guarded because input callbacks and frames can append from different threads at the same
    // time.
    void record(const std::string& entry)
    {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    // Returns a copy made under the lock, so a caller can walk it while the other thread keeps
    // recording.
    Log log() const
    {
        std::lock_guard lock(mutex);
        return entries;
    }
    bool logged(const std::string& entry) const
    {
        const Log all = log();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }

    // Decides each frame's result; a negative value ends the run, as one of the tests below shows.
    std::function<int(int frame)> onFrame;
    int initResult { 0 };
    int createResult { 0 };

private:
    // Formats a point as "x,y", so stylusDown(5, 6) is logged as "stylusDown 5,6".
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    mutable std::mutex mutex;
    Log entries;
};

// Adapts a lambda to FrameObserver; frameStarting receives the shell and the number of the frame
// about to run.
class CallbackObserver : public FrameObserver {
public:
    explicit CallbackObserver(std::function<void(AppShell&, int)> callback) : callback(std::move(callback)) { }
    void frameStarting(AppShell& shell, int frame) override { callback(shell, frame); }

private:
    std::function<void(AppShell&, int)> callback;
};

// Quits before frame `limit`, as a --frames run does.
CallbackObserver quitAt(int limit)
{
    // With limit 3, frames 0, 1 and 2 pass untouched, and quit is requested as frame 3 starts, so
    // frame 3 never runs.
    return CallbackObserver([limit](AppShell& shell, int frame) {
        if (frame >= limit)
            shell.requestQuit();
    });
}

// Waits (briefly) for something the other thread does.
bool eventually(const std::function<bool()>& condition)
{
    // 500 tries 10 ms apart give the other thread about five seconds before the wait gives up.
    for (int k = 0; k < 500; ++k) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(AppShell, StartsRunsFramesAndShutsDownInOrder)
{
    RecordingShell shell(headlessConfig());
    CallbackObserver observer = quitAt(3);
    shell.setFrameObserver(&observer);
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.log(), (Log { "initInstance", "createSurfaces", "frame 0", "frame 1", "frame 2", "exitInstance" }));
    // The back buffer is expected to be 240 by 320.
    EXPECT_EQ(shell.backBuffer().width(), 240);
    EXPECT_EQ(shell.backBuffer().height(), 320);
    EXPECT_TRUE(shell.errorText().isEmpty());
}

TEST(AppShell, InputFromTheObserverReachesTheFrameItIsFor)
{
    RecordingShell shell(headlessConfig());
    CallbackObserver observer([](AppShell& s, int frame) {
        // Input given while frame 2 is starting must be logged before "frame 2", not after it.
        if (frame == 2) {
            s.keyDown(s.keyList().a, s.keyList());
            s.stylusDown(5, 6);
        }
        if (frame == 3)
            s.requestQuit();
    });
    shell.setFrameObserver(&observer);
    shell.run();
    EXPECT_EQ(shell.log(), (Log { "initInstance", "createSurfaces", "frame 0", "frame 1", "keyDown 193",
                                  "stylusDown 5,6", "frame 2", "exitInstance" }));
}

// Inside frame 1, onFrame spins its own loop calling presentFrame, as a modal dialog would.
TEST(AppShell, AModalLoopPresentsFramesLikeTheFrameLoopAndEndsOnQuit)
{
    RecordingShell shell(headlessConfig());
    std::vector<int> observed;
    CallbackObserver observer([&](AppShell& s, int frame) {
        observed.push_back(frame);
        if (frame >= 6)
            s.requestQuit();
    });
    shell.setFrameObserver(&observer);
    int modalPasses = 0;
    // Each presentFrame reaches the observer with the next frame number, 2 through 6. At 6 quit is
    // requested, which makes five passes, and run ends without calling processNextFrame again.
    shell.onFrame = [&](int frame) {
        if (frame == 1) {
            while (!shell.quitRequested()) {
                ++modalPasses;
                shell.presentFrame();
            }
        }
        return 0;
    };
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(modalPasses, 5);
    EXPECT_EQ(observed, (std::vector { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(shell.log(), (Log { "initInstance", "createSurfaces", "frame 0", "frame 1", "exitInstance" }));
}

// A result of -1 at frame 2 ends the run after that frame. run still returns 0 and leaves no error
// text.
TEST(AppShell, ANegativeFrameResultEndsTheRunWithoutAMessage)
{
    RecordingShell shell(headlessConfig());
    shell.onFrame = [](int frame) { return frame == 2 ? -1 : 0; };
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.log(), (Log { "initInstance", "createSurfaces", "frame 0", "frame 1", "frame 2", "exitInstance" }));
    EXPECT_TRUE(shell.errorText().isEmpty());
}

// When either start-up step returns -7, run returns -7 and exitInstance still follows. An
// initInstance failure skips createSurfaces.
TEST(AppShell, AFailedStartUpStepShutsDownAndShowsTheRecordedError)
{
    struct Case {
        bool initFails;
        Log log;
    };
    const Case cases[] = {
        { true, { "initInstance", "exitInstance" } },
        { false, { "initInstance", "createSurfaces", "exitInstance" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initFails ? "initInstance fails" : "createSurfaces fails");
        RecordingShell shell(headlessConfig());
        (c.initFails ? shell.initResult : shell.createResult) = -7;
        // The error is recorded before run, and the failure path shows it with its code in
        // hexadecimal.
        shell.setError(QStringLiteral("Could not load the pictures."), 0x1234);
        testing::internal::CaptureStderr();
        EXPECT_EQ(shell.run(), -7);
        // Headless, the box titled "Error" falls back to standard error.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not load the pictures.\nError code=0x1234.\n");
        EXPECT_EQ(shell.log(), c.log);
    }
}

TEST(AppShell, ErrorTextsCarryTheCodeInLowerCaseHex)
{
    RecordingShell shell(headlessConfig());
    EXPECT_TRUE(shell.setError(QStringLiteral("Could not open display."), AppShell::generalFailure));
    EXPECT_EQ(shell.errorText(), QStringLiteral("Could not open display.\nError code=0x80004005."));
    // A code of 0 leaves out the code line entirely.
    EXPECT_TRUE(shell.setError(QStringLiteral("Plain."), 0));
    EXPECT_EQ(shell.errorText(), QStringLiteral("Plain."));
    EXPECT_TRUE(shell.setError(QStringLiteral("Odd."), 0xC8660120u));
    EXPECT_EQ(shell.errorText(), QStringLiteral("Odd.\nError code=0xc8660120."));
    // An empty text is rejected, and a fixed message takes its place.
    EXPECT_FALSE(shell.setError(QString(), 5));
    EXPECT_EQ(shell.errorText(), QStringLiteral("Invalid error code description."));
}

TEST(AppShell, AnInvalidConfigurationFailsBeforeAnyWindow)
{
    AppConfig config = headlessConfig();
    // A frame rate of 0 is refused before initInstance, so nothing is logged and run returns
    // generalFailure.
    config.frameRate = 0;
    RecordingShell shell(config);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shell.run(), int(AppShell::generalFailure));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kubrix: Invalid configuration.\n");
    EXPECT_TRUE(shell.log().empty());
}

// Builds one of three close commands: 0 quits, 1 closes the window, and any other value presses
// Ctrl+Q.
SDL_Event closeEvent(int which)
{
    SDL_Event event {};
    switch (which) {
    case 0:
        event.type = SDL_QUIT; // also what SIGINT and SIGTERM become
        break;
    case 1:
        event.type = SDL_WINDOWEVENT; // the window's close button
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    default:
        event.type = SDL_KEYDOWN; // Ctrl+Q
        event.key.keysym.sym = SDLK_q;
        event.key.keysym.mod = KMOD_LCTRL;
        break;
    }
    return event;
}

TEST(AppShell, TheCloseCommandLetsTheCurrentFrameFinish)
{
    // The loop repeats the same check for each of the three close commands.
    for (int which = 0; which < 3; ++which) {
        RecordingShell shell(headlessConfig());
        shell.onFrame = [&](int frame) {
            if (frame == 3) {
                SDL_Event event = closeEvent(which);
                SDL_PushEvent(&event);
                // The window thread takes the command while this frame is
                // still at work.
                EXPECT_TRUE(eventually([&] { return shell.quitRequested(); })) << which;
                shell.record("frame 3 done");
            }
            return 0;
        };
        EXPECT_EQ(shell.run(), 0);
        const Log log = shell.log();
        ASSERT_GE(log.size(), 3u);
        // The last three entries show that frame 3 completed and no frame 4 started before
        // exitInstance.
        EXPECT_EQ(Log(log.end() - 3, log.end()), (Log { "frame 3", "frame 3 done", "exitInstance" })) << which;
    }
}

// A shell that answers SIGTERM and SIGINT as the application does: its own
// way out, taken on the frame thread at the next frame.
class ClosingShell : public RecordingShell {
public:
    using RecordingShell::RecordingShell;

    // Only sets a flag; acting on it is left to the next processNextFrame.
    void closeRequested() override
    {
        record("closeRequested");
        closing = true;
    }
    int processNextFrame(Surface& surface) override
    {
        // Once closing is set, the frame ends the run itself with requestQuit instead of running
        // the ordinary frame.
        if (closing) {
            record("leaving by Quit");
            requestQuit();
            return 0;
        }
        return RecordingShell::processNextFrame(surface);
    }

    // Atomic because the close request and the frame that reads it need not run on the same
    // thread.
    std::atomic<bool> closing { false };
};

TEST(AppShell, TerminationSignalsTakeTheApplicationsWayOut)
{
    // Each signal is sent to this process during frame 2. The shell must turn it into exactly one
    // closeRequested and end through the application's own quit.
    for (const int signal : { SIGTERM, SIGINT }) {
        SCOPED_TRACE(signal);
        ClosingShell shell(headlessConfig());
        shell.onFrame = [&](int frame) {
            if (frame == 2)
                kill(getpid(), signal);
            return 0;
        };
        EXPECT_EQ(shell.run(), 0);
        const Log log = shell.log();
        // Frames may still run between the request and the next frame that
        // sees it.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(Log(log.end() - 2, log.end()), (Log { "leaving by Quit", "exitInstance" }));
        // Duplicate close requests would show up here as a count above one.
        EXPECT_EQ(std::count(log.begin(), log.end(), "closeRequested"), 1);
        // The test program's own handling is back.
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        // After run, the signal's disposition must be back to the default.
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

TEST(AppShellDeathTest, AFrameThreadStuckAfterATerminationSignalIsLeftBehind)
{
    // Threadsafe style runs the death test in a fresh process, which is needed because the shell
    // starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto stuckRun = [] {
        AppConfig config = headlessConfig();
        config.closeGrace = std::chrono::milliseconds(300);
        RecordingShell shell(config);
        shell.onFrame = [](int frame) {
            // Frame 1 raises SIGTERM and then blocks for good. After closeGrace of 300 ms the
            // shell must give up, print the message and die by SIGTERM.
            if (frame == 1) {
                kill(getpid(), SIGTERM);
                for (;;) // as a read of a pipe nobody writes would
                    pause();
            }
            return 0;
        };
        shell.run();
    };
    EXPECT_EXIT(stuckRun(), testing::KilledBySignal(SIGTERM), "did not end after the signal");
}

// A save slower than the grace was cut off: the program exited 143 and the
// save was lost.
TEST(AppShellDeathTest, ASaveUnderWayAfterATerminationSignalIsWaitedFor)
{
    // The 1500 ms sleep outlasts the 300 ms grace. Because a WholeFileWrite is alive during it,
    // the shell must wait, finish the run and exit normally.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto slowSave = [] {
        AppConfig config = headlessConfig();
        config.closeGrace = std::chrono::milliseconds(300);
        ClosingShell shell(config);
        shell.onFrame = [&shell](int frame) {
            if (frame == 1) {
                kill(getpid(), SIGTERM);
                // Held for the whole sleep, this object marks a write as under way.
                const WholeFileWrite underWay; // a sync of a slow disk
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                EXPECT_TRUE(shell.closingOnSignal());
            }
            return 0;
        };
        const bool inOrder = shell.run() == 0 && shell.logged("exitInstance");
        // The result leaves the child process only through its exit code, which EXPECT_EXIT checks
        // as 0.
        std::exit(inOrder ? 0 : 1);
    };
    EXPECT_EXIT(slowSave(), testing::ExitedWithCode(0), "waiting for a save to reach the disk");
}

TEST(AppShell, WindowInputReachesTheCallbacksOnTheWindowThread)
{
    RecordingShell shell(headlessConfig());
    shell.onFrame = [&](int frame) {
        if (frame == 1) {
            // Pushed in order: a key press, a repeat of it (true), its release, and a press, move
            // and release of the mouse.
            for (SDL_Event event : { keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYDOWN, SDLK_RETURN, true),
                                     keyEvent(SDL_KEYUP, SDLK_RETURN), mouseEvent(SDL_MOUSEBUTTONDOWN, 30, 40),
                                     mouseEvent(SDL_MOUSEMOTION, 31, 41), mouseEvent(SDL_MOUSEBUTTONUP, 500, 41) })
                SDL_PushEvent(&event);
        }
        // The mouse release at x 500 lies past the 240-wide buffer, and the expected entry clamps
        // it to 239, the last column. Seeing that entry means all the input has arrived.
        if (frame > 1 && shell.logged("stylusUp 239,41"))
            shell.requestQuit();
        return 0;
    };
    CallbackObserver observer([](AppShell& s, int frame) {
        if (frame > 100000)
            s.requestQuit(); // a safety net, should the events never arrive
    });
    shell.setFrameObserver(&observer);
    shell.run();
    Log input;
    // rfind with position 0 acts as a starts-with test, keeping only key and stylus entries.
    for (const std::string& entry : shell.log())
        if (entry.rfind("key", 0) == 0 || entry.rfind("stylus", 0) == 0)
            input.push_back(entry);
    // The repeated key press yields no second keyDown.
    EXPECT_EQ(input, (Log { "keyDown 193", "keyUp 193", "stylusDown 30,40", "stylusMove 31,41", "stylusUp 239,41" }));
}

TEST(AppShell, OnlyAHeadlessRunStartsBesideARunningGame)
{
    QTemporaryDir runtime;
    // A temporary runtime directory keeps the instance lock away from any real running game.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // This lock stands in as the game that is already running.
    SingleInstance running(runtime.path() + QLatin1Char('/'), QStringLiteral("kubrix"));
    ASSERT_TRUE(running.acquire());

    RecordingShell headless(headlessConfig());
    CallbackObserver observer = quitAt(2);
    headless.setFrameObserver(&observer);
    EXPECT_EQ(headless.run(), 0);
    EXPECT_TRUE(headless.logged("frame 1"));
    // A headless run ignores the running instance and asks it for nothing.
    EXPECT_FALSE(running.takeRaiseRequest());

    AppConfig windowed = headlessConfig();
    windowed.display.headless = false;
    RecordingShell second(windowed);
    // A windowed run beside it returns 0 without calling any override and leaves a raise request
    // for the running instance.
    EXPECT_EQ(second.run(), 0);
    EXPECT_TRUE(second.log().empty()); // no window, no display, no frame
    EXPECT_TRUE(running.takeRaiseRequest());
}

TEST(AppShell, AWindowedRunThatNobodyCouldSeeFails)
{
    // No X server: SDL would fall back to its offscreen driver by itself.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    // Listing offscreen after x11 copies the fallback SDL would make by itself. The shell must
    // refuse it as a window nobody could see.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,offscreen", SDL_HINT_OVERRIDE);
    AppConfig windowed = headlessConfig();
    windowed.display.headless = false;
    RecordingShell shell(windowed);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shell.run(), int(AppShell::generalFailure));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kubrix: Could not create main window.\n");
    EXPECT_TRUE(shell.log().empty());

    // Asked for by name, an invisible driver is what the user wants.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    RecordingShell asked(windowed);
    CallbackObserver observer = quitAt(1);
    asked.setFrameObserver(&observer);
    EXPECT_EQ(asked.run(), 0);
    EXPECT_TRUE(asked.logged("frame 0"));

    // DISPLAY is put back only if it was set before.
    if (!display.isNull())
        qputenv("DISPLAY", display);
}

class DisplayFlipTest : public ::testing::Test {
protected:
    // Selects headless drivers and starts SDL video. It then creates a window that takes a freshly
    // registered event type and opens the display; TearDown undoes these in reverse.
    void SetUp() override
    {
        Display::selectHeadlessDrivers();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        DisplayOptions options;
        options.headless = true;
        ASSERT_TRUE(display.createWindow(options, SDL_RegisterEvents(1)));
        ASSERT_TRUE(display.open());
    }
    void TearDown() override
    {
        display.destroyWindow();
        SDL_Quit();
    }

    Display display;
};

TEST_F(DisplayFlipTest, FlipPresentsOnlyNewFramesAndALostBackBufferIsAttachedAgain)
{
    Surface back;
    ASSERT_TRUE(display.attachBackBuffer(back));
    EXPECT_EQ(back.width(), 240);
    EXPECT_EQ(back.height(), 320);
    // A freshly attached back buffer always presents once, and a second flip with no change
    // returns Unchanged.
    EXPECT_EQ(display.flip(), FlipResult::Presented); // a new back buffer goes out whole
    EXPECT_EQ(display.flip(), FlipResult::Unchanged);
    back.setPixel(10, 10, rgb(255, 255, 255));
    // Changing a single pixel is enough to make the next flip present again.
    EXPECT_EQ(display.flip(), FlipResult::Presented);
    display.present();

    // Resetting the renderer drops the back buffer's attachment. The next flip reports
    // BackBufferLost, and attaching again keeps the pixels.
    display.resetRenderer();
    EXPECT_EQ(display.flip(), FlipResult::BackBufferLost);
    ASSERT_TRUE(display.attachBackBuffer(back));
    EXPECT_EQ(back.pixel(10, 10), rgb(255, 255, 255)); // the picture is kept
    EXPECT_EQ(display.flip(), FlipResult::Presented);
    display.present();
}

} // namespace
