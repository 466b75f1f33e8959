// The step: falling blocks, elevators and their loads, damaged platforms,
// trap doors and fire pits. Matching and limits are in BoardMatching.cpp.

#include "engine/Board.h"

// Advances the board by one step and reports whether anything needs redrawing. While blocks vanish
// (vanishCountdown > 0), only vanishStep and the fire pit animation run; otherwise the time limit
// ticks, each column not marked resting steps, the fixtures step, and matches are searched if a
// column changed or a landing asked for it. Any state other than Intro and Playing does nothing
// and returns false.
bool Board::step()
{
    if (state == BoardState::Intro) {
        introStep();
        return true;
    }
    if (state != BoardState::Playing)
        return false;

    ++stepCounter;
    bool changed = false;
    // Snapshot taken before columnStep marks more columns resting, so the bounds check below still
    // covers columns that came to rest during this step.
    restingAtStart = restingColumns;
    if (vanishCountdown > 0) {
        vanishStep();
        // Only the fire pits' animation runs while blocks vanish.
        for (int i = 0; i < fixtureIds.size();) {
            bool removed = false;
            if (stored(fixtureIds[i]).kind == ObjectKind::FirePit)
                firePitStep(i, removed);
            if (!removed)
                ++i;
        }
        // During a vanishing, only columns that vanishStep or a fire pit marked dirty count as a
        // change.
        changed = dirtyColumns.any();
    } else {
        timeLimitTick();
        // Columns whose bit is set in restingColumns are skipped; the bounds check below calls
        // wake for any column it has to correct.
        for (int c = restingColumns.nextMissing(0); c < width; c = restingColumns.nextMissing(c + 1))
            columnStep(c);
        for (int i = 0; i < fixtureIds.size();) {
            bool removed = false;
            const ObjectKind kind = stored(fixtureIds[i]).kind;
            if (kind == ObjectKind::FirePit) {
                // A pit that catches an object starts the shared vanishing countdown, so the next
                // step runs vanishStep.
                if (firePitStep(i, removed))
                    vanishCountdown = vanishSteps;
            } else if (kind == ObjectKind::TrapDoor) {
                removed = trapDoorStep(i);
            }
            if (!removed)
                ++i;
        }
        // findMatches is skipped while matchFree holds: it is set when a search found nothing and
        // cleared by fall and elevatorTrip whenever a matching object moves, so a repeat search
        // could not differ.
        if ((dirtyColumns.any() || checkMatches) && width > 0) {
            if (!matchFree && findMatches())
                vanishCountdown = vanishSteps;
            changed = true;
        }
    }
    // Bounds in locals: object writes cannot change them.
    const int w = width;
    const int h = height;
    // Largest pixel coordinate still on the grid: with cellSize 20 and width 10, right is 180.
    const float right = float((w - 1) * cellSize);
    const float bottom = float((h - 1) * cellSize);
    // A column found resting before this step was on the grid then, and
    // nothing in it has moved since.
    for (int c = restingAtStart.nextMissing(0); c < w; c = restingAtStart.nextMissing(c + 1)) {
        for (ObjectId id : columnLists[size_t(c)]) {
            BoardObject& o = stored(id);
            // Bitwise: one branch instead of eight on a test that nearly always fails.
            const bool off = (o.x < 0) | (o.x > right) | (o.y < 0) | (o.y > bottom) | (unsigned(o.col) >= unsigned(w))
                | (unsigned(o.row) >= unsigned(h));
            if (off) {
                keepInside(o);
                // The column may have been marked resting; waking it lets the corrected object be
                // stepped again.
                wake(c);
            }
        }
    }
    // Runs last so it sees whether this step changed anything: the move limit only ends the game
    // once the board has stopped moving.
    moveLimitCheck(changed);
    // Any landing's request was served by the search above in this same step.
    checkMatches = false;
    return changed || hudDirty;
}

