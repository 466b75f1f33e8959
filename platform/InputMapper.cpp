#include "platform/InputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace {

enum KeyIndex { Up, Down, Left, Right, A, B, C, Start, Hint, NextBlock, PreviousBlock, NoKey = -1 };

int keyboardKey(SDL_Keycode code)
{
    switch (code) {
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

bool isCloseShortcut(const SDL_KeyboardEvent& key)
{
    return key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0;
}

bool isFullscreenShortcut(const SDL_KeyboardEvent& key)
{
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
        if (event.key.repeat)
            return {};
        if (isCloseShortcut(event.key))
            return { Kind::Close };
        if (isFullscreenShortcut(event.key))
            return { Kind::ToggleFullscreen };
        if (event.key.keysym.sym == SDLK_TAB) {
            // Shift may be let go before Tab: the release goes to the key pressed.
            tabKey = (event.key.keysym.mod & KMOD_SHIFT) != 0 ? PreviousBlock : NextBlock;
            return press(tabKey);
        }
        return press(keyboardKey(event.key.keysym.sym));
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_TAB)
            return release(tabKey);
        return release(keyboardKey(event.key.keysym.sym));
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
        if (event.button.button == SDL_BUTTON_RIGHT)
            return press(Hint);
        if (event.button.button != SDL_BUTTON_LEFT || stylusHeld)
            return {};
        stylusHeld = true;
        return { Kind::StylusDown, 0, event.button.x, event.button.y };
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_RIGHT)
            return release(Hint);
        if (event.button.button != SDL_BUTTON_LEFT || !stylusHeld)
            return {};
        stylusHeld = false;
        return { Kind::StylusUp, 0, event.button.x, event.button.y };
    case SDL_MOUSEMOTION:
        if (!stylusHeld)
            return {};
        return { Kind::StylusMove, 0, event.motion.x, event.motion.y };
    case SDL_MOUSEWHEEL: {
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

InputAction InputMapper::controllerButton(int instanceId, int keyIndex, bool down)
{
    if (keyIndex == NoKey)
        return {};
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
