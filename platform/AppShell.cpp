#include "platform/AppShell.h"

#include "base/Os.h"
#include "base/WholeFile.h"
#include "platform/SystemMessageBox.h"
#include "platform/TerminationSignals.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

AppShell::AppShell(const AppConfig& config)
    : configuration(config)
{
}

AppShell::~AppShell()
{
    if (frameThreadRunning) {
        requestQuit();
        pthread_join(frameThread, nullptr);
    }
}

int AppShell::run()
{
    if (configuration.appName.isEmpty() || configuration.frameRate <= 0) {
        setError(QStringLiteral("Invalid configuration."));
        reportEarlyFailure();
        return int(generalFailure);
    }
    // Headless runs neither take nor honour the lock, so they can run side
    // by side with each other and with a game being played.
    if (configuration.display.headless) {
        Display::selectHeadlessDrivers();
    } else {
        instance.emplace(userRuntimeFolder(), configuration.appName.toLower());
        if (!instance->acquire()) {
            instance->signalHolder();
            instance.reset();
            return 0;
        }
    }
    // Ours, not SDL's: SDL would make them a quit event that leaves
    // without the application's Quit.
    TerminationSignals terminations;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    nameWindowClass();
    windowWatch.takeErrors();
    // SDL passes on a controller's buttons only while the window has the
    // focus, which a hidden window never gets.
    if (configuration.display.headless)
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        setError(QStringLiteral("Could not register main window class."));
        reportEarlyFailure();
        instance.reset();
        return int(generalFailure);
    }
    if (!configuration.display.headless && !Display::windowsCanBeSeen()) {
        setError(QStringLiteral("Could not create main window."));
        reportEarlyFailure();
        SDL_Quit();
        instance.reset();
        return int(generalFailure);
    }

    const int result = startUp();
    if (frameThreadRunning) {
        messageLoop(terminations);
        pthread_join(frameThread, nullptr);
        frameThreadRunning = false;
        exitInstance();
        display.close();
    }
    if (!error.isEmpty() && display.sdlWindow())
        showSystemMessage(QStringLiteral("Error"), error, MessageIcon::Error, &display);
    display.destroyWindow();
    // SDL's video quits (and sends what it still has for the window) while
    // the window watch still takes the dead window's errors.
    SDL_Quit();
    windowWatch.detach();
    instance.reset();
    return result;
}

void AppShell::nameWindowClass() const
{
    if (configuration.appId.isEmpty())
        return;
    // SDL reads them when its video starts; a class the user chose stays.
    for (const char* name : { "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS" }) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, configuration.appId.toUtf8());
    }
}

int AppShell::startUp()
{
    frameReadyEvent = SDL_RegisterEvents(2);
    threadDoneEvent = frameReadyEvent + 1;

    DisplayOptions options = configuration.display;
    options.title = configuration.appName;
    if (frameReadyEvent == std::uint32_t(-1) || !display.createWindow(options, frameReadyEvent)) {
        setError(QStringLiteral("Could not create main window."));
        reportEarlyFailure();
        return int(generalFailure);
    }
    if (!display.open()) {
        setError(QStringLiteral("Could not open display."), generalFailure);
        return int(generalFailure);
    }
    // After the renderer: SDL may make the window anew for it.
    windowWatch.attach(display.sdlWindow());
    if (!display.attachBackBuffer(screen)) {
        setError(QStringLiteral("Could not retrieve backbuffer."), generalFailure);
        display.close();
        return int(generalFailure);
    }
    int result = initInstance();
    if (result >= 0)
        result = createSurfaces(display);
    if (result < 0) {
        exitInstance();
        display.close();
        return result;
    }

    quit = false;
    closingSignal = 0;
    waitingForSave = false;
    threadDone = false;
    framesDone = 0;
    measuredFrameRate = float(configuration.frameRate);
    timer.start(configuration.frameRate, configuration.pacedFrames);
    // The frame thread keeps the normal priority: raising it takes
    // privileges a game does not have, and the frame timer sleeps between
    // frames anyway.
    // The frame thread never takes a termination signal: the window thread
    // does, and its waits wake for it.
    const sigset_t mask = TerminationSignals::block();
    const int code = pthread_create(&frameThread, nullptr, &AppShell::frameThreadEntry, this);
    TerminationSignals::restore(mask);
    if (code != 0) {
        setError(QStringLiteral("Could not create primary thread."), std::uint32_t(code));
        exitInstance();
        display.close();
        return int(generalFailure);
    }
    frameThreadRunning = true;
    return 0;
}

void AppShell::messageLoop(TerminationSignals& terminations)
{
    // Wakes for input, for each finished frame, and at least every 250 ms
    // to answer a later start that asks for the window and to take up a
    // termination signal.
    while (!threadDone) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 250)) {
            handleEvent(event);
            while (!threadDone && SDL_PollEvent(&event))
                handleEvent(event);
        }
        checkWindowLost();
        if (instance && instance->takeRaiseRequest())
            display.raise();
        takeUpSignal(terminations);
    }
}

