#pragma once

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "solver/PlanSearch.h"

#include <QList>
#include <QString>

#include <atomic>

struct SolverResult {
    bool solved = false;
    QString reason;                // why not, when not solved
    QList<DemoMove> taps;          // the recording, when solved
    int moves = 0;                 // sideways moves of blocks
    int steps = 0;                 // steps of play until the level was cleared
    int limit = 0;                 // the level's limit
    int limitLeft = 0;             // at the end, when the first time unit runs out at once
    qint64 nodes = 0;              // positions expanded
    int firstMoves = 0;            // sensible first moves: different positions that are not lost
    double seconds = 0;            // CPU time spent
};

// The next move of a plan that clears the board from where it is.
struct Hint {
    bool found = false;
    QString reason;                // why not, when nothing was found
    ObjectId block = Board::noObject;
    int direction = 0;             // -1 left, +1 right
    int columns = 0;
    DemoMove firstTap;             // the next tap to make, and its step
    int planMoves = 0;             // of the whole plan from here
    int planTaps = 0;
    int planSteps = 0;             // until the board is clear
    qint64 nodes = 0;
    double seconds = 0;
};

// A loaded level started as the demonstration screen starts it, past its
// intro, with limits on and the first time unit running out at once.
Board startedLevel(const Board& level);

// Searches for taps that clear a level within its limit, leaving the margin,
// by playing the real board (PlanSearch), and turns the plan found into a
// recording that the demonstration screen replays.
//
// Time-limited levels are played as if the first time unit ran out at the
// first step, the worst case of a demonstration series, whose board carries
// its tick counter from one level to the next; the result holds on any board.
class LevelSolver {
public:
    explicit LevelSolver(SearchLimits limits = {})
        : limits(limits)
    {
    }

    // `level` holds a freshly loaded level (state Loaded). Stops early when
    // `cancelled` becomes true.
    SolverResult solve(const Board& level, const std::atomic<bool>* cancelled = nullptr) const;

    // Replays a recording on a copy of the loaded level through the shared
    // playback routine, as the game's demonstration screen does, with the
    // first time unit running out at once. True when it clears the level with
    // the margin left; `limitLeft` and `steps` tell how it ended.
    bool verify(const Board& level, const QList<DemoMove>& taps, int* limitLeft = nullptr, int* steps = nullptr) const;

    // The next move towards clearing `board`, a board in play, from where it
    // is; no margin is asked for. Stops early when `cancelled` becomes true.
    // With `known` runs of the level, a board on one of them gets its next
    // move at once, and a search from elsewhere heads for them as well as
    // for a clear board. The limits' seconds are those of the whole hint.
    Hint hint(const Board& board, const std::atomic<bool>* cancelled = nullptr, const KnownPlans* known = nullptr) const;

private:
    SearchLimits limits;
};
