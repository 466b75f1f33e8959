/*
 * Draws the status band: the theme's background strip, the level label, then the limit with its
 * icon and the score, from left to right. `usedTo` carries the right end of what is already drawn,
 * so the score may move left only as far as that. The blink state, shownLimit and halfOpacity,
 * lasts between calls, and reset() clears it for a new level.
 */
#include "game/StatusLine.h"

#include "assets/Theme.h"
#include "engine/Board.h"
#include "toolkit/Painter.h"

#include <algorithm>

namespace {

constexpr int textTop = 4;
constexpr int limitLeft = 82;
constexpr int scoreLeft = 138;
constexpr int blinkBelow = 10; // time units left
constexpr int gap = 6;         // between the limit and the score
constexpr int rightMargin = 2;

} // namespace

void StatusLine::reset()
{
    shownLimit = 0;
    halfOpacity = false;
}

void StatusLine::draw(Painter& painter, const Theme& theme, const Board& board, const Values& values, int width)
{
    painter.setFont(theme.font(ImageId::LargeText));
    if (const Surface* background = theme.image(ImageId::Background))
        painter.drawPixmap(0, 0, *background, 0, 0, width, height);

    const QString level = values.demo ? QString::asprintf("DEMO %02d", values.levelNumber)
                                      : QString::asprintf("LEVEL: %02d", values.levelNumber);
    painter.drawText(4, textTop, level, values.demo ? TextClip::None : TextClip::KeyedBox);
    int usedTo = 4 + painter.textWidth(level);

    if (values.showLimit) {
        const Surface* icon = theme.image(board.moveLimited ? ImageId::Step : ImageId::Clock);
        // The clock flips opacity each time the number differs from the one last drawn. After
        // reset(), 9 goes to half opacity, 8 back to full and 7 to half again. A move limit leaves
        // the state as it is.
        if (!board.moveLimited && board.limit < blinkBelow && board.limit != shownLimit)
            halfOpacity = !halfOpacity;
        int iconWidth = 0;
        if (icon) {
            BlitEffect effect;
            effect.opacity = halfOpacity ? 128 : 255;
            painter.drawPixmapFx(limitLeft, 2, *icon, 0, 0, -1, -1, BlitFlag::ColorKey | BlitFlag::Opacity, effect);
            iconWidth = icon->width();
        }
        const QString limit = QString::asprintf("%03d", board.limit);
        painter.drawText(limitLeft + iconWidth, textTop, limit, TextClip::None);
        usedTo = limitLeft + iconWidth + painter.textWidth(limit);
        shownLimit = board.limit;
    }
    drawScore(painter, values.score, usedTo + gap, width - rightMargin);
}

void StatusLine::drawScore(Painter& painter, unsigned score, int from, int to)
{
    // A long score moves left as far as the limit allows; one that still
    // would not fit drops its label rather than run off the window.
    const QString digits = QString::asprintf("%05u", score);
    QString text = QStringLiteral("SCORE: ") + digits;
    int left = scoreLeft;
    // Score 123 gives "SCORE: 00123" at x 138 when it ends by `to`. Otherwise it is right-aligned
    // at `to` but starts no earlier than `from`. If it still overflows, only "00123" is drawn,
    // right-aligned at `to`.
    if (left + painter.textWidth(text) > to)
        left = std::max(from, to - painter.textWidth(text));
    if (left + painter.textWidth(text) > to) {
        text = digits;
        left = to - painter.textWidth(text);
    }
    painter.drawText(left, textTop, text, TextClip::None);
}
