#include "platform/InputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace {

enum KeyIndex { Up, Down, Left, Right, A, B, C, Start, Hint, NoKey = -1 };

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
    default: return NoKey;
    }
}

bool isCloseShortcut(const SDL_KeyboardEvent& key)
{
    return key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0;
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
        return press(keyboardKey(event.key.keysym.sym));
    case SDL_KEYUP:
        return release(keyboardKey(event.key.keysym.sym));
    case SDL_CONTROLLERBUTTONDOWN:
        return press(controllerKey(event.cbutton.button));
    case SDL_CONTROLLERBUTTONUP:
        return release(controllerKey(event.cbutton.button));
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers.push_back(controller);
        return {};
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto found = std::find(controllers.begin(), controllers.end(), gone);
        if (found != controllers.end()) {
            SDL_GameControllerClose(gone);
            controllers.erase(found);
        }
        return {};
    }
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
    default:
        return {};
    }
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
