#pragma once

#include <QRect>

class Painter;
class Theme;

// The sign on the play screen while a hint is looked for: a box over the
// board that says so and how to call it off, with a light that runs to and
// fro a little every tick of the game clock, so the player sees the game is
// alive while the board stands still. A tap on it calls the search off.
class HintSign {
public:
    // Where it stands on a screen `width` by `height` pixels.
    static QRect area(int width, int height);

    // A search has started: the light starts at the left.
    void reset() { phase = 0; }
    void tick() { ++phase; }
    void paint(Painter& painter, const Theme& theme, int width, int height) const;

private:
    int phase { 0 };  // ticks since the search started
};
