/*
 * Turns SDL events into InputActions. Keyboard keys and controller buttons go through press and
 * release, which count in heldSources how many sources hold each key, so only the first press and
 * the last release reach the game. Controller buttons are also kept per instance id, so unplugging
 * a controller can release what it held; those releases and the extra characters of one text event
 * wait in pending for takePending.
 */
#include "platform/InputMapper.h"

#include <SDL.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

// Indexes heldSources and each controllerHeld array and is turned into a KeyList code by
// keys.code; NoKey marks an event the game does not use.
enum KeyIndex { Up, Down, Left, Right, A, B, C, Start, Hint, Undo, Redo, NextBlock, PreviousBlock, NoKey = -1 };

constexpr int takeBack = 8; // the typed character that takes the last one back

// The key of a keyboard key, as it goes down with the modifiers held or
// comes up.
int keyboardKey(SDL_Keycode code, Uint16 modifiers = KMOD_CTRL)
{
    // The default applies on key-up, where no modifiers are passed: Z and Y then release Undo and
    // Redo even when Ctrl went up first, and a Z pressed without Ctrl never counted, so release
    // drops it.
    switch (code) {
    case SDLK_z: return (modifiers & KMOD_CTRL) ? Undo : NoKey;
    case SDLK_y: return (modifiers & KMOD_CTRL) ? Redo : NoKey;
    case SDLK_UP: return Up;
    case SDLK_DOWN: return Down;
    case SDLK_LEFT: return Left;
    case SDLK_RIGHT: return Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return A;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: return B;
    case SDLK_c: return C;
    case SDLK_p: return Start;
    case SDLK_h: return Hint;
    default: return NoKey;
    }
}

int controllerKey(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Right;
    case SDL_CONTROLLER_BUTTON_A: return A;
    case SDL_CONTROLLER_BUTTON_B: return B;
    case SDL_CONTROLLER_BUTTON_X: return C;
    case SDL_CONTROLLER_BUTTON_START: return Start;
    case SDL_CONTROLLER_BUTTON_Y: return Hint;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return NextBlock;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PreviousBlock;
    default: return NoKey;
    }
}

// The keys that keep their game meaning while a name is typed: accept,
// cancel, and the arrows between the buttons.
bool staysWhileTyping(SDL_Keycode code)
{
    switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT: return true;
    default: return false;
    }
}

bool isCloseShortcut(const SDL_KeyboardEvent& key)
{
    return key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0;
}

bool isFullscreenShortcut(const SDL_KeyboardEvent& key)
{
    // keyDown checks this before mapping keys, so Alt+Enter never also presses A.
    const bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)
        && (key.keysym.mod & KMOD_ALT) != 0;
    return key.keysym.sym == SDLK_F11 || altEnter;
}

} // namespace

InputMapper::~InputMapper()
{
    for (SDL_GameController* controller : controllers)
        SDL_GameControllerClose(controller);
}

InputAction InputMapper::translate(const SDL_Event& event)
{
    using Kind = InputAction::Kind;
    switch (event.type) {
    case SDL_KEYDOWN:
        return keyDown(event.key);
    case SDL_KEYUP:
        // Tab's release goes to the key its press chose, and tabKey returns to NoKey, so a Tab
        // release with no press is ignored.
        if (event.key.keysym.sym == SDLK_TAB)
            return release(std::exchange(tabKey, int(NoKey)));
        return release(keyboardKey(event.key.keysym.sym));
    case SDL_TEXTINPUT:
        return typing ? typed(event.text.text) : InputAction {};
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return controllerButton(event.cbutton.which, controllerKey(event.cbutton.button),
                                event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers.push_back(controller);
        return {};
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controllerRemoved(event.cdevice.which))
            return { Kind::ControllerGone };
        return {};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const bool right = event.button.button == SDL_BUTTON_RIGHT;
        if (!right && event.button.button != SDL_BUTTON_LEFT)
            return {};
        // The held flag drops a repeated down or an up without a down for the same button.
        bool& held = right ? secondaryHeld : stylusHeld;
        if (held == down)
            return {};
        held = down;
        const Kind kind = right ? (down ? Kind::SecondaryDown : Kind::SecondaryUp)
                                : (down ? Kind::StylusDown : Kind::StylusUp);
        return { kind, 0, event.button.x, event.button.y };
    }
    case SDL_MOUSEMOTION:
        // Reported as StylusMove even when only the right button is held.
        if (!stylusHeld && !secondaryHeld)
            return {};
        return { Kind::StylusMove, 0, event.motion.x, event.motion.y };
    case SDL_MOUSEWHEEL: {
        // Flipped wheels report reversed values, so they are negated to keep positive steps
        // upward. Example: y 1 flipped gives -1.
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps == 0)
            return {};
        return { Kind::Wheel, 0, event.wheel.mouseX, event.wheel.mouseY, steps };
    }
    default:
        return {};
    }
}

