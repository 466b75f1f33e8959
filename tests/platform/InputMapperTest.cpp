/*
 * Drives InputMapper with hand-made SDL events and checks the InputAction that each translate
 * returns. The mapper keeps state between calls: which sources hold each virtual key, which
 * controller pressed what, whether the left or right mouse button is down, which key Tab chose
 * when pressed, and whether typing is on. Some single events give several actions. translate
 * returns the first, and takePending gives out the rest one per call until it returns false.
 */
#include "platform/InputMapper.h"
#include "tests/platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <utility>

namespace {

using Kind = InputAction::Kind;

// Starts from a zeroed SDL_Event, so the controller id in cbutton.which is 0 unless the caller
// sets it.
SDL_Event buttonEvent(Uint32 type, Uint8 button)
{
    SDL_Event event {};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

TEST(InputMapper, MapsKeyboardAndControllerToTheEightKeys)
{
    struct Case {
        SDL_Event down, up;
        int key;
    };
    // Enter and Space both give VirtualKeyA, and Escape and Backspace both give VirtualKeyB. Z and
    // Y count only with Ctrl, which is set on the press alone; the release carries no modifier and
    // still reports the same key.
    const Case cases[] = {
        { keyEvent(SDL_KEYDOWN, SDLK_UP), keyEvent(SDL_KEYUP, SDLK_UP), VirtualKeyUp },
        { keyEvent(SDL_KEYDOWN, SDLK_DOWN), keyEvent(SDL_KEYUP, SDLK_DOWN), VirtualKeyDown },
        { keyEvent(SDL_KEYDOWN, SDLK_LEFT), keyEvent(SDL_KEYUP, SDLK_LEFT), VirtualKeyLeft },
        { keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYUP, SDLK_RIGHT), VirtualKeyRight },
        { keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_RETURN), VirtualKeyA },
        { keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_SPACE), VirtualKeyA },
        { keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE), VirtualKeyB },
        { keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), keyEvent(SDL_KEYUP, SDLK_BACKSPACE), VirtualKeyB },
        { keyEvent(SDL_KEYDOWN, SDLK_c), keyEvent(SDL_KEYUP, SDLK_c), VirtualKeyC },
        { keyEvent(SDL_KEYDOWN, SDLK_p), keyEvent(SDL_KEYUP, SDLK_p), VirtualKeyStart },
        { keyEvent(SDL_KEYDOWN, SDLK_h), keyEvent(SDL_KEYUP, SDLK_h), VirtualKeyHint },
        { keyEvent(SDL_KEYDOWN, SDLK_z, false, KMOD_LCTRL), keyEvent(SDL_KEYUP, SDLK_z), VirtualKeyUndo },
        { keyEvent(SDL_KEYDOWN, SDLK_y, false, KMOD_RCTRL), keyEvent(SDL_KEYUP, SDLK_y), VirtualKeyRedo },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), VirtualKeyUp },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), VirtualKeyRight },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), VirtualKeyA },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), VirtualKeyB },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), VirtualKeyC },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), VirtualKeyStart },
        { buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
          buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), VirtualKeyHint },
    };
    // A fresh mapper for each case keeps every press independent of keys held in earlier cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        InputMapper mapper;
        const InputAction down = mapper.translate(c.down);
        const InputAction up = mapper.translate(c.up);
        EXPECT_EQ(down.kind, Kind::KeyDown) << c.key;
        EXPECT_EQ(down.key, c.key);
        EXPECT_EQ(up.kind, Kind::KeyUp) << c.key;
        EXPECT_EQ(up.key, c.key);
    }
}

TEST(InputMapper, IgnoresKeysAndButtonsTheGameDoesNotUse)
{
    InputMapper mapper;
    // Plain a, z and q map to nothing, since z gives undo and q gives close only with Ctrl. The
    // controller's Back button and the middle mouse button are unused too.
    for (const SDL_Event& event : { keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYUP, SDLK_a),
                                    keyEvent(SDL_KEYDOWN, SDLK_z), keyEvent(SDL_KEYUP, SDLK_z),
                                    keyEvent(SDL_KEYDOWN, SDLK_q), buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
                                    mouseEvent(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_MIDDLE) })
        EXPECT_EQ(mapper.translate(event).kind, Kind::None);
}

