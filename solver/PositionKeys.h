#pragma once

#include "engine/Board.h"

#include <QList>

#include <vector>

// Compact names for the positions of one level, which the search compares
// instead of whole boards. A position is told apart by its layout (the
// terrain that can change and, per column, what lies in which row, with the
// loads of elevators) and by its phase (where each elevator is in its
// cycle). Which block is which does not matter, nor where the cursor is.
//
// The elevators keep a timetable of their own: played alone from the start,
// each shuttles the same way whatever happens around it, unless a load or a
// block in its shaft stops it; only vanishings hold them up, as they hold up
// the clock. A position whose elevators all keep the timetable is, after
// waiting, the same as any later position with its layout; the search
// compares such positions by layout alone.
class PositionKeys {
public:
    // `start` is the position searched from; the timetable runs for
    // `horizon` steps in which the columns move.
    PositionKeys(const Board& start, int horizon);

    quint64 layout(const Board& board) const;
    quint64 phase(const Board& board) const;
    // Every elevator is where the timetable has it after `activeSteps`
    // steps in which the columns moved (PlayPosition).
    bool keepsTimetable(const Board& board, int activeSteps) const;

private:
    static quint32 liftPhase(const BoardObject& elevator);

    QList<int> changingCells;        // terrain indices that can change
    int liftCount = 0;
    std::vector<quint32> timetable;  // per step, the phase of each elevator
};

// Mixes a value into a running 64-bit hash.
quint64 mixedKey(quint64 hash, quint64 value);
