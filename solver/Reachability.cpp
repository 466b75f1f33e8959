/*
 * Estimates the moves still needed to clear a board, or returns lost. Each settled block is
 * matched with its cheapest partner of the same kind, or with an open fire pit if it has no
 * partner. Per-cell distances come from a 0-1 breadth-first search in which falling and elevator
 * rides are free and sideways steps cost one. Distances are cached by terrain key and start cell,
 * and pair costs by terrain key and both cells, so boards with identical terrain reuse earlier
 * work.
 */
#include "solver/Reachability.h"

#include "solver/PositionKeys.h"

#include <QVarLengthArray>

#include <algorithm>
#include <deque>

namespace {

// Walls stay walls, and a sealed pit or door becomes one; a damaged platform
// may still break.
bool passable(const Board& board, int col, int row)
{
    // Cells off the board count as solid, so the searches never index outside the grid and
    // elevator runs stop at the edges.
    if (col < 0 || col >= board.width || row < 0 || row >= board.height)
        return false;
    const ObjectKind terrain = board.terrainAt(col, row);
    return terrain != ObjectKind::Wall && terrain != ObjectKind::Sealed;
}

} // namespace

int Reachability::movesNeeded(const Board& board)
{
    // Only the size and the terrain feed this key; the blocks do not, so boards whose blocks
    // differ but whose terrain matches share cached paths.
    quint64 terrainKey = quint64(board.width) << 8 | quint64(board.height);
    for (int i = 0; i < board.width * board.height; ++i)
        terrainKey = terrainKey * 31 + quint64(board.terrainCells()[size_t(i)]);
    const int cells = board.width * board.height;

    struct Block {
        ObjectKind kind;
        int cell;
        const Paths* paths;
    };
    QVarLengthArray<Block, 64> blocks;
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const BoardObject& o = board.object(id);
            // A block with a countdown is already vanishing and needs no partner.
            if (!o.isBlock() || o.countdown > 0)
                continue;
            const int cell = o.col + o.row * board.width;
            blocks.append({ o.kind, cell, &pathsFrom(board, terrainKey, cell) });
        }
    }
    QVarLengthArray<int, 8> pits;
    for (ObjectId id : board.fixtures()) {
        const BoardObject& f = board.object(id);
        // Only a pit whose cell is still Empty terrain can take a block.
        if (f.kind == ObjectKind::FirePit && board.terrainAt(f.col, f.row) == ObjectKind::Empty)
            pits.append(f.col + f.row * board.width);
    }

    int halves = 0;  // twice the moves
    int lone = 0;
    // Each pair is costed from both of its blocks, so the sum counts every meeting twice, hence
    // halves.
    for (const Block& a : blocks) {
        int best = unreachable * 2;
        for (const Block& b : blocks) {
            if (&a == &b || a.kind != b.kind)
                continue;
            const quint64 pair = mixedKey(terrainKey, quint64(a.cell) << 16 | quint64(b.cell));
            auto cost = pairCosts.constFind(pair);
            if (cost == pairCosts.cend()) {
                int meet = unreachable * 2;
                for (int x = 0; x < cells; ++x)
                    meet = std::min(meet, int(a.paths->moves[size_t(x)]) + int(b.paths->beside[size_t(x)]));
                cost = pairCosts.insert(pair, meet);
            }
            best = std::min(best, *cost);
        }
        // A sum of unreachable or more means one side can never get there, so it counts as no
        // partner.
        if (best < unreachable) {
            halves += best;
            continue;
        }
        // No partner ever: only a fire pit can take it.
        int pit = unreachable;
        for (int cell : pits)
            pit = std::min(pit, int(a.paths->moves[size_t(cell)]));
        if (pit == unreachable)
            return lost;
        ++lone;
        // The pit cost is doubled so that the final halving leaves its full cost.
        halves += 2 * pit;
    }
    // Each lone block needs a pit of its own.
    if (lone > pits.size())
        return lost;
    // For two reds 1 move from each other and a lone block 3 moves from a pit: halves = 1 + 1 + 6
    // = 8, giving (8 + 1) / 2 = 4 moves.
    return (halves + 1) / 2;
}

const Reachability::Paths& Reachability::pathsFrom(const Board& board, quint64 terrainKey, int cell)
{
    const quint64 key = mixedKey(terrainKey, quint64(cell));
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    Paths paths;
    paths.moves = movesFrom(board, cell);
    paths.beside.fill(unreachable);
    const int cells = board.width * board.height;
    for (int i = 0; i < cells; ++i) {
        const quint8 moves = paths.moves[size_t(i)];
        if (moves == unreachable)
            continue;
        const int col = i % board.width;
        // When this finishes, beside[j] is the fewest moves to reach any orthogonal neighbour of
        // j, which is where a partner must stand to touch j.
        const auto improve = [&paths, moves](int j) { paths.beside[size_t(j)] = std::min(paths.beside[size_t(j)], moves); };
        if (col > 0)
            improve(i - 1);
        if (col + 1 < board.width)
            improve(i + 1);
        if (i >= board.width)
            improve(i - board.width);
        if (i + board.width < cells)
            improve(i + board.width);
    }
    return known.emplace(key, paths).first->second;
}

Reachability::Distances Reachability::movesFrom(const Board& board, int cell)
{
    // The open run of each elevator's column around its path: a block that
    // gets on may ride anywhere along it.
    QVarLengthArray<std::pair<int, int>, 8> runs[Board::maxWidth];
    // A column can hold several elevators, each with its own run.
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const BoardObject& e = board.object(id);
            if (e.kind != ObjectKind::Elevator)
                continue;
            int top = e.pathRow1;
            while (passable(board, c, top - 1))
                --top;
            int bottom = e.pathRow2;
            while (passable(board, c, bottom + 1))
                ++bottom;
            runs[c].append({ top, bottom });
        }
    }

    // Falling and riding cost nothing, a sideways step one move.
    Distances moves;
    moves.fill(unreachable);
    std::deque<int> queue;
    moves[size_t(cell)] = 0;
    queue.push_back(cell);
    // Free moves go to the front of the deque and paid ones to the back, so cells leave the queue
    // in order of cost. A cell is queued again only when its cost drops.
    const auto reach = [&](int col, int row, int cost, bool free) {
        if (!passable(board, col, row))
            return;
        const int i = col + row * board.width;
        if (cost >= int(moves[size_t(i)]))
            return;
        moves[size_t(i)] = quint8(cost);
        if (free)
            queue.push_front(i);
        else
            queue.push_back(i);
    };
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int col = at % board.width;
        const int row = at / board.width;
        const int cost = moves[size_t(at)];
        // Row plus one is the cell below; a block drops into it at no cost.
        reach(col, row + 1, cost, true);
        for (const auto& [top, bottom] : runs[col]) {
            if (row >= top && row <= bottom) {
                for (int r = top; r <= bottom; ++r)
                    reach(col, r, cost, true);
            }
        }
        // A sideways step is the only paid move.
        reach(col - 1, row, cost + 1, false);
        reach(col + 1, row, cost + 1, false);
    }
    return moves;
}
