#pragma once

#include "platform/Display.h"
#include "platform/FrameTimer.h"
#include "platform/InputMapper.h"
#include "platform/KeyList.h"
#include "platform/SingleInstance.h"
#include "platform/Surface.h"
#include "platform/X11WindowWatch.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include <pthread.h>

union SDL_Event;
class AppShell;
class TerminationSignals;

struct AppConfig {
    QString appName { QStringLiteral("Kubrix") }; // window title and the single-instance name
    // The menu entry's name: the window's class (X11) and app id (Wayland),
    // by which docks show the window as its entry. Empty: SDL's own, the
    // program's file name.
    QString appId;
    int frameRate { 50 };                         // frames per second of the frame thread
    DisplayOptions display;
    bool pacedFrames { true }; // false: frames run back to back (headless tests only)
    // How long the frame thread has to end after SIGTERM or SIGINT before
    // the program ends without it.
    std::chrono::milliseconds closeGrace { 3000 };
};

// Watches the frame thread; the headless runner uses it to feed scripted
// input and to stop after a number of frames.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // On the frame thread before frame `frame` (0 is the first) does its
    // work, whether the frame loop or a modal dialog's loop runs it. Input
    // passed to the shell's callbacks here is seen by that frame.
    virtual void frameStarting(AppShell& shell, int frame) = 0;
};

// The platform side of the program: the window and its event loop, the
// display with its back buffer, the key list, the frame timer, and the
// frame thread that calls processNextFrame once per frame and presents the
// result. It knows nothing of widgets or the game: input goes to the virtual
// callbacks, one virtual call makes a frame.
//
// Threads. run() is called on the main thread, which becomes the window
// thread: it owns SDL's window, renderer and events, and it calls the input
// callbacks (keyDown, keyUp, stylus*). The frame thread runs
// processNextFrame, presentFrame and everything the application does in
// between. The two share only `quit` and `active` (atomics), the front
// buffer (inside Display) and whatever lock the application puts around its
// input queue.
//
// Run order: single-instance check (not headless) → SDL → window →
// display and back buffer → initInstance → createSurfaces → frame thread
// until quit → exitInstance → display closed → a recorded error shown in a
// box titled "Error" → window destroyed.
class AppShell {
public:
    static constexpr std::uint32_t generalFailure = 0x80004005;

    explicit AppShell(const AppConfig& config);
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;
    virtual ~AppShell();

    // The whole run, on the main thread. 0 after a normal run and when
    // another instance was found (it is brought forward); negative after a
    // start-up failure.
    virtual int run();
    // Ends the run: the frame thread finishes its frame and stops. Any thread.
    virtual void requestQuit();
    // Window thread: SIGTERM or SIGINT, the window manager's close, Ctrl+Q
    // or the window destroyed from outside asked the program to end. The
    // application leaves the way its own Quit does; the base quits at once.
    // After a signal, if the frame thread has not ended `closeGrace` later
    // (it may be stuck in a system call), the program ends anyway, as the
    // signal would have ended it; but never while a save is being written
    // (wholeFileWritesUnderWay): the grace starts again once it is done.
    virtual void closeRequested();
    // Records the message shown once at the end of the run: the text, and
    // "\nError code=0x..." when the code is not 0. A null text records
    // "Invalid error code description." and returns false.
    virtual bool setError(const QString& text, std::uint32_t code = 0);

