#pragma once

#include "solver/LevelSolver.h"

#include <QList>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

// Recordings of the level in play that clear it from its start (the shipped
// demonstration, the player's best run): a hint follows them where it can.
struct LevelRuns {
    Board level;                  // as loaded
    QList<QList<DemoMove>> runs;
};

// Looks for the player's hint on a thread of its own, so the game's frames
// keep their time while it thinks. The game starts it, asks now and then
// whether it is done, and takes the hint; it owns the thread throughout
// (one search at a time; a new one or the end abandons the last).
class HintSearch {
public:
    explicit HintSearch(const SearchLimits& limits = budget());
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;
    ~HintSearch();

    // What a hint may cost: a few seconds on the clock, whatever else the
    // machine is doing.
    static SearchLimits budget();

    // Starts looking from a copy of `board`, a board in play, following
    // `runs` where it can; the copy makes no sound and keeps the limits
    // setting as it is now.
    void start(const Board& board, LevelRuns runs = {});
    bool isRunning() const { return running; }
    // The hint once the search is over (found or not); nothing while it
    // runs or when none was started. Taking it ends the search. A search
    // kept from its end past the budget (a starved thread) ends without
    // a hint.
    std::optional<Hint> take();
    // Abandons the search, if one runs, and waits for its thread.
    void cancel();

private:
    SearchLimits limits;
    std::thread worker;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    std::chrono::steady_clock::time_point began;
    Hint result;  // written by the worker before it sets `done`
    bool running = false;
};
