// The status line: the clock blinks with every change of the time left
// below 10 units, never for a move limit; the score is shown whole.

#include "assets/Theme.h"
#include "engine/Board.h"
#include "game/StatusLine.h"
#include "platform/BitmapFont.h"
#include "toolkit/Painter.h"

#include <gtest/gtest.h>

namespace {

class StatusLineTest : public ::testing::Test {
protected:
    void SetUp() override { theme.loadCommonImages(); }

    // Draws with `limit` left and returns the pixel in the middle of the icon.
    Rgb drawWith(int limit)
    {
        board.limit = limit;
        Painter painter(screen);
        status.draw(painter, theme, board, StatusLine::Values(), 240);
        return screen.pixel(82 + iconX, 2 + iconY);
    }

    // An opaque pixel of the icon, as far right as can be (clear of the
    // level number).
    void findIconPixel(ImageId id)
    {
        const Surface& icon = *theme.image(id);
        for (iconX = icon.width() - 1; iconX >= 0; --iconX) {
            for (iconY = 0; iconY < icon.height(); ++iconY) {
                if (icon.pixel(iconX, iconY) != icon.colorKey())
                    return;
            }
        }
    }

    Theme theme { QStringLiteral(KUBRIX_DATA_DIR "/") };
    Surface screen { 240, 320 };
    Board board;
    StatusLine status;
    int iconX { 0 };
    int iconY { 0 };
};

TEST_F(StatusLineTest, BelowTenTimeUnitsTheClockBlinksWithEveryChange)
{
    ASSERT_NE(theme.image(ImageId::Clock), nullptr);
    findIconPixel(ImageId::Clock);
    const Rgb opaque = theme.image(ImageId::Clock)->pixel(iconX, iconY);

    EXPECT_EQ(drawWith(12), opaque);
    EXPECT_FALSE(status.blinkOn());
    std::vector<bool> phases;
    std::vector<Rgb> pixels;
    for (const int limit : { 9, 9, 8, 7, 7, 6 }) {
        pixels.push_back(drawWith(limit));
        phases.push_back(status.blinkOn());
    }
    EXPECT_EQ(phases, (std::vector<bool> { true, true, false, true, true, false }));
    EXPECT_NE(pixels[0], opaque);
    EXPECT_EQ(pixels[2], opaque);
    EXPECT_EQ(pixels[3], pixels[0]);
    EXPECT_EQ(status.lastShownLimit(), 6);

    status.reset();
    EXPECT_FALSE(status.blinkOn());
    EXPECT_EQ(status.lastShownLimit(), 0);
}

TEST_F(StatusLineTest, AMoveLimitNeverBlinks)
{
    board.moveLimited = true;
    ASSERT_NE(theme.image(ImageId::Step), nullptr);
    findIconPixel(ImageId::Step);
    const Rgb opaque = theme.image(ImageId::Step)->pixel(iconX, iconY);
    for (const int limit : { 9, 8, 7, 1, 0 }) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(drawWith(limit), opaque);
        EXPECT_FALSE(status.blinkOn());
    }
}

TEST_F(StatusLineTest, WithoutTheLimitSettingOnlyLevelAndScoreAreShown)
{
    StatusLine::Values values;
    values.showLimit = false;
    board.limit = 5;
    Painter painter(screen);
    status.draw(painter, theme, board, values, 240);
    // The icon's place shows the background.
    findIconPixel(ImageId::Clock);
    const Surface& background = *theme.image(ImageId::Background);
    EXPECT_EQ(screen.pixel(82 + iconX, 2 + iconY), background.pixel(82 + iconX, 2 + iconY));
    EXPECT_EQ(status.lastShownLimit(), 0);
}

// Whether `text` in the large font stands whole somewhere on the band.
bool shownWhole(const Surface& screen, const BitmapFont& font, const QString& text)
{
    Surface alone(font.textWidth(text), font.textHeight());
    alone.fill(rgb(255, 0, 255));
    const Rgb blank = alone.pixel(0, 0); // as the surface holds it
    font.draw(alone, 0, 0, text);
    for (int y = 0; y + alone.height() <= StatusLine::height; ++y) {
        for (int x = 0; x + alone.width() <= screen.width(); ++x) {
            bool same = true;
            for (int dy = 0; same && dy < alone.height(); ++dy) {
                for (int dx = 0; same && dx < alone.width(); ++dx)
                    same = alone.pixel(dx, dy) == blank || alone.pixel(dx, dy) == screen.pixel(x + dx, y + dy);
            }
            if (same)
                return true;
        }
    }
    return false;
}

// A score of ten digits was cut off at the window's edge.
TEST_F(StatusLineTest, EveryScoreIsShownWholeBesideTheLimit)
{
    const BitmapFont& font = *theme.font(ImageId::LargeText);
    board.limit = 999;
    for (const unsigned score : { 0u, 12345u, 1234567u, 4294967295u }) {
        SCOPED_TRACE(score);
        StatusLine::Values values;
        values.score = score;
        Painter painter(screen);
        status.draw(painter, theme, board, values, 240);
        EXPECT_TRUE(shownWhole(screen, font, QString::asprintf("%05u", score)));
        EXPECT_TRUE(shownWhole(screen, font, QStringLiteral("999"))) << "the limit, not overdrawn";
        EXPECT_TRUE(shownWhole(screen, font, QStringLiteral("LEVEL: 00")));
    }
}

} // namespace