// Steps one column, whose list runs from bottom (index 0) to top. The stepped flags are cleared
// first, so each object moves at most once a step, whichever pass reaches it. The column is marked
// resting only when it holds no elevator and every object was found at rest.
void Board::columnStep(int column)
{
    ObjectList& list = columnLists[size_t(column)];
    bool hasElevator = false;
    for (ObjectId id : list) {
        BoardObject& o = stored(id);
        o.stepped = false;
        hasElevator = hasElevator || o.kind == ObjectKind::Elevator;
    }

    // Elevators first, bottom to top: they carry their loads.
    for (int i = 0; hasElevator && i < list.size(); ++i) {
        BoardObject& e = stored(list[i]);
        if (e.kind != ObjectKind::Elevator || e.stepped)
            continue;
        // A stopped elevator waits out its countdown, then starts a trip in the direction
        // goingDown names. A descending one (vy > 0) is left to the top-to-bottom pass, which
        // calls elevatorTrip with Trip::Down.
        if (e.vy == 0) {
            if (e.countdown > 0) {
                --e.countdown;
                e.stepped = true;
            } else {
                elevatorTrip(column, i, e.goingDown ? Trip::Down : Trip::Up);
            }
        } else if (e.vy < 0) {
            elevatorTrip(column, i, Trip::Up);
        }
    }

    // Then everything else, top to bottom, so a stack falls together.
    bool resting = !hasElevator;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        BoardObject& o = stored(list[i]);
        if (o.stepped)
            continue;
        if (o.vy == 0 && !o.riding && o.kind != ObjectKind::DamagedPlatform && o.kind != ObjectKind::Elevator
            && (!isOpen(o.col, o.row + 1) || restsOnObjectBelow(list, i))) {
            // At rest, as most blocks are most steps: what fall() would
            // work out for it changes nothing.
            o.stepped = true;
            continue;
        }
        resting = false;
        // A damaged platform always clears resting, so a column holding one is stepped every step.
        if (o.kind == ObjectKind::DamagedPlatform) {
            if (platformStep(column, i))
                dirtyColumns.set(column);
        } else if (o.kind == ObjectKind::Elevator) {
            elevatorTrip(column, i, Trip::Down);
        } else if (!o.riding && fall(column, i)) {
            dirtyColumns.set(column);
        }
    }
    if (resting)
        restingColumns.set(column);
}

// Example: a block at col 3, row 5 with x = 60 and y = 100, over a non-riding object at y = 120,
// rests; at y = 101 it does not.
bool Board::restsOnObjectBelow(const ObjectList& list, int index) const
{
    // Exactly in its cell, not drifting sideways, on an object exactly in
    // the row below that does not ride: fall() would start it and put it
    // straight back.
    const BoardObject& o = stored(list[index]);
    if (index == 0 || o.vx != 0 || o.x != float(o.col * cellSize) || o.y != float(o.row * cellSize))
        return false;
    const BoardObject& below = stored(list[index - 1]);
    return !below.riding && below.y == float((o.row + 1) * cellSize);
}

