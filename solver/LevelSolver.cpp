#include "solver/LevelSolver.h"

#include "solver/PlanRace.h"

#include <algorithm>
#include <chrono>

Board startedLevel(const Board& level)
{
    Board board = level;
    board.timeLimitSetting = [] { return true; };
    board.tickCounter = 0;
    board.setState(BoardState::Playing);
    while (board.state == BoardState::Intro)
        DemoPlayback().tickAndDraw(board);
    return board;
}

namespace {

// Plays a plan from `position` with a player that records its taps;
// returns the board at the end.
Board record(PlayPosition position, const Plan& plan, int pace, QList<DemoMove>& taps)
{
    const TapPlayer recorder(pace, &taps);
    recorder.settle(position);
    for (const PlanAction& action : plan)
        playAction(recorder, position, action);
    return position.board;
}

int movesOf(const Plan& plan)
{
    int moves = 0;
    for (const PlanAction& action : plan)
        moves += action.columns;
    return moves;
}

} // namespace

SolverResult LevelSolver::solve(const Board& level, const std::atomic<bool>* cancelled) const
{
    PlayPosition start { startedLevel(level), limits.pace };
    TapPlayer(limits.pace).settle(start);

    const SearchOutcome outcome = searchPlan(start, level.limit, limits, cancelled);
    SolverResult result;
    result.limit = level.limit;
    result.nodes = outcome.nodes;
    result.firstMoves = outcome.firstMoves;
    result.seconds = outcome.seconds;
    if (!outcome.found) {
        result.reason = outcome.reason;
        return result;
    }

    // Play the plan once more, recording the taps, and check the recording
    // the way the game will play it.
    record({ startedLevel(level), limits.pace }, outcome.plan, limits.pace, result.taps);
    result.moves = movesOf(outcome.plan);
    if (!verify(level, result.taps, &result.limitLeft, &result.steps)) {
        result.reason = QStringLiteral("the recording does not replay");
        return result;
    }
    result.solved = true;
    return result;
}

bool LevelSolver::verify(const Board& level, const QList<DemoMove>& taps, int* limitLeft, int* steps) const
{
    Board board = level;
    board.timeLimitSetting = [] { return true; };
    board.tickCounter = 0;
    board.setState(BoardState::Playing);
    DemoPlayback playback(taps);
    // Whatever the last tap sets going ends long before this.
    const int lastStep = taps.isEmpty() ? 0 : taps.last().step;
    while (board.state != BoardState::Over && board.stepCounter < lastStep + 2000)
        playback.tickAndDraw(board);
    if (limitLeft)
        *limitLeft = board.limit;
    if (steps)
        *steps = board.stepCounter;
    return board.state == BoardState::Over && board.completed
        && qint64(board.limit) * 100 >= qint64(limits.marginPercent) * level.limit;
}

Hint LevelSolver::hint(const Board& board, const std::atomic<bool>* cancelled, const KnownPlans* known) const
{
    const auto began = std::chrono::steady_clock::now();
    PlayPosition start { board, board.stepCounter };
    TapPlayer(limits.pace).settle(start);
    if (known && (known->isEmpty() || !known->fits(start.board)))
        known = nullptr;

    SearchOutcome outcome;
    // On a run's way as it stands, or once at rest.
    if (known)
        outcome.finish = known->finishFrom(board);
    if (known && !outcome.finish)
        outcome.finish = known->finishFrom(start.board);
    outcome.found = outcome.finish.has_value();
    if (!outcome.found) {
        // A plan, not the shortest: a greedier search that minds moves, not
        // steps, races the usual one, in what is left of the time.
        SearchLimits hintLimits = limits;
        hintLimits.marginPercent = 0;
        hintLimits.maxSeconds -= std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        outcome = raceForPlan(start, board.limit, { hintLimits, greedyVariant(hintLimits) }, cancelled, known);
    }
    Hint hint;
    hint.nodes = outcome.nodes;
    hint.seconds = outcome.seconds;
    if (!outcome.found) {
        hint.reason = outcome.reason;
        return hint;
    }
    QList<DemoMove> taps;
    const Board end = record({ board, board.stepCounter }, outcome.plan, limits.pace, taps);
    const auto move = std::find_if(outcome.plan.cbegin(), outcome.plan.cend(),
                                   [](const PlanAction& action) { return !action.isWait(); });
    const KnownFinish* finish = outcome.finish ? &*outcome.finish : nullptr;
    if (move != outcome.plan.cend() && !taps.isEmpty()) {
        hint.block = move->block;
        hint.direction = move->direction;
        hint.columns = move->columns;
        hint.firstTap = taps.first();
    } else if (finish) {
        // Waiting leads onto a known run (or the board stands on one).
        hint.block = finish->block;
        hint.direction = finish->direction;
        hint.columns = finish->columns;
        hint.firstTap = finish->firstTap;
    }
    hint.found = hint.block != Board::noObject;
    if (!hint.found) {
        hint.reason = QStringLiteral("the board clears without a move");
        return hint;
    }
    hint.planMoves = movesOf(outcome.plan) + (finish ? finish->moves : 0);
    hint.planTaps = int(taps.size()) + (finish ? int(finish->taps.size()) : 0);
    hint.planSteps = (finish ? finish->endStep : end.stepCounter) - board.stepCounter;
    return hint;
}
