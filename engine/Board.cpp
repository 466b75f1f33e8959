/*
 * Board set-up and bookkeeping. One object store begins with an empty marker and a wall marker in
 * slots 0 and 1, and per-column id lists, fixture ids and the terrain grid refer into it. setUp
 * empties it back to the markers. Each add, remove or terrain change clears the resting-column or
 * match-free shortcuts that step() relies on, so the next step looks again.
 */
#include "engine/Board.h"

#include <algorithm>
#include <climits>

namespace {

BoardObject marker(ObjectKind kind)
{
    return BoardObject(0, 0, -1, -1, -9999, -9999, 0, kind, false, false);
}

} // namespace

Board::Board()
{
    objectStore.push_back(marker(ObjectKind::Empty));
    objectStore.push_back(marker(ObjectKind::Wall));
}

bool Board::setUp(int newWidth, int newHeight)
{
    // The size is checked before anything is touched, so a refused size leaves the board as it
    // was.
    if (newWidth < 1 || newWidth > maxWidth || newHeight < 1 || newHeight > maxHeight)
        return false;
    for (ObjectList& list : columnLists)
        list.clear();
    fixtureIds.clear();
    // Ids handed out before this call become invalid.
    objectStore.resize(2);  // the markers stay
    // Room for an object on every cell, so loading a level does not regrow the store.
    objectStore.reserve(2 + size_t(newWidth * newHeight));
    width = newWidth;
    height = newHeight;
    terrainGrid.fill(ObjectKind::Empty);
    // Every cell's entry starts at the empty marker.
    cellIndex.fill(emptyMarkerId);
    vanishCountdown = 0;
    checkMatches = true;
    hudDirty = true;
    completed = false;
    blocksLeft = 0;
    selected = noObject;
    score = 0;
    dirtyColumns.resize(width);
    restingColumns.resize(width);
    matchFree = false;
    return true;
}

void Board::markRiders()
{
    wakeAll();
    for (int c = 0; c < width; ++c) {
        sortColumn(c);
        int restHeight = 0;
        bool previousRides = false;
        // Columns are sorted bottom first, and y grows downward. An elevator rides; an object
        // rides when the one below it rode and it sits exactly one cell above. For an elevator at
        // 200, a block at 180 rides, but a block above it at 140 does not, since 140 + 20 is not
        // 180.
        for (ObjectId id : columnLists[c]) {
            BoardObject& o = stored(id);
            if (o.kind == ObjectKind::Elevator) {
                o.riding = true;
                restHeight = o.nearestY();
            } else if (previousRides && o.nearestY() + cellSize == restHeight) {
                o.riding = true;
                restHeight = o.nearestY();
            }
            previousRides = o.riding;
        }
    }
}

ObjectId Board::addToColumn(int column, const BoardObject& o)
{
    Q_ASSERT(column >= 0 && column < width);
    // The id is the store's size before the push; slots are never reused before the next setUp.
    const auto id = ObjectId(objectStore.size());
    objectStore.push_back(o);
    columnLists[size_t(column)].append(id);
    wake(column);
    return id;
}

ObjectId Board::addFixture(const BoardObject& o)
{
    // A new fixture has not looked at its column yet.
    restingColumns.clear();
    const auto id = ObjectId(objectStore.size());
    objectStore.push_back(o);
    fixtureIds.append(id);
    return id;
}

void Board::setTerrain(int col, int row, ObjectKind kind)
{
    if (col < 0 || row < 0 || col >= width || row >= height)
        return;
    // The grid's index is col + row * width.
    ObjectKind& cell = terrainGrid[size_t(col + row * width)];
    if (cell != kind) {
        cell = kind;
        // Rare enough to wake every column rather than work out which look here.
        restingColumns.clear();
    }
}

const BoardObject* Board::indexedObject(int col, int row) const
{
    if (col < 0 || row < 0 || col >= width || row >= height)
        return nullptr;
    return &stored(cellIndex[size_t(col + row * width)]);
}

void Board::removeColumnObjects(const std::function<bool(const BoardObject&)>& remove)
{
    for (int c = 0; c < width; ++c) {
        ObjectList& list = columnLists[size_t(c)];
        // A removed selected object clears the selection, so selectedObject never points at a
        // dropped slot; the slot itself stays in the store.
        list.removeIf([&](ObjectId id) {
            if (!remove(stored(id)))
                return false;
            if (selected == id)
                selected = noObject;
            return true;
        });
    }
    // Every column is woken, since any of them may have lost objects.
    wakeAll();
}

void Board::wake(int column)
{
    restingColumns.reset(column);
    matchFree = false;
}

void Board::wakeAll()
{
    restingColumns.clear();
    matchFree = false;
}

const ObjectList Board::noObjects;

const ObjectList& Board::column(int column) const
{
    // A column outside the board gets the shared empty list.
    return column >= 0 && column < width ? columnLists[size_t(column)] : noObjects;
}

void Board::sortColumn(int column)
{
    // Bottom first. Insertion sort: the lists are short and nearly sorted,
    // and it keeps equal heights in order without allocating.
    ObjectList& list = columnLists[size_t(column)];
    // Larger y first. For ys 200, 160, 180, the 180 moves in front of 160, giving 200, 180, 160.
    // The strict comparison keeps equal heights in their order.
    for (qsizetype i = 1; i < list.size(); ++i) {
        const ObjectId id = list[i];
        const float y = stored(id).y;
        qsizetype j = i;
        for (; j > 0 && stored(list[j - 1]).y < y; --j)
            list[j] = list[j - 1];
        list[j] = id;
    }
}

int Board::indexInColumn(int column, ObjectId id) const
{
    if (column < 0 || column >= width)
        return -1;
    // indexOf gives -1 when the id is not in the column.
    return int(columnLists[size_t(column)].indexOf(id));
}

void Board::removeFromColumn(int column, int index)
{
    // The index must be valid for that column.
    columnLists[size_t(column)].remove(index);
    wake(column);
}

void Board::removeFixture(int index)
{
    fixtureIds.remove(index);
}

void Board::keepInside(BoardObject& o) const
{
    // Play never takes an object off the grid; restored saved games are
    // checked but may still hold odd speeds, so this keeps them on it.
    const float right = float((width - 1) * cellSize);
    const float bottom = float((height - 1) * cellSize);
    if (o.x < 0 || o.x > right || o.y < 0 || o.y > bottom) {
        o.x = std::clamp(o.x, 0.0f, right);
        o.y = std::clamp(o.y, 0.0f, bottom);
    }
    // The cell is clamped even when the pixel position was already inside.
    o.col = std::clamp(o.col, 0, width - 1);
    o.row = std::clamp(o.row, 0, height - 1);
}

void Board::addScore(qint64 points)
{
    // The sum is taken in 64 bits and then clamped, so INT_MAX - 10 plus 32 gives INT_MAX rather
    // than wrapping.
    score = int(std::clamp(qint64(score) + points, qint64(INT_MIN), qint64(INT_MAX)));
}

void Board::markDrawn()
{
    // Clears the redraw marks that paint code reads.
    dirtyColumns.clear();
    hudDirty = false;
}