// Moves one falling object and returns false when nothing changed: it was not falling, or it
// started and stopped in the same call. Starting a fall is not reported to the match search; only
// a landing after flight sets checkMatches.
bool Board::fall(int column, int index)
{
    const ObjectList& list = columnLists[size_t(column)];
    BoardObject& o = stored(list[index]);
    o.stepped = true;
    // A block in flight is no part of any match: only starting and landing
    // change what a search would see.
    if (takesPartInMatches(o))
        matchFree = false;
    bool started = false;
    if (o.vy == 0 && isOpen(o.col, o.row + 1)) {
        o.vy = fallSpeed;
        started = true;
    }
    if (o.vy == 0)
        return false;

    o.advance();
    const int ry = o.nearestY();
    const int rx = o.nearestX();
    // Tests the pixel at the object's bottom edge. Example: ry = 103 gives pixel row 122; if that
    // is closed, the object is placed at row 122 / 20 - 1 = 5.
    if (openAtPixel(rx, ry + 19)) {
        if (index > 0) {
            const BoardObject& below = stored(list[index - 1]);
            // The object below reaches above this one's bottom, so this one is set flush on top of
            // it, and takes a rider's speed if that object rides.
            if (below.nearestY() < ry + cellSize) {
                // Landed on the object below, or on a moving elevator's load.
                o.y = float(below.nearestY() - cellSize);
                if (below.riding) {
                    o.riding = true;
                    o.vy = below.vy;
                } else {
                    o.vy = 0;
                    if (!started)
                        checkMatches = true;
                }
            }
        }
        o.updateCell();
    } else {
        o.vy = 0;
        o.placeAt(o.col, (ry + 19) / cellSize - 1);
        checkMatches = true;
    }
    // Checked both before and after the move, as o's state changes in between.
    if (takesPartInMatches(o))
        matchFree = false;
    return !(started && o.vy == 0);
}

// Sets the speed of an elevator and of the riders directly above it, up to the first object that
// does not ride or another elevator. With snap, each is placed in the row above the previous: an
// elevator at index 2, row 8 with two riders puts indices 2 to 4 at rows 8, 7 and 6 and returns 4.
int Board::setChainSpeed(int column, int elevatorIndex, float speed, bool snap)
{
    const ObjectList& list = columnLists[size_t(column)];
    BoardObject& e = stored(list[elevatorIndex]);
    const int baseRow = e.row;
    int top = elevatorIndex;
    for (int i = elevatorIndex; i < list.size(); ++i) {
        BoardObject& o = stored(list[i]);
        if (i > elevatorIndex && (!o.riding || o.kind == ObjectKind::Elevator))
            break;
        o.vy = speed;
        if (snap)
            o.placeAt(o.col, baseRow - (i - elevatorIndex));
        top = i;
    }
    return top;
}

bool Board::loadTakesPartInMatches(int column, int elevatorIndex) const
{
    const ObjectList& list = columnLists[size_t(column)];
    for (int i = elevatorIndex + 1; i < list.size(); ++i) {
        const BoardObject& o = stored(list[i]);
        if (!o.riding || o.kind == ObjectKind::Elevator)
            break;
        if (takesPartInMatches(o))
            return true;
    }
    return false;
}

// Stops the riders from index upward, up to the first object that does not ride or another
// elevator; vanishStep passes the lowest index it removes.
void Board::releaseRiders(int column, int index)
{
    // No wake: every caller takes an object off the column next.
    const ObjectList& list = columnLists[size_t(column)];
    for (int i = index; i < list.size(); ++i) {
        BoardObject& o = stored(list[i]);
        if (!o.riding || o.kind == ObjectKind::Elevator)
            break;
        o.riding = false;
        o.vy = 0;
    }
}

// Snaps a descending elevator to its lower end once reached, and a stopped or rising one to its
// upper end, updating the cell only in the upper case.
bool Board::atPathEnd(BoardObject& e)
{
    if (e.vy > 0) {
        if (e.nearestY() >= cellSize * e.pathRow2) {
            e.y = float(cellSize * e.pathRow2);
            return true;
        }
    } else if (cellSize * e.pathRow1 >= e.nearestY()) {
        e.y = float(cellSize * e.pathRow1);
        e.updateCell();
        return true;
    }
    return false;
}

void Board::elevatorTrip(int column, int elevatorIndex, Trip trip)
{
    BoardObject& e = stored(columnLists[size_t(column)][elevatorIndex]);
    // Records the opposite direction, so the next trip from rest turns back.
    e.goingDown = trip == Trip::Up;
    // Taken before the move as well as after: a load that leaves or reaches its rows changes what
    // a search would see.
    const bool loadTookPart = loadTakesPartInMatches(column, elevatorIndex);
    if (trip == Trip::Up)
        raiseLoad(column, elevatorIndex);
    else
        lowerLoad(column, elevatorIndex);
    // A trip that ended stops the elevator, which then waits elevatorWait steps at that end.
    if (e.vy == 0)
        e.countdown = elevatorWait;
    // Riders between rows are no part of any match.
    if (loadTookPart || loadTakesPartInMatches(column, elevatorIndex))
        matchFree = false;
    checkMatches = true;
    dirtyColumns.set(column);
}

