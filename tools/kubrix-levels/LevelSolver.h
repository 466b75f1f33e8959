#pragma once

#include "engine/Board.h"
#include "engine/DemoPlayback.h"

#include <QList>
#include <QString>

struct SolverLimits {
    int pace = 8;                  // fewest steps between two taps
    int marginPercent = 25;        // limit that must be left at the end
    qint64 maxNodes = 400000;      // positions expanded before giving up
    double maxSeconds = 300;       // CPU time before giving up
};

struct SolverResult {
    bool solved = false;
    QString reason;                // why not, when not solved
    QList<DemoMove> taps;          // the recording, when solved
    int moves = 0;                 // sideways moves of blocks
    int steps = 0;                 // steps of play until the level was cleared
    int limit = 0;                 // the level's limit
    int limitLeft = 0;             // at the end, when the first time unit runs out at once
    qint64 nodes = 0;              // positions expanded
    double seconds = 0;            // CPU time spent
};

// Searches for taps that clear a level within its limit, leaving the margin,
// by playing the real board: positions are boards at rest, a move is "pick up
// a block and take it k columns left or right" or "wait for an elevator or a
// crumbling platform", played tap by tap at the given pace. Time-limited
// levels are searched for few steps, move-limited ones for few moves; the
// search is best-first, guided by how far apart the blocks of each colour
// are, and drops positions it has reached before at no greater cost.
//
// Time-limited levels are played as if the first time unit ran out at the
// first step, the worst case of a demonstration series, whose board carries
// its tick counter from one level to the next; the result holds on any board.
class LevelSolver {
public:
    explicit LevelSolver(SolverLimits limits = {})
        : limits(limits)
    {
    }

    // `level` holds a freshly loaded level (state Loaded).
    SolverResult solve(const Board& level) const;

    // Replays a recording on a copy of the loaded level through the shared
    // playback routine, as the game's demonstration screen does, with the
    // first time unit running out at once. True when it clears the level with
    // the margin left; `limitLeft` and `steps` tell how it ended.
    bool verify(const Board& level, const QList<DemoMove>& taps, int* limitLeft = nullptr, int* steps = nullptr) const;

private:
    SolverLimits limits;
};
