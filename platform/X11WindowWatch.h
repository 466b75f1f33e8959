#pragma once

#include <atomic>

union SDL_Event;
struct SDL_Window;
struct _XDisplay;

// Keeps watch over the game's window on X11, where another client can
// destroy it (xdotool windowclose, a crashed window manager's clean-up).
// Xlib's own error handler ends the program at the first error the dead
// window causes (the renderer presenting to it, SDL destroying it again);
// this one takes the errors about our window quietly and notes that the
// window is gone, so that the program can leave through its Quit path.
// Other errors go on to the handler that was there before.
//
// Window thread only, as SDL's video. On other video drivers it does
// nothing.
class X11WindowWatch {
public:
    X11WindowWatch() = default;
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;
    ~X11WindowWatch() { detach(); }

    // Puts our error handler in before SDL's video starts: SDL puts one of
    // its own over it, which hands errors on to ours, and puts ours back
    // when its video quits, before the connection's last errors come in.
    void takeErrors();
    // Asks SDL for the window system's own events, the one that tells of
    // the window's destruction among them.
    void attach(SDL_Window* window);
    // Notes the window's destruction when the event tells of it.
    void look(const SDL_Event& event);
    // The window was destroyed from outside (an event or an error said so).
    bool windowLost() const { return lost.load(); }
    // Once SDL's video has quit: the handler that was there before is back.
    void detach();

private:
    static int takeError(_XDisplay* display, void* error);

    _XDisplay* display { nullptr };
    unsigned long window { 0 };
    std::atomic<bool> lost { false };
};