void Board::raiseLoad(int column, int elevatorIndex)
{
    const ObjectList& list = columnLists[size_t(column)];
    BoardObject& e = stored(list[elevatorIndex]);
    // An elevator above its upper end does not rise.
    if (e.row < e.pathRow1)
        return;
    const int top = setChainSpeed(column, elevatorIndex, -elevatorSpeed, false);
    // From the top of the load down, so each one is stopped by the one above.
    for (int i = top; i >= elevatorIndex; --i) {
        BoardObject& q = stored(list[i]);
        const int before = q.nearestY();
        q.advance();
        q.stepped = true;
        if (q.nearestY() < 0)
            q.y = 0;
        // The top edge is free and not at the board's top: the object moves unless the one above
        // blocks it.
        if (openAtPixel(q.nearestX(), q.nearestY()) && q.nearestY() != 0) {
            if (i + 1 < list.size()) {
                const BoardObject& above = stored(list[i + 1]);
                if (q.nearestY() < above.nearestY() + cellSize) {
                    q.y = float(above.nearestY() + cellSize);
                    const bool aboveHolds = (above.riding && above.vy == 0)
                        || above.kind == ObjectKind::DamagedPlatform;
                    // Stops only when it could not move at all and the object above holds still.
                    if (before == q.nearestY() && aboveHolds)
                        q.vy = 0;
                }
            }
            q.updateCell();
        } else {
            // row still holds the cell from before this move, so this puts the object back and
            // stops it.
            q.placeAt(q.col, q.row);
            q.vy = 0;
        }
    }
    // At the top, the whole chain stops and is snapped into the rows just above the elevator.
    if (atPathEnd(e))
        setChainSpeed(column, elevatorIndex, 0, true);
}

void Board::lowerLoad(int column, int elevatorIndex)
{
    const ObjectList& list = columnLists[size_t(column)];
    BoardObject& e = stored(list[elevatorIndex]);
    if (e.pathRow2 < e.row)
        return;
    if (e.vy == 0)
        setChainSpeed(column, elevatorIndex, elevatorSpeed, false);
    // Walks up from the elevator's index, stopping at the first object that does not ride or at
    // another elevator, so each object follows the one below.
    for (int i = elevatorIndex; i < list.size(); ++i) {
        BoardObject& s = stored(list[i]);
        if (!s.riding || (i > elevatorIndex && s.kind == ObjectKind::Elevator))
            break;
        s.stepped = true;
        const int elevatorBefore = e.nearestY();
        s.advance();
        if (openAtPixel(s.nearestX(), s.nearestY() + 19)) {
            if (i > 0) {
                const BoardObject& below = stored(list[i - 1]);
                if (below.nearestY() < s.nearestY() + cellSize) {
                    s.y = float(below.nearestY() - cellSize);
                    // Pushed back to where the elevator was: it is blocked.
                    if (s.nearestY() == elevatorBefore)
                        s.vy = 0;
                }
            }
            s.updateCell();
        } else {
            // The bottom edge hit closed terrain: the chain stops, snapped into rows above the
            // elevator's cell.
            e.updateCell();
            setChainSpeed(column, elevatorIndex, 0, true);
        }
    }
    if (atPathEnd(e))
        setChainSpeed(column, elevatorIndex, 0, false);
}

