// The level intro and the player's side: taps, sideways moves, cursor keys.

#include "engine/Board.h"

#include "base/RandomGenerator.h"

#include <algorithm>
#include <cmath>

void Board::setState(BoardState newState)
{
    if (newState != BoardState::Playing) {
        state = newState;
        return;
    }

    stepCounter = 0;
    state = BoardState::Intro;
    checkMatches = true;
    introStepsLeft = introSteps;

    // The pieces fly in from a corner or, two times in three, the centre.
    float startX;
    float startY;
    const float right = float((width - 1) * cellSize);
    const float bottom = float((height - 1) * cellSize);
    switch (standardRandom() / 2731) { // 0 .. 11
    case 0: startX = right; startY = bottom; break;
    case 1: startX = 0; startY = bottom; break;
    case 2: startX = 0; startY = 0; break;
    case 3: startX = right; startY = 0; break;
    default:
        startX = float(cellSize * width - 10) * 0.5f;
        startY = float(cellSize * height - 10) * 0.5f;
        break;
    }
    for (int c = 0; c < width; ++c) {
        for (ObjectId id : columnLists[size_t(c)]) {
            BoardObject& o = stored(id);
            const float endX = float(o.nearestX());
            const float endY = float(o.nearestY());
            o.x = std::trunc(startX);
            o.y = std::trunc(startY);
            o.vy = std::trunc((endY - startY) / float(introSteps));
            o.vx = std::trunc((endX - startX) / float(introSteps));
        }
    }
}

void Board::introStep()
{
    // No wake: the intro ends with every object at rest in the cell it flew
    // from, so what the step knew of resting columns and matches still holds.
    dirtyColumns.setAll();
    for (int c = 0; c < width; ++c) {
        for (ObjectId id : columnLists[size_t(c)]) {
            BoardObject& o = stored(id);
            if (introStepsLeft > 0) {
                o.advance();
            } else {
                o.placeAt(o.col, o.row);
                o.vx = 0;
                o.vy = 0;
            }
        }
    }
    // Also a board without column objects starts, on the sixth step.
    if (introStepsLeft == 0)
        state = BoardState::Playing;
    else
        --introStepsLeft;
}

bool Board::tap(int x, int y, TapSource source)
{
    if (vanishCountdown > 0 || state != BoardState::Playing)
        return false;
    dirtyColumns.clear();
    if (x < 0 || y < 0)
        return false;
    const int col = x / cellSize;
    const int row = y / cellSize;
    if (col >= width || row >= height)
        return false;

    ObjectId target = isOpen(col, row) ? emptyMarkerId : wallMarkerId;
    for (ObjectId id : columnLists[size_t(col)]) {
        const BoardObject& o = stored(id);
        if (o.y <= float(y) && float(y) < o.y + float(cellSize)) {
            target = id;
            break;
        }
    }
    BoardObject& t = stored(target);

    if (selected != noObject) {
        BoardObject& s = stored(selected);
        if (col == s.col && row == s.row) {
            // The cursor's own cell: pick the block up or put it down.
            if (!t.isBlock())
                return false;
            t.carried = !t.carried;
            dirtyColumns.set(s.col);
            selected = target;
            return true;
        }
        if (s.carried && s.isBlock() && !t.isBlock()) {
            // A carried block moves one column toward the tap.
            if (!s.riding && s.vy != 0)
                return false;
            if (col == s.col)
                return false;
            const int destination = col < s.col ? s.col - 1 : s.col + 1;
            // Once the moves are used up no further move is made.
            const bool movesLeft = !moveLimitApplies() || limit > 0;
            const bool moved = movesLeft && moveObject(s.col, destination, selected);
            if (moved && moveLimitApplies()) {
                hudDirty = true;
                --limit;
            }
            if (findMatches())
                vanishCountdown = vanishSteps;
            return moved;
        }
        s.hasCursor = false;
        s.carried = false;
        dirtyColumns.set(s.col);
    }

    t.hasCursor = true;
    if (t.isBlock() && source == TapSource::Stylus)
        t.carried = true;
    if (target == emptyMarkerId || target == wallMarkerId)
        t.placeAt(col, row);
    selected = target;
    dirtyColumns.set(t.col);
    return true;
}

bool Board::moveObject(int from, int to, ObjectId id)
{
    if (to < 0 || to >= width)
        return false;
    const int index = indexInColumn(from, id);
    if (index < 0)
        return false;
    BoardObject& o = stored(id);

    const int x2 = o.nearestX() + (to - from) * cellSize;
    const int y0 = o.nearestY();
    // Terrain at the top or bottom edge snaps the object into the row that
    // holds most of it; its middle must fit.
    bool snap = !openAtPixel(x2, y0);
    const int shift = snap ? 1 : 0;
    if (!openAtPixel(x2, y0 + 10))
        return false;
    if (!openAtPixel(x2, y0 + cellSize))
        snap = true;

    const float top = float(y0);
    const float bottom = float(y0 + 19);
    for (ObjectId otherId : columnLists[size_t(to)]) {
        const BoardObject& r = stored(otherId);
        const bool overlaps = (top >= r.y && top < r.y + float(cellSize))
            || (bottom >= r.y && bottom < r.y + float(cellSize));
        if (!overlaps)
            continue;
        if (r.kind == ObjectKind::DamagedPlatform && snap)
            continue;
        return false;
    }

    if (o.riding)
        releaseRiders(from, index);
    removeFromColumn(from, index);
    sortColumn(from);
    columnLists[size_t(to)].append(id);
    wake(to);
    dirtyColumns.set(from);
    dirtyColumns.set(to);
    o.x = float(x2);
    if (snap)
        o.placeAt(to, o.row + shift);
    else
        o.col = to;
    keepInside(o);
    sortColumn(to);
    if (isOpen(o.col, o.row + 1))
        o.vy = fallSpeed;
    return true;
}

QPoint Board::cursorTarget(int direction) const
{
    const BoardObject* s = selectedObject();
    if (!s)
        return QPoint(width * cellSize / 2, height * cellSize / 2);
    int dx = 1;
    int dy = 1;
    switch (direction) {
    case 0: dy = -19; break;
    case 1: dy = 21; break;
    case 2: dx = -19; break;
    case 3: dx = 21; break;
    default: break;
    }
    return QPoint(s->nearestX() + dx, s->nearestY() + dy);
}

std::optional<QPoint> Board::blockTarget(int step) const
{
    // Cells in reading order: row by row from the top, each from the left.
    const auto order = [this](int col, int row) { return row * width + col; };
    const BoardObject* s = selectedObject();
    const int from = s ? order(s->nearestX() / cellSize, s->nearestY() / cellSize) : (step > 0 ? -1 : width * height);
    const BoardObject* best = nullptr;
    int bestDistance = 0;
    for (int c = 0; c < width; ++c) {
        for (ObjectId id : columnLists[size_t(c)]) {
            const BoardObject& o = stored(id);
            if (!o.isBlock() || id == selected)
                continue;
            // How far on from the cursor, going round the ends.
            const int cells = width * height + 1;
            const int distance = ((order(c, o.nearestY() / cellSize) - from) * step + cells) % cells;
            if (!best || distance < bestDistance) {
                best = &o;
                bestDistance = distance;
            }
        }
    }
    if (!best)
        return std::nullopt;
    return QPoint(best->col * cellSize + cellSize / 2, int(best->y) + cellSize / 2);
}