    // Hooks. Every int result is 0 for success, negative for failure.
    // Window thread, after the display opened; a failure ends the run.
    virtual int initInstance() { return 0; }
    // Window thread, after the frame thread ended (or after a failed start).
    virtual int exitInstance() { return 0; }
    // Window thread, once the display and the back buffer exist, before the
    // first frame. A failure ends the run.
    virtual int createSurfaces(Display& display) { return 0; }
    // Frame thread, once per frame: draw into the back buffer. A negative
    // result ends the run without a message.
    virtual int processNextFrame(Surface& backBuffer) { return 0; }
    // Window thread (or the frame observer). A key of the key list went down
    // or up; auto-repeat never calls keyDown twice.
    virtual int keyDown(int virtualKey, const KeyList& keyList) { return 0; }
    virtual int keyUp(int virtualKey, const KeyList& keyList) { return 0; }
    // Window thread (or the frame observer). Points in back-buffer
    // coordinates; moves come only while the stylus is down.
    virtual int stylusDown(int x, int y) { return 0; }
    virtual int stylusUp(int x, int y) { return 0; }
    virtual int stylusDoubleTap(int x, int y) { return 0; }
    virtual int stylusMove(int x, int y) { return 0; }
    // The right mouse button went down or up at the point.
    virtual int secondaryStylus(int x, int y, bool down) { return 0; }
    // While typing (setTyping): a character typed, 8 for Backspace.
    virtual int textInput(int character) { return 0; }
    // The mouse wheel turned `steps` notches (positive up) over the point.
    virtual int wheel(int x, int y, int steps) { return 0; }
    // The window lost the input focus.
    virtual void windowDeactivated() { }
    // A game controller in use was unplugged.
    virtual void controllerRemoved() { }

    // Frame thread. Presents the back buffer and waits for the next frame
    // exactly as the frame loop does: flip, re-attach the back buffer when
    // the flip reports it lost, wait for the frame timer (sleeping 1 ms after
    // an overrun), store the measured frame rate, tell the frame observer.
    // Modal dialogs call it at the end of each pass of their own loop.
    void presentFrame();
    // Set once the run is to end; modal loops stop when they see it.
    bool quitRequested() const { return quit.load(); }
    // Whether SIGTERM or SIGINT asked the program to end: nobody may be at
    // the screen to answer. Any thread.
    bool closingOnSignal() const { return closingSignal.load() != 0; }
    // Frames per second measured by the frame timer (nominal before the
    // first second has passed).
    float actualFrameRate() const { return measuredFrameRate; }
    // Frames done since the run started; the number of the frame in progress.
    int frameNumber() const { return framesDone; }

    Surface& backBuffer() { return screen; }
    const KeyList& keyList() const { return keys; }
    const QString& errorText() const { return error; }
    const AppConfig& config() const { return configuration; }
    // Any thread: while on, the keyboard types (a name) rather than press
    // game keys, and what it types comes to textInput().
    void setTyping(bool on) { typing = on; }
    bool isTyping() const { return typing.load(); }
    // Before run(); the observer outlives the run.
    void setFrameObserver(FrameObserver* observer) { frameObserver = observer; }
    // Before run(): the PNG shown as the window's icon.
    void setWindowIcon(const QString& path) { configuration.display.iconPath = path; }

private:
    void nameWindowClass() const;
    int startUp();
    void messageLoop(TerminationSignals& terminations);
    void takeUpSignal(TerminationSignals& terminations);
    void handleEvent(const SDL_Event& event);
    void handleInput(const InputAction& action);
    void checkWindowLost();
    void frameLoop();
    void notifyFrameStarting();
    void reportEarlyFailure() const;
    static void* frameThreadEntry(void* shell);

    AppConfig configuration;
    Display display;
    Surface screen;
    KeyList keys;
    FrameTimer timer;
    InputMapper input;
    X11WindowWatch windowWatch;
    bool windowLostHandled { false };
    std::optional<SingleInstance> instance; // held for a windowed run

    std::atomic<bool> active { true };
    std::atomic<bool> typing { false };
    std::atomic<bool> quit { false };
    std::atomic<bool> threadDone { false };
    pthread_t frameThread {};
    bool frameThreadRunning { false };
    std::uint32_t frameReadyEvent { 0 };
    std::uint32_t threadDoneEvent { 0 };
    QString error;

    std::atomic<int> closingSignal { 0 };
    bool waitingForSave { false }; // said once on standard error
    std::chrono::steady_clock::time_point closeDeadline;

    FrameObserver* frameObserver { nullptr };
    float measuredFrameRate { 50.0f };
    int framesDone { 0 };
};
