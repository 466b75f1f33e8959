/*
 * Draws the backgrounds of the game screens onto a Painter, using the theme's pictures and fonts,
 * for an area of the given width and height. The title, text and pause screens first fill the
 * whole area and then draw the title picture. The play screen hands the board to a BoardRenderer
 * and redraws the status line only when the board flags it or a full redraw is asked.
 */
#include "game/ScreenPainter.h"

#include "assets/Theme.h"
#include "boardview/BoardRenderer.h"
#include "engine/Board.h"
#include "toolkit/Painter.h"

#include <QColor>

namespace {

// The title screen's two lines beneath the title picture, and their colour.
const char* const attributionLine = "A falling-blocks puzzle, free software";
const char* const makerLine = "Made by the Kubrix developers";
const QColor attributionColor { 0, 148, 255 };

} // namespace

ScreenPainter::ScreenPainter(Painter& painter, const Theme& theme, int width, int height)
    : painter(painter)
    , theme(theme)
    , width(width)
    , height(height)
{
}

void ScreenPainter::frontTitle()
{
    // Centred across the width at the top; without a title picture nothing is drawn.
    if (const Surface* title = theme.image(ImageId::FrontTitle))
        painter.drawPixmap((width - title->width()) / 2, 0, *title);
}

void ScreenPainter::titleScreen()
{
    // w and h are the inclusive right and bottom edges.
    const int w = width - 1;
    const int h = height - 1;
    painter.fillRect(0, 0, width, height);

    // The text block sits under the title picture.
    int a = 10;
    int t = 10;
    if (const Surface* title = theme.image(ImageId::FrontTitle)) {
        a = (w + 1 - title->width()) / 2;
        t = title->height() - 14;
        painter.drawPixmap(a, 0, *title);
    }
    // Bottom-left, its lower edge 8 above the area's bottom.
    if (const Surface* front = theme.image(ImageId::Front1))
        painter.drawPixmap(10, h + 1 - front->height() - 8, *front);
    if (const Surface* arch = theme.image(ImageId::Arch))
        painter.drawPixmap(46, t + 56, *arch, 0, 0, -1, -1, BlitFlag::ColorKey);

    painter.setFont(theme.font(ImageId::SmallBlueText));
    painter.setPen(attributionColor);
    painter.drawText(a + 8, t, QString::fromLatin1(attributionLine), TextClip::KeyedBox);
    painter.drawText(a + 8, t + 16, QString::fromLatin1(makerLine), TextClip::KeyedBox);
    painter.drawText(w - 83, h - 23, QStringLiteral("ver: " KUBRIX_VERSION), TextClip::KeyedBox);
}

void ScreenPainter::textScreen(const QString& heading)
{
    painter.fillRect(0, 0, width, height);
    frontTitle();
    if (!heading.isEmpty())
        painter.drawText(6, 92, heading, TextClip::None);
}

void ScreenPainter::pauseScreen()
{
    painter.fillRect(0, 0, width, height);
    frontTitle();
    painter.drawText(80, 140, QStringLiteral("Game Paused"), TextClip::None);
    painter.drawText(10, 170, QStringLiteral("Click 'Resume' to unpause the Game"), TextClip::None);
    painter.drawText(10, 184, QStringLiteral("or press Enter, Escape or P"), TextClip::None);
    painter.drawText(10, 198, QStringLiteral("(A, B or Start on a controller)"), TextClip::None);
}

void ScreenPainter::playScreen(Board& board, QPoint origin, bool full, CursorLook cursorLook, StatusLine& status,
                               const StatusLine::Values& values)
{
    BoardRenderer(BoardPictures::fromTheme(theme)).draw(board, painter, origin.x(), origin.y(), full, cursorLook);
    // hudDirty is read before markDrawn(), which notes on the board what this frame drew; `full`
    // forces the status line too.
    const bool statusChanged = board.hudDirty || full;
    board.markDrawn();
    if (statusChanged)
        status.draw(painter, theme, board, values, width);
}
