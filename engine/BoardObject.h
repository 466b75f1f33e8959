#pragma once

#include "engine/ObjectKind.h"

#include <climits>

// A double converted to int, truncated toward zero; values beyond the int
// range saturate instead of overflowing, NaN gives 0.
inline int saturatedInt(double value)
{
    if (!(value > double(INT_MIN)))  // also NaN
        return value != value ? 0 : INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value);
}

// Converts to int the way the board rounds positions: nearest(v) is v as a
// double plus 0.5, truncated toward zero. Inline: the board rounds every
// object's position several times a step.
inline int nearest(float value)
{
    return saturatedInt(double(value) + 0.5);
}

// v truncated toward zero, saturating like nearest().
inline int truncated(float value)
{
    return saturatedInt(double(value));
}

// A block, elevator, damaged platform, fire pit or trap door, or one of the
// board's two cursor markers. The fields are in saved-game order.
class BoardObject {
public:
    BoardObject() = default;
    // Placed at rest in cell (col, row). A trap door starts open 4 pixels; an
    // elevator whose row is the lower end of its path goes down first.
    BoardObject(int col, int row, int pathCol1, int pathRow1, int pathCol2, int pathRow2,
                int frame, ObjectKind kind, bool hasCursor, bool carried);

    bool isBlock() const { return isBlockKind(kind); }
    int nearestX() const { return nearest(x); }
    int nearestY() const { return nearest(y); }
    // Exactly in its row (objects in motion are between rows most steps).
    bool isAligned() const { return row * 20 == nearestY(); }

    void placeAt(int column, int rowIndex);
    // The cell is the one holding the top-left corner.
    void updateCell();
    void advance();

    ObjectKind kind = ObjectKind::Empty;
    bool hasCursor = false;
    bool carried = false;    // picked up by the player
    int frame = 0;           // crack stage, fire frame, or trap door gap in pixels
    float x = 0;             // pixels from the board's left edge
    float y = 0;             // pixels from the board's top edge
    int col = 0;
    int row = 0;
    int pathCol1 = 0;        // elevator: upper end of its path
    int pathRow1 = 0;
    int pathCol2 = 0;        // elevator: lower end of its path
    int pathRow2 = 0;
    float vy = 0;            // pixels per step, down positive; a fire pit's freeze timer
    float vx = 0;            // pixels per step; only the level intro moves sideways
    bool riding = false;     // carried along by an elevator
    int countdown = 0;       // steps left of a vanishing, a rest or an animation stage
    bool stepped = false;    // already moved in the current step
    bool goingDown = false;  // elevator: the next trip goes down
};
