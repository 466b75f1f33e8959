/*
 * Keeps one hint (the block, its direction, the column count and the step its first tap is due
 * at), counts its display time down on game ticks and paints a frame and an arrow over the board.
 * Call show() before the others. tick() then reports the ticks on which the hint appears or runs
 * out, so the caller can repaint in full. paint() draws only while isShown() holds and the object
 * is still a block.
 */
#include "game/HintOverlay.h"

#include "solver/LevelSolver.h"
#include "toolkit/Painter.h"

#include <QColor>

void HintOverlay::show(const Hint& hint, int ticks)
{
    block = hint.block;
    direction = hint.direction;
    columns = hint.columns;
    fromStep = hint.firstTap.step;
    ticksLeft = ticks;
}

bool HintOverlay::tick(const Board& board)
{
    if (!isShown(board))
        return false;
    const bool coming = board.stepCounter == fromStep;
    // ticksLeft only drops while the hint is shown, so the count starts at fromStep. With ticks 3,
    // the calls return true, false, true.
    return --ticksLeft == 0 || coming;
}

void HintOverlay::paint(Painter& painter, const Board& board, QPoint origin) const
{
    // The board may have moved on since the hint was made, so the id is range-checked and the
    // object checked to still be a block before it is used.
    if (!isShown(board) || block < 0 || size_t(block) >= board.objectCount() || !board.object(block).isBlock())
        return;
    const BoardObject& o = board.object(block);
    const int size = Board::cellSize;
    const int x = origin.x() + o.nearestX();
    const int y = origin.y() + o.nearestY();
    painter.setPen(QColor(255, 255, 64));
    // A frame two pixels wide around the block.
    for (int inset = 0; inset < 2; ++inset) {
        const int left = x - 1 + inset;
        const int top = y - 1 + inset;
        const int right = x + size - inset;
        const int bottom = y + size - inset;
        painter.drawLine(left, top, right, top);
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(right, top, right, bottom);
    }
    // The arrow from the block's middle to the middle of the cell it goes to.
    const int middle = y + size / 2;
    // The shaft starts two pixels past the block's edge, on the side that direction points to.
    const int from = x + size / 2 + direction * (size / 2 + 2);
    const int to = x + size / 2 + direction * columns * size;
    for (int dy = -1; dy <= 1; ++dy)
        painter.drawLine(from, middle + dy, to, middle + dy);
    // Short vertical strokes step back from `to` and grow by one pixel at each end, which makes
    // the arrowhead's point sit at `to`. At k = 5 the stroke is 13 pixels tall.
    for (int k = 1; k <= 5; ++k) {
        const int back = to - direction * k;
        painter.drawLine(back, middle - k - 1, back, middle + k + 1);
    }
}