// Cracks a platform only while a block sits flush on it. With countdown 0 it advances one crack
// stage and waits crackDelay steps before the next; at crackStages it is removed and its terrain
// emptied. Returns true when the frame changed or the platform went. Without a load the countdown
// resets, so the next load cracks it at once.
bool Board::platformStep(int column, int index)
{
    const ObjectList& list = columnLists[size_t(column)];
    const ObjectId id = list[index];
    BoardObject& p = stored(id);
    if (index + 1 < list.size()) {
        const BoardObject& above = stored(list[index + 1]);
        if (above.isBlock() && above.nearestY() + cellSize == p.nearestY()) {
            if (p.countdown > 0) {
                --p.countdown;
                return false;
            }
            ++p.frame;
            if (p.frame >= crackStages) {
                if (selected == id)
                    selected = noObject;
                setTerrain(p.col, p.row, ObjectKind::Empty);
                removeFromColumn(column, index);
                return true;
            }
            p.countdown = crackDelay;
            return true;
        }
    }
    p.countdown = 0;
    return false;
}

// While its cell's terrain is Empty, the door waits for an object in its row, then seals the cell.
// After trapDelay steps the gap in frame closes one pixel per step (4, 3, 2, 1, 0), and the step
// after it reaches 0 the cell becomes Wall and the fixture is removed; only then does it return
// true, so step keeps its index.
bool Board::trapDoorStep(int fixtureIndex)
{
    BoardObject& t = stored(fixtureIds[fixtureIndex]);
    const int column = t.col;
    if (terrainAt(t.col, t.row) == ObjectKind::Empty) {
        // A column unchanged since the door looked last has nothing in its row.
        const ObjectList& list = unchangedSinceLastStep(column) ? noObjects : Board::column(column);
        for (ObjectId id : list) {
            if (stored(id).row == t.row) {
                setTerrain(t.col, t.row, ObjectKind::Sealed);
                t.countdown = trapDelay;
                break;
            }
        }
        return false;
    }
    if (t.frame > 0) {
        if (t.countdown > 0) {
            --t.countdown;
        } else {
            --t.frame;
            t.countdown = 0;
            dirtyColumns.set(column);
        }
        return false;
    }
    setTerrain(t.col, t.row, ObjectKind::Wall);
    removeFixture(fixtureIndex);
    dirtyColumns.set(column);
    return true;
}

// Sets fire to the first object found in its row while its terrain is Empty: the object starts
// vanishing, the cell is sealed, the freeze timer in vy starts, and true is returned. The timer
// drops by one each step outside a vanishing; when a later call finds it at exactly 1, the pit
// becomes Wall and is removed.
bool Board::firePitStep(int fixtureIndex, bool& removed)
{
    BoardObject& f = stored(fixtureIds[fixtureIndex]);
    const int column = f.col;
    bool burning = false;
    if (terrainAt(f.col, f.row) == ObjectKind::Empty) {
        // A column unchanged since the pit looked last has nothing in its row.
        const ObjectList& list = unchangedSinceLastStep(column) ? noObjects : Board::column(column);
        for (ObjectId id : list) {
            BoardObject& o = stored(id);
            if (o.row == f.row) {
                o.countdown = vanishSteps;
                o.carried = false;
                setTerrain(f.col, f.row, ObjectKind::Sealed);
                f.vy = freezeTime;
                cue(SoundCue::Burn);
                burning = true;
                break;
            }
        }
    } else if (f.vy == 1.0f) {
        setTerrain(f.col, f.row, ObjectKind::Wall);
        removeFixture(fixtureIndex);
        dirtyColumns.set(column);
        removed = true;
        return false;
    }
    // While the timer runs outside a vanishing, countdown is zeroed, so the frame below advances
    // every step.
    if (f.vy != 0 && vanishCountdown == 0) {
        f.vy -= 1.0f;
        f.countdown = 0;
    }
    if (f.countdown > 0) {
        --f.countdown;
    } else {
        f.countdown = 2;  // each frame shows for 3 steps
        f.frame = (f.frame + 1) % fireFrames;
        dirtyColumns.set(column);
    }
    return burning;
}
