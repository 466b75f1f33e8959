#pragma once

// The screen the game widget shows.
enum class GameScreen {
    PlayScreen = 0,         // the board and the status line
    InstructionsScreen = 1, // title picture and the instructions
    CreditsScreen = 2,      // title picture and the credits
    TitleScreen = 3,        // the menu
    SavedGamesScreen = 4,   // the list of saved games
    DemoScreen = 5,         // a demonstration on the board
    EditorScreen = 6,       // the level editor
};

// The identity of each button of the game widget, the argument of its
// clicked signal.
enum class GameButton {
    Play = 0,
    Options = 1,
    Instructions = 2,
    Credits = 3,
    LoadSavedGames = 4,
    TextBack = 5,
    Abort = 6,
    SavedBack = 7,
    Demo = 8,
    Restart = 9,
    Pause = 10,
    Delete = 11,
    Load = 12,
    Quit = 13,
};

constexpr int gameButtonCount = 14;
