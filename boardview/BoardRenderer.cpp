#include "boardview/BoardRenderer.h"

#include "engine/Board.h"
#include "toolkit/Painter.h"

namespace {

constexpr int cell = Board::cellSize;
constexpr int vanishOpacityStep = 15; // 16 steps of vanishing fade from 240 to 15
constexpr float lastFreezeTimer = 4;  // the freezing frames show while the timer counts 4 .. 1
constexpr int keyCursorWidth = 2;     // pixels of the key cursor's frame

QColor cursorColor(const BoardObject& selected)
{
    return selected.carried ? QColor(255, 255, 255) : QColor(255, 0, 0);
}

} // namespace

ColumnSet BoardRenderer::draw(Board& board, Painter& painter, int originX, int originY, bool full,
                              CursorLook cursorLook) const
{
    if (full) {
        board.dirtyColumns.setAll();
        if (pictures.background) {
            painter.drawPixmap(0, 0, *pictures.background);
        } else {
            const Surface& target = painter.target();
            painter.fillRect(-painter.originX(), -painter.originY(), target.width(), target.height());
        }
        for (int c = 0; c < board.width; ++c)
            drawWalls(board, c, painter, originX, originY);
    } else {
        for (int c = 0; c < board.width; ++c) {
            if (!board.dirtyColumns.test(c))
                continue;
            // The background is aligned with the screen, not with the board.
            const int x = originX + cell * c;
            const int height = cell * board.height;
            if (pictures.background)
                painter.drawPixmap(x, originY, *pictures.background, x, originY, cell, height);
            else
                painter.fillRect(x, originY, cell, height);
            drawWalls(board, c, painter, originX, originY);
        }
    }

    for (int c = 0; c < board.width; ++c) {
        if (!board.dirtyColumns.test(c))
            continue;
        for (ObjectId id : board.column(c))
            drawObject(board.object(id), painter, originX, originY);
    }
    if (const BoardObject* selected = board.selectedObject(); selected && board.dirtyColumns.test(selected->col)) {
        if (cursorLook == CursorLook::Keys)
            drawKeyCursor(*selected, painter, originX, originY);
        else
            drawCursor(*selected, painter, originX, originY);
    }
    for (ObjectId id : board.fixtures()) {
        const BoardObject& fixture = board.object(id);
        if (board.dirtyColumns.test(fixture.col))
            drawObject(fixture, painter, originX, originY);
    }
    return board.dirtyColumns;
}

void BoardRenderer::drawWalls(const Board& board, int column, Painter& painter, int originX, int originY) const
{
    // A copy of the wall marker is placed on each wall cell: the marker
    // itself stays where the cursor may stand on it.
    BoardObject wall = board.wallMarker();
    for (int row = 0; row < board.height; ++row) {
        if (board.terrainAt(column, row) != ObjectKind::Wall)
            continue;
        wall.placeAt(column, row);
        drawObject(wall, painter, originX, originY);
    }
}

void BoardRenderer::drawObject(const BoardObject& object, Painter& painter, int originX, int originY) const
{
    const int x = originX + truncated(object.x);
    const int y = originY + truncated(object.y);
    switch (object.kind) {
    case ObjectKind::Wall:
        if (pictures.wall)
            painter.drawPixmap(x, y, *pictures.wall, 0, 0, cell, cell);
        break;
    case ObjectKind::Elevator:
        if (pictures.elevator)
            painter.drawPixmap(x, y, *pictures.elevator, 0, 0, cell, cell, BlitFlag::ColorKey);
        break;
    case ObjectKind::DamagedPlatform:
        if (pictures.brokenWall)
            painter.drawPixmap(x, y, *pictures.brokenWall, cell * object.frame, 0, cell, cell, BlitFlag::ColorKey);
        break;
    case ObjectKind::FirePit:
        drawFirePit(object, painter, x, y);
        break;
    case ObjectKind::TrapDoor:
        drawTrapDoor(object, painter, x, y);
        break;
    case ObjectKind::Empty:
    case ObjectKind::Sealed:
        break;
    default:
        drawBlock(object, painter, x, y);
        break;
    }
}

void BoardRenderer::drawBlock(const BoardObject& block, Painter& painter, int x, int y) const
{
    const Surface* picture = pictures.block(block.kind, block.carried);
    if (!picture)
        return;
    if (block.countdown == 0) {
        painter.drawPixmap(x, y, *picture, 0, 0, cell, cell, BlitFlag::ColorKey);
        return;
    }
    // A vanishing block fades out over its countdown.
    BlitEffect effect;
    effect.opacity = block.countdown * vanishOpacityStep;
    painter.drawPixmapFx(x, y, *picture, 0, 0, cell, cell, BlitFlag::ColorKey | BlitFlag::Opacity, effect);
}

void BoardRenderer::drawFirePit(const BoardObject& pit, Painter& painter, int x, int y) const
{
    if (pictures.fire)
        painter.drawPixmap(x, y, *pictures.fire, cell * pit.frame, 0, cell, cell, BlitFlag::ColorKey);
    // The freeze timer (vy) counts down while a block burns and the pit
    // cools; its last four units show the freezing frames.
    const float timer = pit.vy;
    if (timer != 0 && timer <= lastFreezeTimer && pictures.freezing)
        painter.drawPixmap(x, y, *pictures.freezing, truncated(80 - cell * timer), 0, cell, cell, BlitFlag::ColorKey);
}

void BoardRenderer::drawTrapDoor(const BoardObject& door, Painter& painter, int x, int y) const
{
    // Each leaf is pushed outward by `frame` pixels and cut at the cell's edge.
    const int gap = door.frame;
    if (pictures.trapLeft)
        painter.drawPixmap(x, y, *pictures.trapLeft, gap, 0, cell - gap, cell, BlitFlag::ColorKey);
    if (pictures.trapRight)
        painter.drawPixmap(x + gap, y, *pictures.trapRight, 0, 0, cell - gap, cell, BlitFlag::ColorKey);
}

void BoardRenderer::drawKeyCursor(const BoardObject& selected, Painter& painter, int originX, int originY)
{
    const QRect cellArea(originX + selected.nearestX(), originY + selected.nearestY(), cell, cell);
    painter.setPen(cursorColor(selected));
    painter.drawOutline(cellArea, keyCursorWidth);
    // A dark line inside tells a red or white frame from a red or white block.
    painter.setPen(QColor(0, 0, 0));
    painter.drawOutline(cellArea.adjusted(keyCursorWidth, keyCursorWidth, -keyCursorWidth, -keyCursorWidth), 1);
}

void BoardRenderer::drawCursor(const BoardObject& selected, Painter& painter, int originX, int originY)
{
    painter.setPen(cursorColor(selected));
    const int g = originX + selected.nearestX();
    const int m = originY + selected.nearestY();
    // Two five-pixel arms at each corner of the cell, and a dot inside it.
    painter.drawLine(g, m, g + 4, m);
    painter.drawLine(g, m + 4, g, m);
    painter.drawLine(g + 15, m, g + 19, m);
    painter.drawLine(g + 19, m, g + 19, m + 4);
    painter.drawLine(g, m + 15, g, m + 19);
    painter.drawLine(g, m + 19, g + 4, m + 19);
    painter.drawLine(g + 15, m + 19, g + 19, m + 19);
    painter.drawLine(g + 19, m + 15, g + 19, m + 19);
    painter.setPixel(g + 1, m + 1);
    painter.setPixel(g + 18, m + 1);
    painter.setPixel(g + 1, m + 18);
    painter.setPixel(g + 18, m + 18);
}
