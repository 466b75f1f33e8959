#pragma once

#include <memory>

struct _SDL_Joystick;

// A game controller that exists only in the program: SDL's virtual
// joystick, laid out as a standard controller, so scripted runs reach the
// game through the very path a plugged-in controller takes (the device
// arrives, its buttons go down and up, it goes). Buttons are named by the
// game's key index (D-pad, A, B, X for C, Start, Y for the hint).
//
// Any thread while SDL runs: SDL turns the changes into events on the
// window thread.
class VirtualController {
public:
    VirtualController() = default;
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;
    ~VirtualController() { detach(); }

    // Plugs it in; false when SDL cannot make one.
    bool attach();
    // The button of a game key goes down or up; nothing while unplugged.
    void setKey(int keyIndex, bool down);
    // Unplugs it.
    void detach();
    bool isAttached() const { return joystick != nullptr; }

private:
    _SDL_Joystick* joystick { nullptr };
};
