#pragma once

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "solver/PositionKeys.h"

#include <QList>
#include <QMultiHash>
#include <QSet>

#include <optional>
#include <utility>

// The rest of a known run played from a position, and what it does there:
// it clears the board.
struct KnownFinish {
    QList<DemoMove> taps;             // at the steps of the board it was played on
    ObjectId block = Board::noObject; // the first block it takes sideways
    int direction = 0;                // -1 left, +1 right
    int columns = 0;                  // that block's first move, in columns
    DemoMove firstTap;                // the tap that picks that block up (or moves it, when held already)
    int moves = 0;                    // sideways moves of blocks, all told
    int endStep = 0;                  // the board's step once it is clear
};

// Positions known to lead to a win: those along recorded runs of one level
// (the shipped demonstration, a player's best run), step by step, and where
// a run taps before the board has come to rest, that board once at rest. A
// position is compared by the solver's position keys (its layout and the
// phase of its elevators), so a board reached another way or at another time
// is known too; what the run does from there is played on that board before
// it is offered, since the clock, the cursor or a crumbling platform may
// differ.
class KnownPlans {
public:
    KnownPlans() = default;
    // `level` is the level as loaded; each run is a recording of taps made
    // from its start as the demonstration screen starts it. A run that does
    // not clear the level adds nothing.
    KnownPlans(const Board& level, const QList<QList<DemoMove>>& runs);

    bool isEmpty() const { return waypoints.isEmpty(); }
    // The board is of this plans' level (size and unchanging terrain).
    bool fits(const Board& board) const;
    // A run passes a position with the board's key: a quick look before
    // finishFrom.
    bool mayKnow(const Board& board) const { return waypoints.contains(keyOf(board)); }
    // The rest of a run from `board`, a board of this level in play, when
    // one clears it from there; none otherwise.
    std::optional<KnownFinish> finishFrom(const Board& board) const;

private:
    // A run stands there with the tap `nextTap` to come, its steps counted
    // from `step`.
    struct Waypoint {
        int run = 0;
        int nextTap = 0;
        int step = 0;
        int heldCell = -1;  // the cell of the block the next tap moves, when held already
    };

    quint64 keyOf(const Board& board) const;
    // Adds the waypoint under the board's key unless the run was there before.
    void note(QList<std::pair<quint64, Waypoint>>& found, QSet<quint64>& seen, const Board& board,
              const Waypoint& waypoint) const;
    std::optional<KnownFinish> play(const Board& board, const Waypoint& waypoint) const;
    // The run's taps from the waypoint on, at `board`'s steps; the held
    // block picked up first when the board does not hold it, and a pick-up
    // left out that would put down what the board holds already.
    QList<DemoMove> tapsFrom(const Board& board, const Waypoint& waypoint, ObjectId& pickUpFirst) const;

    std::optional<PositionKeys> keys;
    QList<QList<DemoMove>> runs;
    QMultiHash<quint64, Waypoint> waypoints;
    int width = 0;
    int height = 0;
    QList<int> wallCells;  // of the level: they stay walls
};
