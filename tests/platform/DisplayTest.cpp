/*
 * Checks how window pixels map to a 240 by 320 picture, and how drawn frames pass from a Surface
 * to a FrontBuffer. Viewport::fit picks a scale and an offset, and toLogical turns a window point
 * back into a picture point. publish copies the back surface only when it reports drawing, and
 * read hands the latest frame to a callback.
 */
#include "platform/Display.h"
#include "platform/FrontBuffer.h"
#include "platform/Surface.h"

#include <gtest/gtest.h>

namespace {

TEST(Viewport, FitsTheLargestIntegerScaleCentred)
{
    struct Case {
        int width, height;
        int x, y, scale;
    };
    // Worked case: for 1920x1080 the scale is min(1920/240, 1080/320) = 3, so the picture is
    // 720x960, x = (1920-720)/2 = 600 and y = (1080-960)/2 = 60. A 100x100 window keeps scale 1
    // and gets negative offsets.
    const Case cases[] = {
        { 240, 320, 0, 0, 1 },
        { 720, 960, 0, 0, 3 },
        { 1920, 1080, 600, 60, 3 }, // full screen: letterboxed left and right
        { 500, 700, 10, 30, 2 },    // a window a little larger than the picture
        { 100, 100, -70, -110, 1 }, // smaller than the picture: never below scale 1
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.width, c.height);
        EXPECT_EQ(v.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(v.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
    }
}

TEST(Viewport, MapsWindowPointsToBackBufferPointsClampingTheLetterbox)
{
    const Viewport v = Viewport::fit(1920, 1080); // (600, 60), scale 3
    struct Case {
        int x, y;
        QPoint logical;
    };
    // A point has the offset taken away and is divided by the scale, so (603-600)/3 = 1. The
    // result is clamped into 0..239 and 0..319, so (10, 500) gives x 0 and y (500-60)/3 = 146.
    const Case cases[] = {
        { 600, 60, { 0, 0 } },
        { 602, 62, { 0, 0 } },
        { 603, 63, { 1, 1 } },
        { 600 + 719, 60 + 959, { 239, 319 } },
        { 599, 59, { 0, 0 } },      // left of and above the picture
        { 10, 500, { 0, 146 } },    // in the left letterbox
        { 1900, 1070, { 239, 319 } }, // beyond the bottom right
        { -5, -5, { 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.toLogical(c.x, c.y), c.logical) << c.x << "," << c.y;
}

class FrontBufferTest : public ::testing::Test {
protected:
    Rgb frontPixel(int x, int y) const
    {
        // The result keeps this value when read does not call back, which is the case before the
        // first publish.
        Rgb result = 0xffffffff;
        front.read([&](const Pixel* pixels, int width, int) { result = fromPixel(pixels[y * width + x]); });
        return result;
    }

    Surface back { 16, 16 };
    FrontBuffer front;
};

TEST_F(FrontBufferTest, PublishesOnlyWhatWasDrawnSinceTheLastPublish)
{
    back.setPixel(3, 4, rgb(255, 0, 0));
    ASSERT_TRUE(back.modified());
    EXPECT_TRUE(front.publish(back));
    EXPECT_FALSE(back.modified());
    EXPECT_EQ(frontPixel(3, 4), rgb(255, 0, 0));

    // An idle frame: nothing copied, the last frame stays.
    EXPECT_FALSE(front.publish(back));

    back.setPixel(3, 4, rgb(0, 0, 255));
    EXPECT_TRUE(front.publish(back));
    EXPECT_EQ(frontPixel(3, 4), rgb(0, 0, 255));
}

TEST_F(FrontBufferTest, ReadsNothingBeforeTheFirstFrame)
{
    bool called = false;
    front.read([&](const Pixel*, int, int) { called = true; });
    EXPECT_FALSE(called);
}

} // namespace