void AppShell::takeUpSignal(TerminationSignals& terminations)
{
    const auto now = std::chrono::steady_clock::now();
    if (const int signal = terminations.take(); signal != 0 && closingSignal == 0) {
        closingSignal = signal;
        closeDeadline = now + configuration.closeGrace;
        closeRequested();
    }
    if (closingSignal != 0 && now >= closeDeadline && !threadDone && wholeFileWritesUnderWay()) {
        // A save cut short is a save lost: wait for the disk.
        if (!waitingForSave)
            std::fprintf(stderr, "%s: waiting for a save to reach the disk\n",
                         configuration.appName.toLocal8Bit().constData());
        waitingForSave = true;
        closeDeadline = now + configuration.closeGrace;
    }
    if (closingSignal != 0 && now >= closeDeadline && !threadDone) {
        // The frame thread is stuck; nothing could be shut down in order.
        std::fprintf(stderr, "%s: the game did not end after the signal; leaving without it\n",
                     configuration.appName.toLocal8Bit().constData());
        TerminationSignals::dieOf(closingSignal);
    }
}

// A window destroyed from outside ends the program as closing it does.
void AppShell::checkWindowLost()
{
    if (windowLostHandled || !windowWatch.windowLost())
        return;
    windowLostHandled = true;
    display.forgetLostWindow();
    closeRequested();
}

void AppShell::handleEvent(const SDL_Event& event)
{
    if (event.type == frameReadyEvent) {
        display.present();
        return;
    }
    switch (event.type) {
    case SDL_SYSWMEVENT:
        windowWatch.look(event);
        return;
    case SDL_QUIT:
        closeRequested();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            windowDeactivated();
            break;
        case SDL_WINDOWEVENT_MOVED:
            display.windowMoved();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            display.redraw();
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        display.resetRenderer();
        return;
    default:
        break;
    }

    input.setTyping(typing.load());
    handleInput(input.translate(event));
    InputAction more;
    while (input.takePending(more))
        handleInput(more);
}

void AppShell::handleInput(const InputAction& action)
{
    const auto logical = [&] { return display.deviceToLogical(action.x, action.y); };
    switch (action.kind) {
    case InputAction::Kind::None:
        break;
    case InputAction::Kind::KeyDown:
        keyDown(action.key, keys);
        break;
    case InputAction::Kind::KeyUp:
        keyUp(action.key, keys);
        break;
    case InputAction::Kind::StylusDown:
        stylusDown(logical().x(), logical().y());
        break;
    case InputAction::Kind::StylusUp:
        stylusUp(logical().x(), logical().y());
        break;
    case InputAction::Kind::StylusMove:
        if (active)
            stylusMove(logical().x(), logical().y());
        break;
    case InputAction::Kind::SecondaryDown:
    case InputAction::Kind::SecondaryUp:
        secondaryStylus(logical().x(), logical().y(), action.kind == InputAction::Kind::SecondaryDown);
        break;
    case InputAction::Kind::Text:
        textInput(action.key);
        break;
    case InputAction::Kind::Wheel:
        wheel(logical().x(), logical().y(), action.steps);
        break;
    case InputAction::Kind::Close:
        closeRequested();
        break;
    case InputAction::Kind::ToggleFullscreen:
        display.toggleFullscreen();
        break;
    case InputAction::Kind::ControllerGone:
        controllerRemoved();
        break;
    }
}

void* AppShell::frameThreadEntry(void* shell)
{
    static_cast<AppShell*>(shell)->frameLoop();
    return nullptr;
}

void AppShell::frameLoop()
{
    notifyFrameStarting();
    while (!quit) {
        if (active && processNextFrame(screen) < 0)
            break;
        presentFrame();
    }
    threadDone = true;
    SDL_Event done {};
    done.type = threadDoneEvent;
    SDL_PushEvent(&done);
}

void AppShell::presentFrame()
{
    if (quit || !active)
        return;
    if (display.flip() == FlipResult::BackBufferLost)
        display.attachBackBuffer(screen);
    if (!quit && timer.waitForNextFrame() == FrameWait::Overrun)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    measuredFrameRate = timer.actualFrameRate();
    ++framesDone;
    notifyFrameStarting();
}

void AppShell::notifyFrameStarting()
{
    if (frameObserver)
        frameObserver->frameStarting(*this, framesDone);
}

void AppShell::requestQuit()
{
    quit = true;
}

void AppShell::closeRequested()
{
    requestQuit();
}

bool AppShell::setError(const QString& text, std::uint32_t code)
{
    if (text.isNull()) {
        error = QStringLiteral("Invalid error code description.");
        return false;
    }
    error = text;
    if (code != 0)
        error += QStringLiteral("\nError code=0x%1.").arg(code, 0, 16);
    return true;
}

void AppShell::reportEarlyFailure() const
{
    // Before there is a window nothing can own a message box; say it on
    // standard error so a start that fails is never silent.
    std::fprintf(stderr, "%s: %s\n", configuration.appName.toLocal8Bit().constData(), error.toLocal8Bit().constData());
}