bool InputMapper::takePending(InputAction& action)
{
    if (pending.empty())
        return false;
    action = pending.front();
    pending.pop_front();
    return true;
}

InputAction InputMapper::keyDown(const SDL_KeyboardEvent& key)
{
    // Auto-repeat is dropped, apart from Backspace while typing, which keeps taking characters
    // back while held.
    if (key.repeat && !(typing && key.keysym.sym == SDLK_BACKSPACE))
        return {};
    // The shortcuts come before the typing check, so they also work while a name is typed.
    if (isCloseShortcut(key))
        return { InputAction::Kind::Close };
    if (isFullscreenShortcut(key))
        return { InputAction::Kind::ToggleFullscreen };
    if (typing) {
        // The keyboard types: its letters come as text, not as game keys.
        if (key.keysym.sym == SDLK_BACKSPACE)
            return { InputAction::Kind::Text, takeBack };
        if (!staysWhileTyping(key.keysym.sym))
            return {};
    }
    if (key.keysym.sym == SDLK_TAB) {
        // Shift may be let go before Tab: the release goes to the key pressed.
        tabKey = (key.keysym.mod & KMOD_SHIFT) != 0 ? PreviousBlock : NextBlock;
        return press(tabKey);
    }
    return press(keyboardKey(key.keysym.sym, key.keysym.mod));
}

// One action a character: the first now, the rest pending.
InputAction InputMapper::typed(const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    std::deque<InputAction> characters;
    // toUcs4 makes a character outside the Basic Multilingual Plane one action rather than two
    // surrogate halves.
    for (const char32_t c : text.toUcs4())
        characters.push_back({ InputAction::Kind::Text, int(c) });
    if (characters.empty())
        return {};
    const InputAction first = characters.front();
    pending.insert(pending.end(), characters.begin() + 1, characters.end());
    return first;
}

InputAction InputMapper::controllerButton(int instanceId, int keyIndex, bool down)
{
    if (keyIndex == NoKey)
        return {};
    // operator[] creates the controller's entry on its first mapped button, which
    // controllerRemoved later takes as a sign the game used it.
    bool& held = controllerHeld[instanceId][std::size_t(keyIndex)];
    if (held == down)
        return {};
    held = down;
    return down ? press(keyIndex) : release(keyIndex);
}

bool InputMapper::controllerRemoved(int instanceId)
{
    bool used = false;
    if (const auto found = controllerHeld.find(instanceId); found != controllerHeld.end()) {
        used = true;
        for (int k = 0; k < KeyList::keyCount; ++k) {
            if (!found->second[std::size_t(k)])
                continue;
            // release returns a key-up only when no other source still holds the key; the key-ups
            // are queued because translate returns just ControllerGone.
            if (const InputAction up = release(k); up.kind != InputAction::Kind::None)
                pending.push_back(up);
        }
        controllerHeld.erase(found);
    }
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(instanceId);
    const auto found = std::find(controllers.begin(), controllers.end(), gone);
    if (found != controllers.end()) {
        used = true;
        SDL_GameControllerClose(gone);
        controllers.erase(found);
    }
    return used;
}

InputAction InputMapper::press(int keyIndex)
{
    // Only the change from 0 to 1 sends KeyDown. Example: Enter down (0 to 1) sends A down; Space
    // down (1 to 2) nothing; Enter up (2 to 1) nothing; Space up (1 to 0) sends A up.
    if (keyIndex == NoKey || heldSources[keyIndex]++ > 0)
        return {};
    return { InputAction::Kind::KeyDown, keys.code(keyIndex) };
}

InputAction InputMapper::release(int keyIndex)
{
    // A release without a press (the key was held when the window opened)
    // is not passed on: every key-up follows its key-down.
    if (keyIndex == NoKey || heldSources[keyIndex] == 0 || --heldSources[keyIndex] > 0)
        return {};
    return { InputAction::Kind::KeyUp, keys.code(keyIndex) };
}
