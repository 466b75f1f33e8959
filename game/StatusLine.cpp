#include "game/StatusLine.h"

#include "assets/Theme.h"
#include "engine/Board.h"
#include "toolkit/Painter.h"

namespace {

constexpr int textTop = 4;
constexpr int limitLeft = 82;
constexpr int scoreLeft = 138;
constexpr int blinkBelow = 10; // time units left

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

    if (values.demo)
        painter.drawText(4, textTop, QString::asprintf("DEMO %02d", values.levelNumber), TextClip::None);
    else
        painter.drawText(4, textTop, QString::asprintf("LEVEL: %02d", values.levelNumber), TextClip::KeyedBox);

    if (values.showLimit) {
        const Surface* icon = theme.image(board.moveLimited ? ImageId::Step : ImageId::Clock);
        if (!board.moveLimited && board.limit < blinkBelow && board.limit != shownLimit)
            halfOpacity = !halfOpacity;
        int iconWidth = 0;
        if (icon) {
            BlitEffect effect;
            effect.opacity = halfOpacity ? 128 : 255;
            painter.drawPixmapFx(limitLeft, 2, *icon, 0, 0, -1, -1, BlitFlag::ColorKey | BlitFlag::Opacity, effect);
            iconWidth = icon->width();
        }
        painter.drawText(limitLeft + iconWidth, textTop, QString::asprintf("%03d", board.limit), TextClip::None);
        shownLimit = board.limit;
    }

    painter.drawText(scoreLeft, textTop, QString::asprintf("SCORE: %05u", values.score), TextClip::None);
}
