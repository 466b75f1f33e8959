/*
 * Keeps the verdict on the level in hand. levelChanged reads the check's warnings at once, copies
 * the level into a Board and sets a quiet countdown. Each tick first joins abandoned threads that
 * have finished, then counts the quiet spell down and starts a search on its own thread, and
 * collects the result once that thread has set its done flag. stop moves the running search,
 * flagged as cancelled, into the retiring list, so outside the destructor a thread is joined only
 * after it has said it is done.
 */
#include "editor/LevelVerdict.h"

#include "base/Os.h"
#include "levels/LevelSetCheck.h"
#include "levels/LevelSetDesign.h"
#include "levels/LevelText.h"

#include <algorithm>

// One search's thread and flags; `result` is read only after `done` is seen with acquire, which
// pairs with the thread's release store.
struct LevelVerdict::Search {
    std::thread thread;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    SolverResult result; // written by the thread before it sets `done`
};

namespace {

// The check's warnings of one level of the set: the level is checked with
// the set's mode and count, alone, so only what concerns it is said.
QStringList warningsOf(const LevelSetDesign& set, int levelIndex)
{
    // A mode line and the set's count come before the level's text, so the check reads a set of
    // one level; for level 3 of a move-limited set of 10 the lines are ".1", "10", then what
    // toText(3) writes.
    const QStringList lines
        = QStringList { set.moveLimited ? QStringLiteral(".1") : QStringLiteral(".0"), QString::number(set.count) }
        + set.levels[levelIndex].toText(levelIndex + 1);
    const CheckReport report = checkLevelSet(
        lines, true, [&](Board& board, int number) { return loadLevelBlock(board, lines, 2, number, 1); });
    QStringList warnings;
    for (const CheckFinding& finding : report.findings) {
        // Findings that are not warnings are dropped.
        if (finding.warning)
            warnings << finding.message;
    }
    return warnings;
}

} // namespace

LevelVerdict::LevelVerdict(const SearchLimits& limits)
    : solver(limits)
{
}

// Every thread is told to cancel before any is joined, so they wind down together rather than one
// after another.
LevelVerdict::~LevelVerdict()
{
    if (running)
        running->cancelled = true;
    for (const auto& search : retiring)
        search->cancelled = true;
    if (running)
        running->thread.join();
    for (const auto& search : retiring)
        search->thread.join();
}

SearchLimits LevelVerdict::budget()
{
    SearchLimits limits;
    limits.marginPercent = 0;
    limits.maxSeconds = 20;
    return limits;
}

void LevelVerdict::levelChanged(const LevelSetDesign& set, int levelIndex)
{
    warningLines = warningsOf(set, levelIndex);
    level = set.levels[levelIndex].toBoard();
    level.moveLimited = set.moveLimited;
    level.levelNumber = levelIndex + 1;
    level.levelCount = set.count;
    // stop() comes before the countdown is set because stop() sets quietLeft to -1.
    stop();
    state = Answer::Searching;
    solved = SolverResult();
    quietLeft = quietTicks;
}

void LevelVerdict::stop()
{
    quietLeft = -1;
    if (!running)
        return;
    running->cancelled = true;
    retiring.push_back(std::move(running));
    running.reset();
}

bool LevelVerdict::tick()
{
    // The countdown: levelChanged sets 10, and the tenth tick takes it to 0 and starts the search.
    // A value of -1 or 0 starts nothing, so a change while one waits only restarts the count.
    retire();
    if (quietLeft > 0 && --quietLeft == 0) {
        quietLeft = -1;
        startSearch();
    }
    if (!running || !running->done.load(std::memory_order_acquire))
        return false;
    // The thread has stored done; the join collects its end, and the result can be copied.
    running->thread.join();
    solved = running->result;
    running.reset();
    state = solved.solved ? Answer::Solvable : Answer::NoSolutionYet;
    return true;
}

void LevelVerdict::startSearch()
{
    auto search = std::make_shared<Search>();
    ++started;
    // The thread works on copies of its own; its search stays held, running
    // or retiring, until the thread is joined.
    search->thread = std::thread([solver = solver, board = level, search = search.get()] {
        lowerThreadPriority();
        search->result = solver.solve(board, &search->cancelled);
        search->done.store(true, std::memory_order_release);
    });
    running = std::move(search);
}

// Joins the abandoned searches that have ended.
void LevelVerdict::retire()
{
    std::erase_if(retiring, [](const std::shared_ptr<Search>& search) {
        if (!search->done.load(std::memory_order_acquire))
            return false;
        search->thread.join();
        return true;
    });
}

QString LevelVerdict::answerText() const
{
    switch (state) {
    case Answer::Searching: return QStringLiteral("Searching...");
    case Answer::NoSolutionYet: return QStringLiteral("No solution found yet");
    case Answer::Solvable: break;
    }
    // The share of the limit left, in 64 bits so the product cannot overflow: limitLeft 31 of
    // limit 50 gives 3100 / 50 = 62. A limit of 0 gives 0.
    const int kept = solved.limit > 0 ? int(qint64(solved.limitLeft) * 100 / solved.limit) : 0;
    return QStringLiteral("Solvable: %1 %2, keeps %3% of the limit")
        .arg(solved.moves)
        .arg(solved.moves == 1 ? QStringLiteral("move") : QStringLiteral("moves"))
        .arg(kept);
}
