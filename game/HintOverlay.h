#pragma once

#include "engine/Board.h"

#include <QPoint>

class Painter;
struct Hint;

// The hint on the play screen: a frame around the block to pick up and an
// arrow to where it goes, drawn over the board for a number of game ticks.
class HintOverlay {
public:
    void show(const Hint& hint, int ticks);
    void clear() { ticksLeft = 0; }
    bool isShown() const { return ticksLeft > 0; }
    // One game tick; true when the hint has just gone, so the board under
    // it is drawn again.
    bool tick();
    // Over the board whose top-left cell is at `origin`; nothing when the
    // block is no longer there to take.
    void paint(Painter& painter, const Board& board, QPoint origin) const;

private:
    ObjectId block { Board::noObject };
    int direction { 0 };
    int columns { 0 };
    int ticksLeft { 0 };
};
