/*
 * Maps each hardware key on each screen to what it does, through one constant table that find()
 * searches from the top. keyScreenOf() picks the row group: the game screen itself, except that
 * the play screen splits into Paused, HintSearch or Play. repeats() decides from a row's key and
 * action whether holding the key presses it again. A screen and key with no row come back as
 * action None, so the key does nothing.
 */
#include "game/KeyTable.h"

#include <algorithm>

namespace {

using S = KeyScreen;
using K = HardwareKey;
using Do = KeyAction;
using B = GameButton;

// find() takes the first row with a matching screen and key, so a second row for the same pair
// would never be reached. A key left out of a screen's group does nothing there, as the arrows and
// A do during HintSearch.
constexpr KeyBinding table[] = {
    // title menu
    { S::Title, K::Up, Do::FocusPrevious },
    { S::Title, K::Down, Do::FocusNext },
    { S::Title, K::A, Do::PressFocused },

    // instructions
    { S::Instructions, K::Up, Do::ToView },
    { S::Instructions, K::Down, Do::ToView },
    { S::Instructions, K::Left, Do::FocusPrevious },
    { S::Instructions, K::Right, Do::FocusNext },
    { S::Instructions, K::A, Do::PressFocused },
    { S::Instructions, K::B, Do::Click, B::TextBack },
    { S::Instructions, K::C, Do::Click, B::Demo },

    // credits: no demo button
    { S::Credits, K::Up, Do::ToView },
    { S::Credits, K::Down, Do::ToView },
    { S::Credits, K::Left, Do::FocusPrevious },
    { S::Credits, K::Right, Do::FocusNext },
    { S::Credits, K::A, Do::PressFocused },
    { S::Credits, K::B, Do::Click, B::TextBack },

    // demonstration, below the instructions' buttons; C starts the series again
    { S::Demonstration, K::Left, Do::FocusPrevious },
    { S::Demonstration, K::Right, Do::FocusNext },
    { S::Demonstration, K::A, Do::PressFocused },
    { S::Demonstration, K::B, Do::Click, B::TextBack },
    { S::Demonstration, K::C, Do::Click, B::Demo },

    // saved games
    { S::SavedGames, K::Up, Do::ToView },
    { S::SavedGames, K::Down, Do::ToView },
    { S::SavedGames, K::A, Do::Click, B::Load },
    { S::SavedGames, K::B, Do::Click, B::SavedBack },
    { S::SavedGames, K::C, Do::Click, B::Delete },

    // play
    { S::Play, K::Up, Do::MoveCursor },
    { S::Play, K::Down, Do::MoveCursor },
    { S::Play, K::Left, Do::MoveCursor },
    { S::Play, K::Right, Do::MoveCursor },
    { S::Play, K::A, Do::MoveCursor },
    { S::Play, K::B, Do::Click, B::Abort },
    { S::Play, K::C, Do::Click, B::Restart },
    { S::Play, K::Start, Do::Click, B::Pause },
    { S::Play, K::Hint, Do::AskHint },
    { S::Play, K::NextBlock, Do::TapBlock },
    { S::Play, K::PreviousBlock, Do::TapBlock },

    // play, while a hint is looked for: the board stands still; B calls it off
    { S::HintSearch, K::B, Do::CancelHint },
    { S::HintSearch, K::C, Do::Click, B::Restart },
    { S::HintSearch, K::Start, Do::Click, B::Pause },

    // pause screen: only "Resume"
    { S::Paused, K::A, Do::Click, B::Pause },
    { S::Paused, K::B, Do::Click, B::Pause },
    { S::Paused, K::Start, Do::Click, B::Pause },

    // level editor
    { S::Editor, K::Up, Do::MoveCursor },
    { S::Editor, K::Down, Do::MoveCursor },
    { S::Editor, K::Left, Do::MoveCursor },
    { S::Editor, K::Right, Do::MoveCursor },
    { S::Editor, K::A, Do::PaintCell },
    { S::Editor, K::B, Do::EraseCell },
    { S::Editor, K::C, Do::NextPiece },
    { S::Editor, K::Start, Do::OpenMenu },
    { S::Editor, K::Undo, Do::Undo },
    { S::Editor, K::Redo, Do::Redo },
};

} // namespace

KeyScreen keyScreenOf(GameScreen screen, bool paused, bool lookingForHint)
{
    // Every screen except the play screen ignores both flags.
    switch (screen) {
    case GameScreen::TitleScreen: return KeyScreen::Title;
    case GameScreen::InstructionsScreen: return KeyScreen::Instructions;
    case GameScreen::CreditsScreen: return KeyScreen::Credits;
    case GameScreen::DemoScreen: return KeyScreen::Demonstration;
    case GameScreen::SavedGamesScreen: return KeyScreen::SavedGames;
    case GameScreen::EditorScreen: return KeyScreen::Editor;
    case GameScreen::PlayScreen: break;
    }
    // Paused is tested first, so a search paused midway answers the pause screen's keys:
    // PlayScreen with paused and lookingForHint both true gives Paused.
    if (paused)
        return KeyScreen::Paused;
    return lookingForHint ? KeyScreen::HintSearch : KeyScreen::Play;
}

// Both tests must hold. Play with Up and MoveCursor repeats, but Play with A and MoveCursor does
// not, since A is no arrow. Instructions with Up and ToView repeats.
bool KeyBinding::repeats() const
{
    const bool arrow = key == K::Up || key == K::Down || key == K::Left || key == K::Right;
    const bool moves = action == Do::FocusPrevious || action == Do::FocusNext || action == Do::ToView
        || action == Do::MoveCursor;
    return arrow && moves;
}

std::span<const KeyBinding> KeyTable::bindings()
{
    return table;
}

// A linear search. The fallback row carries the screen and key that were asked for, a default
// button and action None.
KeyBinding KeyTable::find(KeyScreen screen, HardwareKey key)
{
    const auto* row = std::find_if(std::begin(table), std::end(table),
                                   [&](const KeyBinding& b) { return b.screen == screen && b.key == key; });
    return row != std::end(table) ? *row : KeyBinding { screen, key, KeyAction::None };
}
