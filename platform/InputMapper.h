#pragma once

#include "platform/KeyList.h"

#include <array>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

// What one window-system event means to the game.
struct InputAction {
    enum class Kind {
        None,       // not for the game (or a repeat, or a key it does not use)
        KeyDown,    // `key` went down
        KeyUp,      // `key` went up
        StylusDown, // the mouse button went down at (x, y), window coordinates
        StylusUp,
        StylusMove, // moved while the button is held
        Close,      // Ctrl+Q
    };
    Kind kind { Kind::None };
    int key { 0 }; // a virtual key code of KeyList
    int x { 0 };
    int y { 0 };
};

// Turns keyboard, game-controller and mouse events into the eight hardware
// keys and the stylus.
//
// Keyboard: arrows; Enter, keypad Enter and Space = A; Escape and Backspace
// = B; C = C; P = start; H = hint. Controller: D-pad, A = A, B = B, X = C,
// Start = start, Y = hint. Every other key and button is ignored. A key reached from several
// sources (Enter and Space, or the keyboard and a pad) goes down once, when
// the first source is pressed, and up once, when the last is released; the
// keyboard's auto-repeat never sends a second key-down.
//
// Mouse: the left button is the stylus; motion counts only while it is held.
// The right button is the hint key, so mouse players keep the screen's
// buttons as they are.
//
// Window thread only. It also opens every game controller that is plugged
// in and closes it when it goes.
class InputMapper {
public:
    InputMapper() = default;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    InputAction translate(const SDL_Event& event);

private:
    InputAction press(int keyIndex);
    InputAction release(int keyIndex);

    KeyList keys;
    std::array<int, KeyList::keyCount> heldSources {};
    bool stylusHeld { false };
    std::vector<_SDL_GameController*> controllers;
};
