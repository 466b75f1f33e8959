/*
 * Draws a button's image with a pulse effect whose strength a timer steps up and down, and falls
 * back to plain button drawing when there is no image.
 */
#include "toolkit/PulseButton.h"

#include "platform/Surface.h"
#include "toolkit/Painter.h"

PulseButton::PulseButton(int id, const Surface* image, Ownership ownership, int x, int y, int width, int height,
                         Widget* parent, ButtonStyles style)
    : Button(id, image, ownership, x, y, width, height, parent, style)
{
    // The timer runs for the button's whole life; pulseStep skips the work while the button is
    // hidden.
    connect(pulseTimer.timeout, this, &PulseButton::pulseStep);
    pulseTimer.start(pulseFrequency);
}

void PulseButton::drawContents(const QRect& rect, Painter& painter)
{
    if (!image()) {
        Button::drawContents(rect, painter);
        return;
    }
    const int x = rect.left() + (rect.right() - rect.left() - image()->width() + 1) / 2;
    const int y = rect.top() + (rect.bottom() - rect.top() - image()->height() + 1) / 2;
    BlitEffect effect;
    effect.pulse = pulse;
    // The image is centred in rect, and the blit's Pulse flag takes its strength from the effect.
    painter.drawPixmapFx(x, y, *image(), 0, 0, -1, -1, BlitFlag::Pulse, effect);
}

void PulseButton::pulseStep()
{
    if (!isVisible())
        return;
    // Steps of 30 clamp at the ends, so the values run 0, 30 … 240, 255, 225 … 15, 0 and then rise
    // again.
    if (rising) {
        pulse += 30;
        if (pulse >= 256) {
            pulse = 255;
            rising = false;
        }
    } else {
        pulse -= 30;
        if (pulse < 0) {
            pulse = 0;
            rising = true;
        }
    }
    update();
}
