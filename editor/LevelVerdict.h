#pragma once

#include "solver/LevelSolver.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

struct LevelSetDesign;

// What the line under the editor's board says of the level in hand: the
// warnings `kubrix-levels check` gives of it, then the solver's answer.
//
// The solver searches on a thread of its own, at the lowest priority, so
// the frames never wait for it: a change abandons the search under way
// (its thread ends on its own, and is joined once it has), and a new one
// starts once the level has stayed as it is for `quietTicks` ticks of the
// editor's clock. Nothing here blocks but the destructor.
class LevelVerdict {
public:
    static constexpr int quietTicks = 10; // at the editor's 25 ticks a second: 0.4 s

    explicit LevelVerdict(const SearchLimits& limits = budget());
    LevelVerdict(const LevelVerdict&) = delete;
    LevelVerdict& operator=(const LevelVerdict&) = delete;
    ~LevelVerdict();

    // A search for a level as the author sees it: no margin, some seconds.
    static SearchLimits budget();

    // The level in hand changed, or another is in hand: its warnings are
    // read at once and its search starts when it has been quiet a while.
    void levelChanged(const LevelSetDesign& set, int levelIndex);
    // One tick of the editor's clock; true when the answer changed.
    bool tick();
    // Nothing more to look for: the search under way is abandoned and none
    // is due.
    void stop();

    enum class Answer { Searching, Solvable, NoSolutionYet };
    Answer answer() const { return state; }
    // The check's warnings of the level, in the check's words.
    const QStringList& warnings() const { return warningLines; }
    // "Searching...", "Solvable: 7 moves, keeps 62% of the limit", "No
    // solution found yet".
    QString answerText() const;
    // The solver's result once it has answered.
    const SolverResult& result() const { return solved; }
    // Searches started, for tests: a change while one waits starts none.
    int searchesStarted() const { return started; }

private:
    struct Search;

    void startSearch();
    void retire();

    LevelSolver solver;
    Board level;        // what the next search looks at
    int quietLeft = -1; // ticks until it starts; -1 when none is due
    std::shared_ptr<Search> running;
    std::vector<std::shared_ptr<Search>> retiring; // abandoned, ending on their own
    Answer state = Answer::Searching;
    QStringList warningLines;
    SolverResult solved;
    int started = 0;
};
