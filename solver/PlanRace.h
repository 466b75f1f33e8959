#pragma once

#include "solver/PlanSearch.h"

#include <QList>

#include <atomic>

// Runs one search per entrant side by side, each on a thread of its own,
// and returns the plan found first; the others stop then. Which way of
// searching finds a plan soonest differs from level to level by orders of
// magnitude, so the race is much quicker than any one of them. Stops early
// when `cancelled` becomes true; without a plan it returns the last outcome.
// Each searches towards the `known` runs too (searchPlan).
SearchOutcome raceForPlan(const PlayPosition& start, int fullLimit, const QList<SearchLimits>& entrants,
                          const std::atomic<bool>* cancelled = nullptr, const KnownPlans* known = nullptr);
