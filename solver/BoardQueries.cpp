/*
 * Answers questions about a Board by scanning the object lists of its columns: whether anything on
 * it runs on time, meaning an elevator or a damaged platform with a block on it; whether a block
 * is wedged against walls; and whether the board has settled. isLoadedPlatform compares an object
 * with the one after it in its column's list, and hasTimer, hasTimers and hasLoadedPlatform build
 * on it column by column.
 */
#include "solver/BoardQueries.h"

bool isLoadedPlatform(const Board& board, int column, int index)
{
    const ObjectList& list = board.column(column);
    // The last object in the list has nothing after it, so it can never be loaded.
    if (index + 1 >= list.size())
        return false;
    const BoardObject& p = board.object(list[index]);
    const BoardObject& above = board.object(list[index + 1]);
    // Loaded means the next object is a block whose nearest Y is exactly one cell less than the
    // platform's.
    return p.kind == ObjectKind::DamagedPlatform && above.isBlock()
        && above.nearestY() + Board::cellSize == p.nearestY();
}

bool hasTimer(const Board& board, int column)
{
    const ObjectList& list = board.column(column);
    for (int i = 0; i < list.size(); ++i) {
        // Returns at the first elevator or loaded platform in the column.
        if (board.object(list[i]).kind == ObjectKind::Elevator || isLoadedPlatform(board, column, i))
            return true;
    }
    return false;
}

bool hasTimers(const Board& board)
{
    for (int c = 0; c < board.width; ++c) {
        if (hasTimer(board, c))
            return true;
    }
    return false;
}

bool hasLoadedPlatform(const Board& board)
{
    for (int c = 0; c < board.width; ++c) {
        for (int i = 0; i < board.column(c).size(); ++i) {
            if (isLoadedPlatform(board, c, i))
                return true;
        }
    }
    return false;
}

bool isWalledOff(const Board& board, ObjectId block, int direction)
{
    const BoardObject& o = board.object(block);
    // terrainAt() answers Wall outside the grid.
    return o.vy == 0 && !o.riding && o.isAligned() && board.terrainAt(o.col, o.row + 1) == ObjectKind::Wall
        && board.terrainAt(o.col + direction, o.row) == ObjectKind::Wall;
}

bool isAtRest(const Board& board)
{
    // A vanish still counting down means the board is still changing.
    if (board.vanishCountdown > 0)
        return false;
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const BoardObject& o = board.object(id);
            // Riding blocks are skipped: only a block that falls on its own keeps the board from
            // being at rest.
            if (o.isBlock() && !o.riding && o.vy != 0)
                return false;
        }
    }
    for (ObjectId id : board.fixtures()) {
        const BoardObject& f = board.object(id);
        if (board.terrainAt(f.col, f.row) == ObjectKind::Sealed)
            return false;  // a fire pit burning or a trap door closing
    }
    return true;
}
