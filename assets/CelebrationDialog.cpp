/*
 * Shows a centred message over coloured firework bursts and closes itself after a countdown.
 * showMessage resets the countdown and the bursts, then starts the timer. Each timer tick counts
 * down and requests a repaint. Each paint moves every burst's sparks one step and relaunches a
 * burst at a new random point when its life runs out. Spark positions and velocities are integers
 * scaled by `one`.
 */
#include "assets/CelebrationDialog.h"

#include "assets/Theme.h"
#include "base/RandomGenerator.h"
#include "toolkit/Application.h"
#include "toolkit/Painter.h"

namespace {

constexpr int tickRate = 50; // countdown ticks per second

// A burst's first life: 32 to 84 ticks; a relaunched burst lives 32 to 637.
int firstLife()
{
    return standardRandom() % 53 + 32;
}

int laterLife()
{
    return standardRandom() % 606 + 32;
}

} // namespace

CelebrationDialog::CelebrationDialog(const QString& title, const QString& message, int x, int y, int width, int height,
                                     TitleBar titleBar, Widget* parent)
    : Dialog(title, x, y, width, height, titleBar, parent)
    , text(message)
{
    setOpacity(128);
    // Each timeout counts the closing down by one and repaints.
    connect(timer.timeout, this, &CelebrationDialog::countdownTick);
}

void CelebrationDialog::polish()
{
    Dialog::polish();
    if (const Theme* theme = Theme::instance()) {
        setHighlightFont(theme->font(ImageId::WhiteBlueText));
        setFont(theme->font(ImageId::WhiteText));
    }
}

int CelebrationDialog::showMessage(const QString& message, Backdrop backdrop)
{
    text = message;
    const QRect screen = Application::instance()->screenRect();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    // Each showing restarts the countdown and marks every burst inactive with a fresh first life,
    // so the first paint launches them all.
    ticksLeft = closingTicks;
    for (int b = 0; b < burstCount; ++b) {
        active[std::size_t(b)] = false;
        life[std::size_t(b)] = firstLife();
    }
    timer.start(tickRate);
    return exec(backdrop);
}

void CelebrationDialog::countdownTick()
{
    --ticksLeft;
    update();
    if (ticksLeft <= 0) {
        // Ends the dialog with result 1 and stops the timer, so no further ticks arrive.
        done(1);
        update();
        timer.stop();
    }
}

QColor CelebrationDialog::burstColor(int burst, int life)
{
    // The colour fades with the life left. For burst 0 at life 40, faded is 120, giving (255, 120,
    // 120); at life 100, 300 & 0xff is 44, so long lives wrap.
    const int faded = (3 * life) & 0xff;
    // Burst 0 is red, burst 1 is green, and every later burst is blue.
    switch (burst) {
    case 0:
        return QColor(255, faded, faded);
    case 1:
        return QColor(faded, 255, faded);
    default:
        return QColor(faded, faded, 255);
    }
}

void CelebrationDialog::launch(int burst)
{
    active[std::size_t(burst)] = true;
    RandomGenerator& random = RandomGenerator::shared();
    const int top = clientRect().top();
    // The centre stays 20 pixels inside each side, and vertically at least 20 below the client
    // area's top.
    const int x0 = random.randomInt(20, width() - 20);
    const int y0 = random.randomInt(top + 20, height() - top - 20);
    // Each burst owns a contiguous slice of the spark arrays, sparksPerBurst long.
    const int first = burst * sparksPerBurst;
    for (int k = first; k < first + sparksPerBurst; ++k) {
        const auto i = std::size_t(k);
        // Scaling by `one` lets fractional speeds build up between paints.
        spark.x[i] = x0 * one;
        spark.y[i] = y0 * one;
        // -3 .. +3 pixels per tick across, -3.5 .. +3.5 down.
        const float across = float(standardRandom()) / float(standardRandomMax) * 6.0f - 3.0f;
        spark.vx[i] = std::int32_t(across * float(one));
        // A random fraction of 0.5 gives 0 in both directions, and the extremes give -3 or +3
        // across and -3.5 or +3.5 down.
        const double down = double(float(standardRandom()) / float(standardRandomMax) * 7.0f) - 3.5;
        spark.vy[i] = std::int32_t(down * double(one));
    }
}

void CelebrationDialog::paintBurst(Painter& painter, int burst)
{
    const auto b = std::size_t(burst);
    // Launching happens at paint time, so a new burst is placed within the dialog's current size.
    if (!active[b])
        launch(burst);
    painter.setPen(burstColor(burst, life[b]));
    const int first = burst * sparksPerBurst;
    for (int k = first; k < first + sparksPerBurst; ++k) {
        const auto i = std::size_t(k);
        // A streak one tick long behind the spark.
        painter.drawLine(pixel(spark.x[i]), pixel(spark.y[i]), pixel(spark.x[i] - spark.vx[i]),
                         pixel(spark.y[i] - spark.vy[i]));
        // Each paint moves every spark one step and adds `gravity` to its downward speed, so the
        // paths curve.
        spark.x[i] += spark.vx[i];
        spark.y[i] += spark.vy[i];
        spark.vy[i] += gravity;
    }
    // Life counts paints rather than ticks; when it reaches zero, the burst takes a later life of
    // 32 to 637 paints.
    if (--life[b] < 1) {
        life[b] = laterLife();
        active[b] = false; // relaunched elsewhere at the next paint
    }
}

void CelebrationDialog::paintEvent(Painter& painter)
{
    Dialog::paintEvent(painter);
    const PainterSaver saved(painter);
    for (int b = 0; b < burstCount; ++b)
        paintBurst(painter, b);
    const QRect client = clientRect();
    painter.setOpacity(-1);
    // Drawn after the bursts, so the message lies above the sparks.
    painter.drawTextInBox(client.left(), client.top(), client.right(), client.bottom(), text, TextAlign::Centre,
                          TextClip::KeyedBox);
}
