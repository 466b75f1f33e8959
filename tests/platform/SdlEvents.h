#pragma once

// SDL events made by hand, as the window system would deliver them.

#include <SDL.h>

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A button press or release, or a motion (which carries no button).
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}
