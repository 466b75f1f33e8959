#pragma once

#include "engine/Board.h"

#include <QPoint>

class Painter;
struct Hint;

// The hint on the play screen: a frame around the block to pick up and an
// arrow to where it goes, drawn over the board for a number of game ticks
// from the step its first tap is due at (a plan may wait for an elevator
// first).
class HintOverlay {
public:
    void show(const Hint& hint, int ticks);
    void clear() { ticksLeft = 0; }
    bool isShown(const Board& board) const { return ticksLeft > 0 && board.stepCounter >= fromStep; }
    // One game tick of `board`; true when the hint has just come or gone,
    // so the board is drawn again in full.
    bool tick(const Board& board);
    // Over the board whose top-left cell is at `origin`; nothing when the
    // block is no longer there to take.
    void paint(Painter& painter, const Board& board, QPoint origin) const;

private:
    ObjectId block { Board::noObject };
    int direction { 0 };
    int columns { 0 };
    int fromStep { 0 };
    int ticksLeft { 0 };
};
