#pragma once

// The title menu's Options: the options dialog on copies of the settings.
// Save takes them over, makes the music follow (paused or resumed, never
// restarted) and loads the graphic set chosen, "Default" when that one
// cannot be loaded; Cancel changes nothing.
class GameOptions {
public:
    enum class Outcome { Unchanged, Saved, NewGraphicSet };

    // Runs the dialog modally.
    static Outcome edit();
};
