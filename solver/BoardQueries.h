#pragma once

#include "engine/Board.h"

// What the search asks of a board in play.

// A block rests on the damaged platform at `index` of column `column`, so
// the platform crumbles as time passes.
bool isLoadedPlatform(const Board& board, int column, int index);
// Something changes by itself given time in this column: an elevator, or a
// loaded damaged platform.
bool hasTimer(const Board& board, int column);
bool hasTimers(const Board& board);
bool hasLoadedPlatform(const Board& board);
// The block rests on a wall with a wall or the board's edge beside it
// toward `direction` (-1 left, +1 right): walls stay, so it can never be
// taken that way from where it is.
bool isWalledOff(const Board& board, ObjectId block, int direction);
// Nothing falls, vanishes, burns or closes (elevators and what they carry
// may move, and loaded platforms crumble).
bool isAtRest(const Board& board);
