// The level-completed dialog: its 80-tick close, the bursts' colours, lives
// and launch points, the sparks it paints and the fonts it takes from the
// theme.

#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "base/RandomGenerator.h"
#include "tests/toolkit/ToolkitFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Tests of the level-completed dialog, run inside the toolkit fixture. Each test sets an onFrame
// callback that the present hook calls with the frame number; the callback reads the dialog's
// countdown, bursts and sparks, or closes it with done(1). showMessage returns only once the
// dialog has closed, so the checks after it see the finished run. launchOf finds a burst's launch
// point by undoing one move of its first spark. Some tests pick a seed by replaying standardRandom
// draws so that burst lives are known in advance. Spark positions and speeds are kept in units of
// `one`, and dividing by it gives pixels.
constexpr int one = CelebrationDialog::one;

struct Launch {
    int x, y;
};

// Where a burst was launched, read back after the paint that launched it
// (and moved every spark once).
Launch launchOf(const CelebrationDialog& dialog, int burst)
{
    const auto& s = dialog.sparks();
    // Each burst owns sparksPerBurst sparks in a row, so k is the first spark of this burst. The
    // single move added the launch speed to the position and then added gravity to vy, so
    // subtracting vy less gravity gives the launch y.
    const auto k = std::size_t(burst * CelebrationDialog::sparksPerBurst);
    const int x = s.x[k] - s.vx[k];
    const int y = s.y[k] - (s.vy[k] - CelebrationDialog::gravity);
    // A launch point is a whole pixel, so a remainder here means the spark has moved more than
    // once.
    EXPECT_EQ(x % one, 0);
    EXPECT_EQ(y % one, 0);
    return { x / one, y / one };
}

class CelebrationTest : public ToolkitTest {
protected:
    CelebrationTest()
    {
        app.onPresent = [this] {
            if (onFrame)
                onFrame(app.presented);
            // app.presented counts frames, so frame 1 is the first paint and 80 frames later the
            // dialog should already be closed.
            if (app.presented > 500)
                app.requestQuit(); // a dialog that never closes fails instead of hanging
        };
    }

    // A 220 x 130 dialog asked for at (10, 40). The closing test expects it at y 95, which is (320
    // - 130) / 2 on the 320-row screen that the paint test scans.
    CelebrationDialog dialog { QStringLiteral("Kubrix"), QStringLiteral("Game"), 10, 40, 220, 130, TitleBar::Shown };
    std::function<void(int frame)> onFrame;
};

TEST_F(CelebrationTest, ClosesAfterEightyTicksWithResultOne)
{
    // A seed whose first draw gives burst 0 the shortest life, 32 ticks:
    // it ends and relaunches while the dialog is open.
    std::uint32_t seed = 1;
    // Takes the first seed whose first draw leaves remainder 0 mod 53, the draw that gives burst 0
    // its shortest life.
    for (;; ++seed) {
        seedStandardRandom(seed);
        if (standardRandom() % 53 == 0)
            break;
    }
    // Reseeding makes the dialog's own first draw repeat the draw that was just found.
    seedStandardRandom(seed);

    std::vector<int> countdowns;
    Launch first {}, second {};
    onFrame = [&](int frame) {
        countdowns.push_back(dialog.countdown());
        if (frame == 1) {
            // After one paint, the 32-tick life has dropped to 31.
            EXPECT_EQ(dialog.burstLife(0), 31);
            first = launchOf(dialog, 0);
        }
        // At frame 32 the life has run out. A new life within 32..637 is already drawn, but the
        // burst stays inactive until the next paint relaunches it.
        if (frame == 32) {
            EXPECT_FALSE(dialog.burstActive(0)) << "its life is over";
            EXPECT_GE(dialog.burstLife(0), 32);
            EXPECT_LE(dialog.burstLife(0), 637);
        }
        if (frame == 33) {
            EXPECT_TRUE(dialog.burstActive(0)) << "relaunched at the next paint";
            second = launchOf(dialog, 0);
        }
    };
    EXPECT_EQ(dialog.showMessage(QStringLiteral("* Level 3 completed *"), Backdrop::Captured), 1);

    // One frame per tick. The countdown reads 79 on the first frame and 0 on the eightieth.
    EXPECT_EQ(app.presented, 80);
    std::vector<int> expected(80);
    for (int k = 0; k < 80; ++k)
        expected[std::size_t(k)] = 79 - k;
    EXPECT_EQ(countdowns, expected);
    EXPECT_TRUE(first.x != second.x || first.y != second.y) << "a new place";
    EXPECT_EQ(dialog.geometry(), QRect(10, 95, 220, 130)) << "centred on the screen";
    EXPECT_EQ(dialog.message(), "* Level 3 completed *");
    EXPECT_EQ(dialog.opacity(), 128);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(app.modalStack().empty());

    // More frames after closing must leave the countdown at 0 and not start it again.
    frames(5);
    EXPECT_EQ(dialog.countdown(), 0) << "the timer stopped";
}

