#pragma once

#include "levels/LevelSetDesign.h"

#include <deque>

// A level set while its author edits it: the set, the level in hand, and
// the history that undo and redo walk. Every edit that changes something is
// one step of the history (a stroke of the mouse, however many cells it
// paints, is one); an edit refused, or one that changes nothing, is none.
// The history keeps the last `historySteps` steps; a new edit drops what
// could be redone.
class LevelSetEdit {
public:
    static constexpr int historySteps = 200;

    explicit LevelSetEdit(const LevelSetDesign& set = {}, int levelIndex = 0);

    const LevelSetDesign& set() const { return now.set; }
    const LevelDesign& level() const { return now.set.levels[now.level]; }
    int levelIndex() const { return now.level; }
    int levelCount() const { return int(now.set.levels.size()); }
    // Another level in hand; no step of the history.
    void selectLevel(int index);

    // The level in hand (LevelDesign says what each refuses).
    bool paint(int col, int row, ObjectKind piece, QString* problem = nullptr);
    bool placeElevator(int col, int row, int endRow, QString* problem = nullptr);
    bool resize(int width, int height, QString* problem = nullptr);
    bool setLimit(int limit, QString* problem = nullptr);
    void clearLevel();

    // The set. The count follows the number of levels while it equals it,
    // and stays within 1 and that number.
    void setMoveLimited(bool moveLimited);
    bool setCount(int count, QString* problem = nullptr);
    // A level after the one in hand, which it becomes: of the same size and
    // limit, walls round an empty inside.
    void newLevel();
    // A copy of the level in hand after it, which becomes the level in hand.
    void duplicateLevel();
    // False for the last level of the set, which stays.
    bool deleteLevel(QString* problem = nullptr);
    // The level in hand one place earlier (-1) or later (+1) in the set.
    bool moveLevel(int step, QString* problem = nullptr);

    // Paints from here to endStroke() are one step.
    void beginStroke();
    void endStroke();

    bool canUndo() const { return !past.empty(); }
    bool canRedo() const { return !future.empty(); }
    bool undo();
    bool redo();

    // Whether the set differs from the one last saved (or first given).
    bool isModified() const { return !(now.set == saved); }
    void markSaved() { saved = now.set; }

private:
    struct Snapshot {
        LevelSetDesign set;
        int level = 0;
    };

    // Applies `change` to a copy; when it succeeds and changes the set, the
    // copy becomes the set and the old one a step of the history.
    template <typename Change> bool edit(Change change);
    // The newest step of `from` becomes the set, and the set the newest of `to`.
    bool travel(std::deque<Snapshot>& from, std::deque<Snapshot>& to);
    void record(const Snapshot& before);
    void followCount(LevelSetDesign& set, int oldSize) const;

    Snapshot now;
    LevelSetDesign saved;
    std::deque<Snapshot> past;   // what undo brings back, newest last
    std::deque<Snapshot> future; // what redo brings back, newest last
    bool inStroke = false;
    bool strokeRecorded = false;
};
