/*
 * Keeps the set being edited as a Snapshot of the set and the level in hand, and sends every
 * change through edit(). edit() changes a copy and, when the set differs, hands the old snapshot
 * to record() for the past history. undo() and redo() move snapshots between past, now and future
 * through travel(). beginStroke() and endStroke() bracket a drag, so only the state before its
 * first change is recorded. isModified() compares the set with `saved`.
 */
#include "levels/LevelSetEdit.h"

#include "levels/Refusal.h"

#include <algorithm>

LevelSetEdit::LevelSetEdit(const LevelSetDesign& set, int levelIndex)
    : now { set, std::clamp(levelIndex, 0, int(set.levels.size()) - 1) }
    , saved(set)
{
    Q_ASSERT(!set.levels.isEmpty());
}

void LevelSetEdit::selectLevel(int index)
{
    now.level = std::clamp(index, 0, levelCount() - 1);
}

template <typename Change> bool LevelSetEdit::edit(Change change)
{
    Snapshot after = now;
    if (!change(after))
        return false;
    // Only the selection moved: the level in hand follows, but no history step is made.
    if (after.set == now.set) {
        now.level = after.level;
        return true;
    }
    record(now);
    now = after;
    return true;
}

void LevelSetEdit::record(const Snapshot& before)
{
    future.clear();
    // Within a stroke, only the first change is recorded. Redo is still dropped on every change,
    // including later paints of the same stroke.
    if (inStroke && strokeRecorded)
        return;
    strokeRecorded = inStroke;
    past.push_back(before);
    // Past historySteps, the oldest step is discarded.
    if (past.size() > historySteps)
        past.pop_front();
}

bool LevelSetEdit::paint(int col, int row, ObjectKind piece, QString* problem)
{
    return edit([&](Snapshot& s) { return s.set.levels[s.level].paint(col, row, piece, problem); });
}

bool LevelSetEdit::placeElevator(int col, int row, int endRow, QString* problem)
{
    return edit([&](Snapshot& s) { return s.set.levels[s.level].placeElevator(col, row, endRow, problem); });
}

bool LevelSetEdit::resize(int width, int height, QString* problem)
{
    return edit([&](Snapshot& s) { return s.set.levels[s.level].resize(width, height, problem); });
}

bool LevelSetEdit::setLimit(int limit, QString* problem)
{
    return edit([&](Snapshot& s) { return s.set.levels[s.level].setLimit(limit, problem); });
}

void LevelSetEdit::clearLevel()
{
    edit([](Snapshot& s) {
        s.set.levels[s.level].clear();
        return true;
    });
}

void LevelSetEdit::setMoveLimited(bool moveLimited)
{
    edit([&](Snapshot& s) {
        s.set.moveLimited = moveLimited;
        return true;
    });
}

bool LevelSetEdit::setCount(int count, QString* problem)
{
    // Checked before edit(), so a refused count leaves the history alone.
    if (count < 1 || count > levelCount()) {
        return refuse(problem, QStringLiteral("The count is 1 to %1, the levels of the set.").arg(levelCount()));
    }
    return edit([&](Snapshot& s) {
        s.set.count = count;
        return true;
    });
}

void LevelSetEdit::followCount(LevelSetDesign& set, int oldSize) const
{
    const int size = int(set.levels.size());
    // The count tracks the size only while it equals the old size. With 4 levels and a count of 4,
    // adding one makes 5; with a count of 2 it stays 2. Deleting from 4 with a count of 4 gives 3.
    set.count = set.count == oldSize ? size : std::clamp(set.count, 1, size);
}

void LevelSetEdit::newLevel()
{
    edit([this](Snapshot& s) {
        const LevelDesign& model = s.set.levels[s.level];
        const int oldSize = int(s.set.levels.size());
        // The pre-increment inserts after the level in hand and makes the new level the one in
        // hand.
        s.set.levels.insert(++s.level, LevelDesign::walledIn(model.width(), model.height(), model.limit()));
        followCount(s.set, oldSize);
        return true;
    });
}

void LevelSetEdit::duplicateLevel()
{
    edit([this](Snapshot& s) {
        const int oldSize = int(s.set.levels.size());
        const LevelDesign copy = s.set.levels[s.level];
        s.set.levels.insert(++s.level, copy);
        followCount(s.set, oldSize);
        return true;
    });
}

bool LevelSetEdit::deleteLevel(QString* problem)
{
    // Refused before edit(), so the set never becomes empty.
    if (levelCount() == 1) {
        return refuse(problem, QStringLiteral("A set keeps at least one level."));
    }
    return edit([this](Snapshot& s) {
        const int oldSize = int(s.set.levels.size());
        s.set.levels.removeAt(s.level);
        // After deleting the last level, the new last level is in hand.
        s.level = std::min(s.level, int(s.set.levels.size()) - 1);
        followCount(s.set, oldSize);
        return true;
    });
}

bool LevelSetEdit::moveLevel(int step, QString* problem)
{
    const int to = now.level + step;
    if (to < 0 || to >= levelCount()) {
        return refuse(
            problem, step < 0 ? QStringLiteral("This is the first level.") : QStringLiteral("This is the last level."));
    }
    return edit([&](Snapshot& s) {
        s.set.levels.move(s.level, to);
        s.level = to;
        return true;
    });
}

void LevelSetEdit::beginStroke()
{
    inStroke = true;
    strokeRecorded = false;
}

void LevelSetEdit::endStroke()
{
    inStroke = false;
    strokeRecorded = false;
}

bool LevelSetEdit::undo()
{
    return travel(past, future);
}

bool LevelSetEdit::redo()
{
    return travel(future, past);
}

bool LevelSetEdit::travel(std::deque<Snapshot>& from, std::deque<Snapshot>& to)
{
    if (from.empty())
        return false;
    // The snapshot being left goes onto the other deque, so the step can be walked back.
    to.push_back(now);
    now = from.back();
    from.pop_back();
    return true;
}
