/*
 * Shows the message in SDL's simple box when a window can appear, and prints it to standard error
 * otherwise or when SDL fails to show it.
 */
#include "platform/SystemMessageBox.h"

#include "platform/Display.h"

#include <SDL.h>

#include <cstdio>

namespace {

bool canShowWindows()
{
    if (Display::isInvisibleDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return false;
    // An X11 or a Wayland session variable must be set.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void showSystemMessage(const QString& caption, const QString& text, MessageIcon icon, const Display* owner)
{
    const Uint32 flags = icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (canShowWindows()
        && SDL_ShowSimpleMessageBox(flags, caption.toUtf8().constData(), text.toUtf8().constData(),
                                    owner ? owner->sdlWindow() : nullptr)
            == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
