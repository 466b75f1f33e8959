/*
 * Sums a rough per-colour move count over the blocks not counting down, grouping them by kind and
 * noting each kind's leftmost and rightmost column. Fire pits count only where their cell's
 * terrain is empty. A kind with one block pays for reaching the nearest pit; a kind with several
 * pays for the gaps between them.
 */
#include "solver/MoveEstimate.h"

#include "engine/Board.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>

int estimateMoves(const Board& board)
{
    constexpr int colours = objectKindCount;
    int count[colours] = {};
    int minCol[colours];
    int maxCol[colours];
    std::fill(std::begin(minCol), std::end(minCol), Board::maxWidth);
    std::fill(std::begin(maxCol), std::end(maxCol), -1);
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const BoardObject& o = board.object(id);
            if (!o.isBlock() || o.countdown > 0)
                continue;
            const int k = int(o.kind);
            ++count[k];
            minCol[k] = std::min(minCol[k], c);
            maxCol[k] = std::max(maxCol[k], c);
        }
    }
    QVarLengthArray<int, 8> pitColumns;
    for (ObjectId id : board.fixtures()) {
        const BoardObject& f = board.object(id);
        if (f.kind == ObjectKind::FirePit && board.terrainAt(f.col, f.row) == ObjectKind::Empty)
            pitColumns.append(f.col);
    }
    int moves = 0;
    int lone = 0;
    for (int k = 0; k < colours; ++k) {
        if (count[k] == 0)
            continue;
        if (count[k] == 1) {
            ++lone;
            int distance = Board::maxWidth;
            for (int pit : pitColumns)
                distance = std::min(distance, std::abs(pit - minCol[k]));
            // With no pit left, distance stays maxWidth, but then lone exceeds the pit count and
            // the result is -1 anyway.
            moves += 1 + distance;
        } else {
            // Three blocks in columns 1, 4 and 6: span 5, minus 2 for side-by-side, so 1 + 3 = 4.
            moves += 1 + std::max(0, maxCol[k] - minCol[k] - (count[k] - 1));
        }
    }
    return lone > pitColumns.size() ? -1 : moves;
}