TEST(InputMapper, AKeyHeldDownGoesDownOnceAndUpOnce)
{
    InputMapper mapper;
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT)).kind, Kind::KeyDown);
    // Repeat events from a held key give None, so the game sees one press however long the key is
    // held.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_LEFT, true)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYUP, SDLK_LEFT)).kind, Kind::KeyUp);
    // A release nobody pressed (held before the window opened) is dropped.
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYUP, SDLK_LEFT)).kind, Kind::None);
}

TEST(InputMapper, AKeyFromTwoSourcesGoesDownWithTheFirstAndUpWithTheLast)
{
    InputMapper mapper;
    // Enter, Space and controller A all feed VirtualKeyA. Only the first press gives KeyDown, and
    // only the release of the last source still holding the key gives KeyUp, here Space.
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_RETURN)).kind, Kind::KeyDown);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_SPACE)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYUP, SDLK_RETURN)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)).kind, Kind::None);
    const InputAction up = mapper.translate(keyEvent(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(up.kind, Kind::KeyUp);
    EXPECT_EQ(up.key, VirtualKeyA);
}

TEST(InputMapper, AControllerThatGoesLetsGoOfItsKeys)
{
    InputMapper mapper;
    SDL_Event down = buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Controllers 7 and 8 each hold a different key, and removing 7 must release only what 7
    // pressed.
    down.cbutton.which = 7;
    SDL_Event otherDown = buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    otherDown.cbutton.which = 8;
    EXPECT_EQ(mapper.translate(down).kind, Kind::KeyDown);
    EXPECT_EQ(mapper.translate(otherDown).kind, Kind::KeyDown);
    SDL_Event removed {};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    // The removal returns ControllerGone at once and queues a KeyUp for each key that controller
    // held.
    EXPECT_EQ(mapper.translate(removed).kind, Kind::ControllerGone) << "so that play can pause";
    InputAction up;
    ASSERT_TRUE(mapper.takePending(up));
    EXPECT_EQ(up.kind, Kind::KeyUp);
    EXPECT_EQ(up.key, VirtualKeyDown);
    EXPECT_FALSE(mapper.takePending(up)) << "the other controller keeps its A";
    // The queued release brought VirtualKeyDown's holders back to none, so a keyboard press starts
    // a new KeyDown.
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_DOWN)).kind, Kind::KeyDown) << "the key is free again";
    removed.cdevice.which = 9;
    // Controller 9 never pressed anything, so its removal has nothing to release or report.
    EXPECT_EQ(mapper.translate(removed).kind, Kind::None) << "a controller the game never used";
}

TEST(InputMapper, TabAndTheShouldersAreTheNextAndPreviousBlock)
{
    InputMapper mapper;
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_TAB)).key, VirtualKeyNextBlock);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYUP, SDLK_TAB)).key, VirtualKeyNextBlock);
    // With Shift held, Tab means VirtualKeyPreviousBlock. The key is fixed when Tab is pressed, so
    // the release reports it even though the up event carries no Shift.
    const InputAction shiftTab = mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT));
    EXPECT_EQ(shiftTab.kind, Kind::KeyDown);
    EXPECT_EQ(shiftTab.key, VirtualKeyPreviousBlock);
    // Shift let go first: Tab's release is still the previous block's.
    const InputAction release = mapper.translate(keyEvent(SDL_KEYUP, SDLK_TAB));
    EXPECT_EQ(release.kind, Kind::KeyUp);
    EXPECT_EQ(release.key, VirtualKeyPreviousBlock);

    // The right shoulder maps to next and the left to previous, and each reports the same key on
    // press and release.
    for (const auto& [button, key] : { std::pair(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VirtualKeyNextBlock),
                                       std::pair(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VirtualKeyPreviousBlock) }) {
        const InputAction down = mapper.translate(buttonEvent(SDL_CONTROLLERBUTTONDOWN, Uint8(button)));
        EXPECT_EQ(down.kind, Kind::KeyDown);
        EXPECT_EQ(down.key, key);
        EXPECT_EQ(mapper.translate(buttonEvent(SDL_CONTROLLERBUTTONUP, Uint8(button))).key, key);
    }
}

