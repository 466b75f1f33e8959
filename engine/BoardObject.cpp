/*
 * Keeps an object's pixel position and grid cell in step at 20 pixels per cell: the constructor
 * and placeAt set both from a cell, advance moves the pixels by the velocity, and updateCell
 * derives the cell again.
 */
#include "engine/BoardObject.h"

BoardObject::BoardObject(int col, int row, int pathCol1, int pathRow1, int pathCol2, int pathRow2,
                         int frame, ObjectKind kind, bool hasCursor, bool carried)
    : kind(kind)
    , hasCursor(hasCursor)
    , carried(carried)
    , frame(kind == ObjectKind::TrapDoor ? 4 : frame)
    , x(float(20 * col))
    , y(float(20 * row))
    , col(col)
    , row(row)
    , pathCol1(pathCol1)
    , pathRow1(pathRow1)
    , pathCol2(pathCol2)
    , pathRow2(pathRow2)
    , goingDown(kind == ObjectKind::Elevator && row == pathRow2)
{
}

void BoardObject::placeAt(int column, int rowIndex)
{
    col = column;
    row = rowIndex;
    x = float(20 * column);
    y = float(20 * rowIndex);
}

void BoardObject::updateCell()
{
    // Truncating, not rounding: y = 59 still gives row 2, so an object counts as in the cell
    // holding its top edge until that edge passes the next row.
    col = truncated(x) / 20;
    row = truncated(y) / 20;
}

void BoardObject::advance()
{
    y += vy;
    x += vx;
}
