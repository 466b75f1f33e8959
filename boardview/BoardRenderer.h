#pragma once

#include "boardview/BoardPictures.h"
#include "engine/ColumnSet.h"

class Board;
class BoardObject;
class Painter;

// How the cursor is drawn: the stylus player's thin corner brackets, or,
// while the player steers it with keys, a thick frame round the whole cell
// with a dark line inside, plain on any picture at any scale.
enum class CursorLook { Stylus, Keys };

// Draws a board through a painter, by the columns that changed since the
// last paint. Layers, bottom up: background, walls, the objects of each
// column (bottom first), the cursor, then fire pits and trap doors, so a
// fixture covers a block passing its cell and the cursor on it.
class BoardRenderer {
public:
    explicit BoardRenderer(const BoardPictures& pictures) : pictures(pictures) { }

    // Draws the board with its top-left cell at (originX, originY) on the
    // painter. A full repaint draws the whole background and marks every
    // column changed; otherwise each changed column is redrawn from its strip
    // of the background up. Returns the changed columns; the caller clears
    // them once the frame is painted.
    ColumnSet draw(Board& board, Painter& painter, int originX, int originY, bool full,
                   CursorLook cursorLook = CursorLook::Stylus) const;
    // One object at its position on the board.
    void drawObject(const BoardObject& object, Painter& painter, int originX, int originY) const;

private:
    void drawWalls(const Board& board, int column, Painter& painter, int originX, int originY) const;
    void drawBlock(const BoardObject& block, Painter& painter, int x, int y) const;
    void drawFirePit(const BoardObject& pit, Painter& painter, int x, int y) const;
    void drawTrapDoor(const BoardObject& door, Painter& painter, int x, int y) const;
    static void drawCursor(const BoardObject& selected, Painter& painter, int originX, int originY);
    static void drawKeyCursor(const BoardObject& selected, Painter& painter, int originX, int originY);

    BoardPictures pictures;
};
