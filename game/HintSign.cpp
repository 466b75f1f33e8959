/*
 * Paints a centred panel while a hint is being looked for: a title, a row of lamps and a line
 * saying how to cancel. The lit lamp sweeps back and forth as phase grows. area() returns the same
 * rectangle that paint() fills, so the sign's place can be found without painting it, for example
 * to test a tap against it.
 */
#include "game/HintSign.h"

#include "assets/Theme.h"
#include "toolkit/Painter.h"

#include <QColor>
#include <QString>

namespace {

constexpr int signWidth = 200;
constexpr int signHeight = 56;
constexpr int lampCount = 12;
constexpr int lampWidth = 10;
constexpr int lampGap = 4;
constexpr int ticksPerLamp = 2;  // the light's pace: at 40 ticks a second, 20 lamps a second

const QColor signColor { 0, 24, 96 };
const QColor frameColor { 255, 255, 255 };
const QColor lampOff { 0, 64, 160 };
const QColor lampOn { 255, 255, 64 };

} // namespace

QRect HintSign::area(int width, int height)
{
    // Centred in the widget: at 640×480 it is (220, 212, 200, 56). A widget smaller than the sign
    // gives negative offsets.
    return { (width - signWidth) / 2, (height - signHeight) / 2, signWidth, signHeight };
}

void HintSign::paint(Painter& painter, const Theme& theme, int width, int height) const
{
    const PainterSaver saved(painter);
    const QRect box = area(width, height);
    painter.setOpacity(-1);
    painter.setBrush(signColor);
    painter.fillRect(box.left(), box.top(), box.width(), box.height());
    painter.setPen(frameColor);
    painter.drawOutline(box, 2);

    painter.setFont(theme.font(ImageId::WhiteText));
    painter.drawTextInBox(box.left(), box.top() + 5, box.right(), box.top() + 21, QStringLiteral("Looking for a hint"),
                          TextAlign::Centre, TextClip::KeyedBox);

    // The light runs to the right end and back.
    const int run = (phase / ticksPerLamp) % (2 * (lampCount - 1));
    const int lit = run < lampCount ? run : 2 * (lampCount - 1) - run;
    // The row is 12 × 10 + 11 × 4 = 164 pixels wide, which leaves 18 pixels on each side inside
    // the 200-pixel sign.
    const int lampsLeft = box.left() + (box.width() - lampCount * lampWidth - (lampCount - 1) * lampGap) / 2;
    for (int k = 0; k < lampCount; ++k) {
        painter.setBrush(k == lit ? lampOn : lampOff);
        // Each lamp is a 6-pixel-tall bar placed 24 pixels below the top, between the title and
        // the cancel line.
        painter.fillRect(lampsLeft + k * (lampWidth + lampGap), box.top() + 24, lampWidth, 6);
    }

    painter.setFont(theme.font(ImageId::SmallBlueText));
    painter.drawTextInBox(box.left(), box.top() + 35, box.right(), box.bottom() - 3,
                          QStringLiteral("B or a tap here: cancel, no charge"), TextAlign::Centre, TextClip::KeyedBox);
}
