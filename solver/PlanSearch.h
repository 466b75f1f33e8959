#pragma once

#include "solver/KnownPlans.h"
#include "solver/TapPlayer.h"

#include <QList>
#include <QString>

#include <atomic>

// One action of a plan: take `block` `columns` columns toward `direction`
// (-1 left, +1 right), or, without a block, wait for the next moment worth
// acting at (TapPlayer::waitForEvent).
struct PlanAction {
    ObjectId block = Board::noObject;
    qint8 direction = 0;
    qint8 columns = 0;

    bool isWait() const { return block == Board::noObject; }
};
using Plan = QList<PlanAction>;

// Plays one action tap by tap and lets the board settle; false when it
// cannot be made.
bool playAction(const TapPlayer& player, PlayPosition& position, const PlanAction& action);

// Which estimates order the positions to expand.
enum class SearchGuide : quint8 {
    AllEstimates,  // three queues taken in turn: the colours' spread, the moves needed, both
    SpreadOnly,    // one queue on the spread: each position is near the one before, so it is
                   // quick per position, where the others jump about
};

struct SearchLimits {
    int pace = 8;                  // fewest steps between two taps
    int marginPercent = 25;        // share of the level's limit to be left at the end
    qint64 maxNodes = 400000;      // positions expanded before giving up
    qint64 maxPositions = 50000000; // positions reached before giving up: about 150 bytes each
    int keptBoards = 2048;         // boards kept for expanding near them again, a few kilobytes each
    double maxSeconds = 300;       // time on the clock before giving up
    int goalWeight = 1;            // how much nearness to the goal counts against the cost so far
    SearchGuide guide = SearchGuide::AllEstimates;
    bool ordersByMoves = false;    // orders a time-limited level by moves made, not steps
                                   // (the clock still binds): finds plans that take their time
};

// `limits` made greedy for a plan of any length: one guide, weighted twice,
// ordering by moves. Quick per position and good where the usual search
// wanders; a hint races it against the usual one.
SearchLimits greedyVariant(SearchLimits limits);

struct SearchOutcome {
    bool found = false;
    QString reason;                // why not, when nothing was found
    Plan plan;                     // to the goal: a clear board, or a position on a known run
    std::optional<KnownFinish> finish; // the known run's rest from the end of the plan, when it ends there
    qint64 nodes = 0;              // positions expanded
    int firstMoves = 0;            // different positions the first move leads to that are not lost
    double seconds = 0;            // CPU time spent
};

// Searches for a plan that clears the board from `start` (a settled board in
// play) with the margin of `fullLimit`, the level's whole limit, left.
// Time-limited levels are searched for few steps, move-limited ones for few
// moves; the search is best-first, guided by how far apart the blocks of
// each colour are, and drops positions it has reached before at no greater
// cost. It stops early when `cancelled` becomes true. With `known` (plans of
// this level), a position from which a known run clears the board is a goal
// too.
SearchOutcome searchPlan(const PlayPosition& start, int fullLimit, const SearchLimits& limits,
                         const std::atomic<bool>* cancelled = nullptr, const KnownPlans* known = nullptr);
