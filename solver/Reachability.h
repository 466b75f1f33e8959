#pragma once

#include "engine/Board.h"

#include <QHash>

#include <array>
#include <unordered_map>

// What the blocks could still do if each moved alone: a block only ever
// goes sideways, down, or up an elevator shaft, so the cells it may reach
// and the sideways moves it takes to get there are worked out once per
// terrain and starting cell, generously (other blocks are thought away, any
// cell may hold a block up). From that:
// - a position is lost when some block can reach neither a block of its own
//   colour nor a fire pit left to burn it;
// - the moves still needed are at least, for each block, half the moves that
//   bring it beside its nearest partner (the partner moving too), or all
//   those that take it into a pit.
class Reachability {
public:
    static constexpr int lost = -1;

    // The moves the blocks need at least, or `lost`.
    int movesNeeded(const Board& board);

private:
    static constexpr quint8 unreachable = 0xff;
    using Distances = std::array<quint8, Board::maxCells>;

    struct Paths {
        Distances moves {};   // sideways moves to reach each cell
        Distances beside {};  // sideways moves to stand beside each cell
    };

    const Paths& pathsFrom(const Board& board, quint64 terrainKey, int cell);
    static Distances movesFrom(const Board& board, int cell);

    // Blocks hold on to their paths while others are added: the entries
    // must not move as the table grows, as a QHash's do.
    std::unordered_map<quint64, Paths> known;
    QHash<quint64, int> pairCosts;   // moves for two blocks to meet
};
