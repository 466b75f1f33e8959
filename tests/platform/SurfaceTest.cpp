/*
 * Checks Surface: its colours stored as 16-bit pixels, creation, pixel access outside its bounds,
 * filled rectangles with opacity, lines, blits with colour key, opacity and pulse, the modified
 * flag, and PNG load and save. Colours read back pass through toPixel and fromPixel. So the tests
 * compare either extremes that survive that round trip or expected values that go through it
 * themselves.
 */
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb red = rgb(255, 0, 0);
constexpr Rgb blue = rgb(0, 0, 255);

TEST(ColorTest, SixteenBitRoundTripKeepsTheExtremesAndMergesNearColours)
{
    EXPECT_EQ(fromPixel(toPixel(black)), black);
    EXPECT_EQ(fromPixel(toPixel(white)), white);
    EXPECT_EQ(fromPixel(toPixel(red)), red);
    // The caption font's key and the title bar's blue are one 16-bit colour.
    EXPECT_EQ(toPixel(rgb(0, 148, 248)), toPixel(rgb(0, 150, 255)));
    // rgb packs red into the lowest byte, green next and blue above, as 0x030201 shows for rgb(1,
    // 2, 3).
    EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
}

TEST(SurfaceTest, CreateGivesBlackSurfaceAndRefusesBadSizes)
{
    Surface s(16, 8);
    EXPECT_EQ(s.width(), 16);
    EXPECT_EQ(s.height(), 8);
    EXPECT_EQ(s.pixel(15, 7), black);
    EXPECT_FALSE(s.hasColorKey());

    // A negative or oversized size is refused and leaves the surface null, with width 0.
    EXPECT_FALSE(s.create(-1, 5));
    EXPECT_TRUE(s.isNull());
    EXPECT_FALSE(s.create(100000, 100000));
    EXPECT_EQ(s.width(), 0);
}

TEST(SurfaceTest, PixelAccessOutsideIsHarmless)
{
    Surface s(4, 4);
    s.setPixel(-1, 0, white);
    s.setPixel(4, 0, white);
    s.setPixel(0, 4, white);
    EXPECT_EQ(s.pixel(-1, 0), black);
    EXPECT_EQ(s.pixel(100, 100), black);
    s.setPixel(3, 3, white);
    EXPECT_EQ(s.pixel(3, 3), white);
}

TEST(SurfaceTest, FillRectClipsAndBlends)
{
    Surface s(10, 10);
    // The rectangle spans -5..2 on both axes, so only the 3x3 corner from 0 to 2 is painted.
    s.fillRect(QRect(-5, -5, 8, 8), white);
    EXPECT_EQ(s.pixel(0, 0), white);
    EXPECT_EQ(s.pixel(2, 2), white);
    EXPECT_EQ(s.pixel(3, 3), black);

    s.fillRect(QRect(5, 5, 0, 3), white);
    s.fillRect(QRect(5, 5, -2, 3), white);
    EXPECT_EQ(s.pixel(5, 5), black) << "empty rectangles draw nothing";

    s.fill(black);
    // White at opacity 128 over black lands near half. Opacity 0 paints nothing, and -1 paints the
    // colour unblended.
    s.fillRect(QRect(0, 0, 1, 1), white, 128);
    const Rgb half = s.pixel(0, 0);
    EXPECT_NEAR(redOf(half), 128, 8);
    EXPECT_NEAR(greenOf(half), 128, 8);
    s.fillRect(QRect(1, 0, 1, 1), white, 0);
    EXPECT_EQ(s.pixel(1, 0), black) << "opacity 0 draws nothing";
    s.fillRect(QRect(2, 0, 1, 1), white, -1);
    EXPECT_EQ(s.pixel(2, 0), white);
}

TEST(SurfaceTest, LinesIncludeBothEndsAndClipToTheSurface)
{
    Surface s(8, 8);
    // Both end points are drawn. A line running far past the surface keeps its on-surface part,
    // and equal end points draw one pixel.
    s.drawLine(1, 1, 5, 1, white);
    EXPECT_EQ(s.pixel(1, 1), white);
    EXPECT_EQ(s.pixel(5, 1), white);
    EXPECT_EQ(s.pixel(6, 1), black);

    s.drawLine(-10, -10, 20, 20, red);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.pixel(i, i), red) << i;

    s.drawLine(3, 6, 3, 6, blue);
    EXPECT_EQ(s.pixel(3, 6), blue) << "a single point";
}

Surface checker(int w, int h)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, (x + y) % 2 ? white : red);
    return s;
}

