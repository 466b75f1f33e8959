#pragma once

#include <QString>

class Board;

// Loads level `number` from a level-set file: an optional mode line (".1":
// the set is played against moves, any other line starting with "." against
// time), the count of levels, then the level blocks in any order. The lines
// of the file read last are kept on the board and reused while the same path
// is asked for, but the file must still open every time. True when the board
// holds the level (state Loaded).
bool loadLevelFile(Board& board, const QString& path, int number);
