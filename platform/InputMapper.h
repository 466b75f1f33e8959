#pragma once

#include "platform/KeyList.h"

#include <array>
#include <deque>
#include <map>
#include <vector>

union SDL_Event;
struct SDL_KeyboardEvent;
struct _SDL_GameController;

// What one window-system event means to the game.
struct InputAction {
    enum class Kind {
        None,       // not for the game (or a repeat, or a key it does not use)
        KeyDown,    // `key` went down
        KeyUp,      // `key` went up
        StylusDown, // the mouse button went down at (x, y), window coordinates
        StylusUp,
        StylusMove, // moved while a button is held
        SecondaryDown, // the right button went down at (x, y)
        SecondaryUp,
        Wheel,      // the mouse wheel turned `steps` notches (positive up) with the pointer at (x, y)
        Text,       // while typing: the character `key` was typed (8: the last one is taken back)
        Close,      // Ctrl+Q
        ToggleFullscreen, // F11 or Alt+Enter
        ControllerGone,   // a controller the game used was unplugged
    };
    Kind kind { Kind::None };
    int key { 0 }; // a virtual key code of KeyList
    int x { 0 };
    int y { 0 };
    int steps { 0 };
};

// Turns keyboard, game-controller and mouse events into the eight hardware
// keys and the stylus.
//
// Keyboard: arrows; Enter, keypad Enter and Space = A; Escape and Backspace
// = B; C = C; P = start; H = hint; Ctrl+Z = undo, Ctrl+Y = redo; Tab = next
// block, Shift+Tab = previous block. Controller: D-pad, A = A, B = B, X = C,
// Start = start, Y = hint, right shoulder = next block, left shoulder =
// previous block. Ctrl+Q closes; F11 and Alt+Enter toggle full screen
// (Alt+Enter is not also A). Every other key and button is ignored.
//
// While a name is typed (setTyping), the keyboard types: the characters
// come as Text, Backspace takes one back, and the letter keys and Space are
// no game keys; Enter, Escape and the arrows stay what they are.
// A key reached from several
// sources (Enter and Space, or the keyboard and a pad) goes down once, when
// the first source is pressed, and up once, when the last is released; the
// keyboard's auto-repeat never sends a second key-down.
//
// Mouse: the left button is the stylus; the right button goes down and up
// where the pointer is, apart from it (the game asks for a hint with it,
// the level editor erases); motion counts only while one of them is held.
// The wheel scrolls where the pointer is.
//
// Window thread only. It also opens every game controller that is plugged
// in and closes it when it goes; the keys a controller held when it went
// are let go (takePending), so none stays down.
class InputMapper {
public:
    InputMapper() = default;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    InputAction translate(const SDL_Event& event);
    void setTyping(bool on) { typing = on; }
    // Actions an event left behind besides the one translate() returned (the
    // key-ups of a controller that went), oldest first; false when none.
    bool takePending(InputAction& action);

private:
    InputAction keyDown(const SDL_KeyboardEvent& key);
    InputAction typed(const char* utf8);
    InputAction press(int keyIndex);
    InputAction release(int keyIndex);
    InputAction controllerButton(int instanceId, int keyIndex, bool down);
    // False when the game had neither opened the controller nor read a
    // button of it.
    bool controllerRemoved(int instanceId);

    KeyList keys;
    std::array<int, KeyList::keyCount> heldSources {};
    bool stylusHeld { false };
    bool secondaryHeld { false };
    bool typing { false };
    int tabKey { -1 }; // the key the held Tab went down as: next or previous block; -1 none
    std::vector<_SDL_GameController*> controllers;
    std::map<int, std::array<bool, KeyList::keyCount>> controllerHeld; // by the controller's instance id
    std::deque<InputAction> pending;
};