TEST(SurfaceTest, BlitClipsAtEveryEdge)
{
    const Surface source = checker(4, 4);
    Surface target(6, 6);
    // Placed at (-2, -1), source column 2 and row 1 land at target (0, 0). The 4x4 source covers
    // only target columns 0..1, so (2, 0) stays black.
    target.blit(-2, -1, source, source.rect());
    // Only the source's lower right part lands, at the corner.
    EXPECT_EQ(target.pixel(0, 0), source.pixel(2, 1));
    EXPECT_EQ(target.pixel(1, 2), source.pixel(3, 3));
    EXPECT_EQ(target.pixel(2, 0), black);

    target.fill(black);
    // The part is cut to the 3x3 left in the source from (1, 1), then to the 2x2 left in the
    // target from (4, 4).
    target.blit(4, 4, source, QRect(1, 1, 10, 10));
    EXPECT_EQ(target.pixel(4, 4), source.pixel(1, 1));
    EXPECT_EQ(target.pixel(5, 5), source.pixel(2, 2));

    target.fill(black);
    // The part starts two pixels before the source, so source (0, 0) lands at (2, 2) and the two
    // rows and columns before it draw nothing.
    target.blit(0, 0, source, QRect(-2, -2, 4, 4));
    EXPECT_EQ(target.pixel(2, 2), source.pixel(0, 0)) << "a part starting outside the source keeps its offset";
    EXPECT_EQ(target.pixel(0, 0), black);

    target.fill(black);
    // A part placed wholly off the target and a part of zero width both draw nothing.
    target.blit(10, 10, source, source.rect());
    target.blit(0, 0, source, QRect(0, 0, 0, 4));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(target.pixel(x, y), black);
}

TEST(SurfaceTest, ColourKeyedBlitSkipsKeyPixelsOnlyWhenAsked)
{
    Surface source(2, 1);
    source.setPixel(0, 0, black);
    source.setPixel(1, 0, white);
    source.setColorKey(black);
    Surface target(2, 1);
    target.fill(blue);

    target.blit(0, 0, source, source.rect(), BlitFlag::ColorKey);
    EXPECT_EQ(target.pixel(0, 0), blue);
    EXPECT_EQ(target.pixel(1, 0), white);

    target.blit(0, 0, source, source.rect());
    EXPECT_EQ(target.pixel(0, 0), black);
}

TEST(SurfaceTest, OpacityAndPulseBlits)
{
    Surface source(1, 1);
    source.fill(white);
    Surface target(1, 1);
    target.blit(0, 0, source, source.rect(), BlitFlag::Opacity, BlitEffect { 64, 0 });
    EXPECT_NEAR(redOf(target.pixel(0, 0)), 64, 8);

    source.fill(rgb(100, 100, 100));
    // A grey of 100 is blitted twice, and the second value 255 must come out more than 40 brighter
    // than 0, yet below full.
    target.blit(0, 0, source, source.rect(), BlitFlag::Pulse, BlitEffect { 255, 0 });
    const int plain = redOf(target.pixel(0, 0));
    target.blit(0, 0, source, source.rect(), BlitFlag::Pulse, BlitEffect { 255, 255 });
    const int glowing = redOf(target.pixel(0, 0));
    EXPECT_GT(glowing, plain + 40);
    EXPECT_LT(glowing, 255);
}

TEST(SurfaceTest, BlitOntoItselfCopiesTheOriginalPixels)
{
    Surface s(4, 1);
    for (int x = 0; x < 4; ++x)
        s.setPixel(x, 0, rgb(x * 64, 0, 0));
    // Each pixel moves one to the right as if taken from a copy. Expected values go through
    // toPixel and fromPixel because stored colours are read back after that round trip.
    s.blit(1, 0, s, QRect(0, 0, 3, 1));
    EXPECT_EQ(s.pixel(1, 0), rgb(0, 0, 0));
    EXPECT_EQ(s.pixel(2, 0), fromPixel(toPixel(rgb(64, 0, 0))));
    EXPECT_EQ(s.pixel(3, 0), fromPixel(toPixel(rgb(128, 0, 0))));
}

TEST(SurfaceTest, ModifiedFlagFollowsDrawing)
{
    Surface s(4, 4);
    s.clearModified();
    EXPECT_FALSE(s.modified());
    EXPECT_EQ(s.pixel(1, 1), black);
    EXPECT_FALSE(s.modified()) << "reading changes nothing";
    s.fillRect(QRect(0, 0, 2, 2), white);
    EXPECT_TRUE(s.modified());
    s.clearModified();
    // Drawing text counts as a modification, just as fillRect does.
    s.drawText(0, 0, u"Hi", white);
    EXPECT_TRUE(s.modified());
}

TEST(SurfaceTest, LoadsPngAndReportsFailureWithWidthZero)
{
    QTemporaryDir folder;
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(QColor(0, 150, 255));
    image.setPixelColor(2, 1, QColor(255, 255, 255));
    const QString path = folder.path() + "/picture.png";
    ASSERT_TRUE(image.save(path));

    Surface s;
    ASSERT_TRUE(s.load(path));
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    EXPECT_EQ(s.pixel(2, 1), white);
    // The blue is compared as 16-bit pixels, since a stored colour need not read back exactly;
    // white does.
    EXPECT_EQ(toPixel(s.pixel(0, 0)), toPixel(rgb(0, 150, 255)));

    // A failed load leaves width 0, which is how failure shows on the surface.
    EXPECT_FALSE(s.load(folder.path() + "/missing.png"));
    EXPECT_EQ(s.width(), 0);

    ASSERT_TRUE(s.load(path));
    const QString copy = folder.path() + "/copy.png";
    ASSERT_TRUE(s.savePng(copy));
    EXPECT_EQ(QImage(copy).pixelColor(2, 1), QColor(255, 255, 255));
}

} // namespace
