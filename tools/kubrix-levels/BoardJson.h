#pragma once

#include <QString>

class Board;

// The whole state of a board as JSON: every Board field by its name (the
// terrain and the match search's cell table as rows, top row first), each
// object with its 18 fields in saved-game order, the lists in their order.
QString boardJson(const Board& board);