TEST(InputMapper, CtrlQIsTheCloseCommand)
{
    InputMapper mapper;
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_q, false, KMOD_LCTRL)).kind, Kind::Close);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_q, false, KMOD_RCTRL)).kind, Kind::Close);
}

TEST(InputMapper, TheLeftButtonIsTheStylusAndMovesCountOnlyWhileItIsDown)
{
    InputMapper mapper;
    // Motion with no button down gives None. Once the left button is down, motion becomes
    // StylusMove carrying the event's coordinates.
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEMOTION, 1, 2)).kind, Kind::None);

    const InputAction down = mapper.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_EQ(down.kind, Kind::StylusDown);
    EXPECT_EQ(down.x, 10);
    EXPECT_EQ(down.y, 20);
    const InputAction move = mapper.translate(mouseEvent(SDL_MOUSEMOTION, 11, 22));
    EXPECT_EQ(move.kind, Kind::StylusMove);
    EXPECT_EQ(move.x, 11);
    EXPECT_EQ(move.y, 22);
    // The right button neither lifts the stylus nor presses it again.
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEBUTTONUP, 11, 22, SDL_BUTTON_RIGHT)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEBUTTONUP, 12, 23)).kind, Kind::StylusUp);

    // After the lift, both motion and a second left release give None.
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEMOTION, 13, 24)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEBUTTONUP, 13, 24)).kind, Kind::None);
}

TEST(InputMapper, TheRightButtonGoesDownAndUpApartFromTheStylusAndMovesWhileHeld)
{
    InputMapper mapper;
    const InputAction down = mapper.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT));
    EXPECT_EQ(down.kind, Kind::SecondaryDown);
    EXPECT_EQ(down.x, 30);
    EXPECT_EQ(down.y, 40);
    // A second right press while the button is held gives None. Motion while it is held is
    // reported as StylusMove, and this stops once the button is released.
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT)).kind, Kind::None);
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEMOTION, 31, 42)).kind, Kind::StylusMove);
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEBUTTONUP, 32, 43, SDL_BUTTON_RIGHT)).kind, Kind::SecondaryUp);
    EXPECT_EQ(mapper.translate(mouseEvent(SDL_MOUSEMOTION, 33, 44)).kind, Kind::None);
}

TEST(InputMapper, WhileANameIsTypedTheKeyboardTypesAndKeepsOnlyAcceptCancelAndTheArrows)
{
    InputMapper mapper;
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // The text is 'c' followed by a two-byte character, and each character becomes its own Text
    // action carrying its code as key: 'c' from translate and 0xe9 from takePending.
    std::strcpy(text.text.text, "c\xc3\xa9");
    EXPECT_EQ(mapper.translate(text).kind, Kind::None) << "typed text counts only while typing";

    mapper.setTyping(true);
    const InputAction first = mapper.translate(text);
    EXPECT_EQ(first.kind, Kind::Text);
    EXPECT_EQ(first.key, 'c');
    InputAction second;
    ASSERT_TRUE(mapper.takePending(second));
    EXPECT_EQ(second.kind, Kind::Text);
    EXPECT_EQ(second.key, 0xe9);
    // While typing, letter keys and Space that are bound to virtual keys give None, so they do not
    // act as game keys.
    for (const SDL_Keycode letter : { SDLK_c, SDLK_p, SDLK_h, SDLK_SPACE })
        EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, letter)).kind, Kind::None) << letter;
    // Backspace becomes Text with key 8, and its repeat events count too, unlike those of the
    // virtual keys.
    const InputAction takeBack = mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(takeBack.kind, Kind::Text);
    EXPECT_EQ(takeBack.key, 8);
    EXPECT_EQ(mapper.translate(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true)).kind, Kind::Text) << "held, it repeats";
    // Enter, Escape and the arrows keep their virtual keys while typing, for accepting, cancelling
    // and moving.
    for (const auto& [code, key] : { std::pair { SDLK_RETURN, VirtualKeyA }, std::pair { SDLK_ESCAPE, VirtualKeyB },
                                     std::pair { SDLK_LEFT, VirtualKeyLeft } }) {
        const InputAction action = mapper.translate(keyEvent(SDL_KEYDOWN, code));
        EXPECT_EQ(action.kind, Kind::KeyDown);
        EXPECT_EQ(action.key, key);
        mapper.translate(keyEvent(SDL_KEYUP, code));
    }
}

} // namespace
