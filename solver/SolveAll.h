#pragma once

#include "solver/LevelSolver.h"

#include <QList>

#include <functional>

// Solves every board of `levels` (freshly loaded levels), `jobs` of them
// side by side on threads of their own, the last first. `report` is called on the calling
// thread with each level's index and result, in the order of `levels`, as
// soon as that level and all before it are done.
void solveAll(const QList<Board>& levels, const LevelSolver& solver, int jobs,
              const std::function<void(qsizetype, const SolverResult&)>& report);
