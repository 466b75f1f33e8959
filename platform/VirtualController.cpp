#include "platform/VirtualController.h"

#include "platform/KeyList.h"

#include <SDL.h>

#include <iterator>

namespace {

// The standard controller's button for each game key, in key-index order;
// undo and redo come from the keyboard only.
constexpr SDL_GameControllerButton buttonOfKey[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
};

} // namespace

bool VirtualController::attach()
{
    if (joystick)
        return true;
    // Laid out as a controller, SDL maps button k to the controller's button k.
    const int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
    if (deviceIndex < 0)
        return false;
    joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick)
        SDL_JoystickDetachVirtual(deviceIndex);
    return joystick != nullptr;
}

void VirtualController::setKey(int keyIndex, bool down)
{
    if (joystick && keyIndex >= 0 && keyIndex < int(std::size(buttonOfKey))
        && buttonOfKey[keyIndex] != SDL_CONTROLLER_BUTTON_INVALID)
        SDL_JoystickSetVirtualButton(joystick, buttonOfKey[keyIndex], down ? 1 : 0);
}

void VirtualController::detach()
{
    if (!joystick)
        return;
    // The device goes by its instance: the index may have moved meanwhile.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int k = 0; k < SDL_NumJoysticks(); ++k) {
        if (SDL_JoystickGetDeviceInstanceID(k) == id) {
            SDL_JoystickDetachVirtual(k);
            break;
        }
    }
}
