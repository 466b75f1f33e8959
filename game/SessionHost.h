#pragma once

#include "engine/Board.h"
#include "game/Prompter.h"
#include "solver/LevelSolver.h"

// What a game session needs of the screen that shows it: the player's
// answers, the celebration, the game clock, the block pictures, repaints,
// and where to go when play or the demonstrations end.
class SessionHost : public Prompter {
public:
    // The level-completed celebration; returns once it has closed by itself.
    virtual void celebrate(const QString& message) = 0;

    // The game clock: the session's tick() (or demoTick()) `ticksPerSecond`
    // times a second until it is stopped. A stopped clock keeps the board
    // still behind a question.
    virtual void startClock(int ticksPerSecond) = 0;
    virtual void stopClock() = 0;

    // The block colours get new pictures.
    virtual void dealBlockPictures() = 0;
    // A level, a demonstration's level or a saved game is on the board now:
    // place it and draw everything.
    virtual void boardLoaded() = 0;
    // A step or a tap changed the board: draw what it marked.
    virtual void boardChanged() = 0;
    // The board makes a sound.
    virtual void boardSound(SoundCue cue) = 0;
    // The next move of a plan that clears the level from the board as it
    // stands: show it for a while.
    virtual void showHint(const Hint& hint) = 0;

    // Play is over (left, lost, completed, or no level to play): back to
    // the title menu.
    virtual void playEnded() = 0;
    // A saved game goes on: the play screen, without a new game.
    virtual void playRestored() = 0;
    // No demonstration can be played, not even the first.
    virtual void demonstrationsEnded() = 0;
};
