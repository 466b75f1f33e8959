#include "platform/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

namespace {

// Xlib has one error handler per process; there is one window.
X11WindowWatch* watching = nullptr;
XErrorHandler previousHandler = nullptr;
bool handlerIn = false;

} // namespace

void X11WindowWatch::takeErrors()
{
    if (handlerIn)
        return;
    handlerIn = true;
    watching = this;
    previousHandler = XSetErrorHandler([](Display* d, XErrorEvent* e) { return takeError(d, e); });
}

void X11WindowWatch::attach(SDL_Window* sdlWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    display = info.info.x11.display;
    window = info.info.x11.window;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11WindowWatch::look(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !display || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == window)
        lost = true;
}

int X11WindowWatch::takeError(_XDisplay* display, void* error)
{
    auto* e = static_cast<XErrorEvent*>(error);
    // SDL talks to the server on more than one connection (the wake-ups of
    // its event wait go on one of their own): the window is known by its id.
    if (watching && watching->window != 0 && e->resourceid == watching->window) {
        // Only a window that is no more makes errors about itself here.
        if (e->error_code == BadWindow || e->error_code == BadDrawable)
            watching->lost = true;
        return 0;
    }
    if (watching && watching->lost)
        return 0; // what the renderer's drawables of the dead window still cause
    return previousHandler ? previousHandler(display, e) : 0;
}

void X11WindowWatch::detach()
{
    if (handlerIn && watching == this) {
        XSetErrorHandler(previousHandler);
        watching = nullptr;
        previousHandler = nullptr;
        handlerIn = false;
    }
    display = nullptr;
}