TEST_F(CelebrationTest, BurstsAreRedGreenAndBlueTintedAndFadeModulo256)
{
    struct Case {
        int burst, life;
        QColor pen;
    };
    // The burst's own channel stays at 255, and the other two channels are 3 x life mod 256. Life
    // 10 gives 30, life 85 gives 255, life 86 gives 258 mod 256 = 2, and life 637 gives 1911 mod
    // 256 = 119.
    const Case cases[] = {
        { 0, 10, QColor(255, 30, 30) },
        { 1, 10, QColor(30, 255, 30) },
        { 2, 10, QColor(30, 30, 255) },
        { 0, 1, QColor(255, 3, 3) },
        { 1, 85, QColor(255, 255, 255) },
        { 0, 86, QColor(255, 2, 2) },   // 258 wraps
        { 2, 637, QColor(119, 119, 255) }, // 1911 mod 256
        { 1, 0, QColor(0, 255, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CelebrationDialog::burstColor(c.burst, c.life), c.pen) << c.burst << " " << c.life;
}

TEST_F(CelebrationTest, BurstsLaunchInsideTheClientAreaAtSpeedsWithinRange)
{
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    int top = 0;
    onFrame = [&](int) {
        top = dialog.clientRect().top();
        for (int b = 0; b < CelebrationDialog::burstCount; ++b) {
            const Launch at = launchOf(dialog, b);
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y);
            maxY = std::max(maxY, at.y);
            const auto& s = dialog.sparks();
            // The 38 sparks starting at b * 38. Subtracting gravity from vy gives each spark's
            // launch speed.
            for (int k = b * 38; k < b * 38 + 38; ++k) {
                const auto i = std::size_t(k);
                EXPECT_GE(s.vx[i], -3 * one);
                EXPECT_LE(s.vx[i], 3 * one);
                const int vy0 = s.vy[i] - CelebrationDialog::gravity;
                EXPECT_GE(vy0, -7 * one / 2);
                EXPECT_LE(vy0, 7 * one / 2);
            }
        }
        // Closing on the first frame keeps each run to a single launch of every burst.
        dialog.done(1); // only the launch is of interest
    };
    // 60 runs, each launching every burst once.
    for (int run = 0; run < 60; ++run)
        dialog.showMessage(QString(), Backdrop::Live);

    ASSERT_GT(top, 1) << "below a title bar";
    EXPECT_GE(minX, 20);
    EXPECT_LE(maxX, 200);
    // The launch box sits 20 pixels inside the client area, below the title bar.
    EXPECT_GE(minY, top + 20);
    EXPECT_LE(maxY, 130 - top - 20);
    // 180 launches spread over the ranges.
    EXPECT_LT(minX, 50);
    EXPECT_GT(maxX, 170);
    EXPECT_LT(minY, top + 35);
    EXPECT_GT(maxY, 130 - top - 35);
}

TEST_F(CelebrationTest, PaintsTheSparksInTheirColoursInsideTheDialog)
{
    // Lives under 60 keep the pens' hues strong (3 x life below 180).
    for (std::uint32_t seed = 1;; ++seed) {
        seedStandardRandom(seed);
        // One draw per burst. Each remainder must be below 28, and the seed is then replayed for
        // the dialog.
        if (standardRandom() % 53 < 28 && standardRandom() % 53 < 28 && standardRandom() % 53 < 28) {
            seedStandardRandom(seed);
            break;
        }
    }
    // On a black screen, any non-black pixel outside the dialog must be a stray spark.
    screen.fill(rgb(0, 0, 0));
    int reds = 0, greens = 0, blues = 0, outside = 0;
    onFrame = [&](int) {
        // The client rectangle moved into screen coordinates, so it can be compared with the
        // screen pixels.
        const QRect client = dialog.clientRect().translated(dialog.absoluteX(), dialog.absoluteY());
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                const Rgb c = at(x, y);
                if (!dialog.mapRect().contains(x, y)) {
                    outside += c != rgb(0, 0, 0);
                    continue;
                }
                if (!client.contains(x, y))
                    continue;
                const int r = redOf(c), g = greenOf(c), b = blueOf(c);
                // A pixel counts as red, green or blue only if its channel exceeds both others by
                // more than 20.
                reds += r > std::max(g, b) + 20;
                greens += g > std::max(r, b) + 20;
                blues += b > std::max(r, g) + 20;
            }
        }
        // Every streak of burst 2, painted last, starts at its launch point:
        // 38 translucent strokes there give nearly the pen itself (16-bit
        // pixels round each stroke down).
        const Launch start = launchOf(dialog, 2);
        const Rgb c = at(dialog.absoluteX() + start.x, dialog.absoluteY() + start.y);
        // The pen is looked up at one life above what burstLife now reports, the life the strokes
        // were painted with.
        const QColor pen = CelebrationDialog::burstColor(2, dialog.burstLife(2) + 1);
        EXPECT_NEAR(redOf(c), pen.red(), 16);
        EXPECT_NEAR(greenOf(c), pen.green(), 16);
        EXPECT_NEAR(blueOf(c), pen.blue(), 16);
        dialog.done(1);
    };
    dialog.showMessage(QString(), Backdrop::Captured);
    EXPECT_GT(reds, 8);
    EXPECT_GT(greens, 8);
    EXPECT_GT(blues, 8);
    EXPECT_EQ(outside, 0) << "sparks are clipped to the dialog";
}

TEST_F(CelebrationTest, TakesItsFontsFromTheTheme)
{
    Theme theme(QStringLiteral(KUBRIX_DATA_DIR "/"));
    // The theme must exist and hold its common images before showMessage runs, so the dialog can
    // take its fonts from it.
    theme.loadCommonImages();
    onFrame = [&](int) { dialog.done(1); };
    dialog.showMessage(QStringLiteral("* Level 1 completed *"), Backdrop::Captured);
    ASSERT_NE(theme.font(ImageId::WhiteText), nullptr);
    EXPECT_EQ(dialog.font(), theme.font(ImageId::WhiteText));
    EXPECT_EQ(dialog.highlightFont(), theme.font(ImageId::WhiteBlueText));
    EXPECT_EQ(dialog.titleBarRect().height(), theme.font(ImageId::WhiteText)->textHeight());
}

} // namespace
