#pragma once

#include "game/GameScreen.h"
#include "toolkit/Event.h"

#include <span>

// The screens as the keys see them: the game's screens, with the paused
// play screen and the play screen while a hint is looked for apart, since
// they answer keys of their own.
enum class KeyScreen { Title, Instructions, Credits, Demonstration, SavedGames, Play, Paused, HintSearch, Editor };

KeyScreen keyScreenOf(GameScreen screen, bool paused, bool lookingForHint);

// What a game key does on a screen. The screen's buttons and its view are
// the game widget's to name: the menu or the row below the text, the text
// view or the saved-games list.
enum class KeyAction {
    None,
    FocusPrevious, // the screen's buttons: the key focus one back (up the menu, round the ends)
    FocusNext,     // the key focus one on
    PressFocused,  // the button with the key focus is pressed
    ToView,        // the screen's view takes the key and its release: the text scrolls, the list moves on
    Click,         // `button` is clicked
    MoveCursor,    // the board's cursor: an arrow taps the cell it moves to, A taps its own cell;
                   // in the editor the arrows move its cursor, repeating while held
    TapBlock,      // the next block in reading order (previous for PreviousBlock) is tapped as the stylus would
    AskHint,
    CancelHint,    // the hint looked for is called off, and costs nothing
    PaintCell,     // the editor: the piece in hand into the cursor's cell
    EraseCell,     // the editor: the cursor's cell emptied (or an elevator's second step given up)
    NextPiece,     // the editor: the next piece in hand
    OpenMenu,      // the editor's menu
    Undo,
    Redo,
};

struct KeyBinding {
    KeyScreen screen;
    HardwareKey key;
    KeyAction action;
    GameButton button {}; // the button a Click clicks

    // Held, the key is pressed again and again (the application times it):
    // the arrows, wherever they move a highlight, a selection or the cursor.
    bool repeats() const;
};

// Every key of every screen in one table, read like the README's key
// table: a screen's rows, one a key; a key without a row does nothing.
class KeyTable {
public:
    static std::span<const KeyBinding> bindings();
    // The row of the key on the screen; action None when there is none.
    static KeyBinding find(KeyScreen screen, HardwareKey key);
};
