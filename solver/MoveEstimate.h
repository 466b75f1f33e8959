#pragma once

class Board;

// A rough number of moves still needed to clear the board: each colour
// needs at least one, more when its blocks lie further apart than side by
// side; a lone block needs a fire pit. -1 when the position is lost: more
// lone colours than fire pits left to burn them.
int estimateMoves(const Board& board);
