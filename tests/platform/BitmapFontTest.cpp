/*
 * Tests BitmapFont, which cuts a picture into glyphs at the marker pixels in its top row. The
 * first glyph is the space and the rest follow in character order. Text width adds one blank
 * column between glyphs, and drawing leaves colour-keyed pixels untouched while a tint recolours
 * the ink. Further tests cover the built-in font and Surface::drawText alignment.
 */
#include "platform/BitmapFont.h"

#include <gtest/gtest.h>

namespace {

// Pixels in the colour key are transparent, both in the glyph holes and in the unmarked parts of
// row 0.
constexpr Rgb key = rgb(0, 0, 0);
constexpr Rgb ink = rgb(0, 150, 255);
constexpr Rgb marker = rgb(255, 0, 0);

// Three glyphs, 3 pixels tall: ' ' (2 wide), '!' (3 wide, a frame), '"' (1 wide, full).
Surface threeGlyphPicture()
{
    // Markers at x 0, 2 and 5 start glyphs of width 2, 3 and 1. Rows 1 to 3 hold the glyph pixels,
    // so the text height is 3.
    Surface picture(6, 4);
    picture.setColorKey(key);
    for (int x : { 0, 2, 5 })
        picture.setPixel(x, 0, marker);
    for (int x = 2; x < 5; ++x) {
        picture.setPixel(x, 1, ink);
        picture.setPixel(x, 3, ink);
    }
    picture.setPixel(2, 2, ink);
    picture.setPixel(4, 2, ink);
    for (int y = 1; y < 4; ++y)
        picture.setPixel(5, y, ink);
    return picture;
}

TEST(BitmapFontTest, MarkersCutTheGlyphsAndTheMarkerRowIsNotText)
{
    BitmapFont font;
    ASSERT_TRUE(font.create(threeGlyphPicture()));
    EXPECT_EQ(font.glyphCount(), 3);
    EXPECT_EQ(font.textHeight(), 3);

    struct Case {
        const char16_t* text;
        int width;
    };
    // For "! !" the width is 3 + 1 + 2 + 1 + 3 = 10: each glyph's width plus a gap between
    // neighbours, and no gap after the last.
    const Case cases[] = {
        { u"", 0 },
        { u" ", 2 },
        { u"!", 3 },
        { u"!\"", 3 + 1 + 1 },
        { u"! !", 3 + 1 + 2 + 1 + 3 },
        { u"!\n", 3 },   // a line feed measures nothing
        { u"A", 0 },     // beyond the last glyph
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.textWidth(QStringView(c.text)), c.width) << QString::fromUtf16(c.text).toStdString();
}

TEST(BitmapFontTest, DrawsGlyphPixelsKeepingTheBackground)
{
    BitmapFont font;
    ASSERT_TRUE(font.create(threeGlyphPicture()));
    Surface target(8, 3);
    const Rgb paper = rgb(255, 255, 255);
    target.fill(paper);
    // '!' fills columns 0 to 2, column 3 is the gap and '"' is drawn in column 4.
    font.draw(target, 0, 0, u"!\"");
    EXPECT_EQ(toPixel(target.pixel(0, 0)), toPixel(ink));
    EXPECT_EQ(target.pixel(1, 1), paper) << "the hole of '!' shows the background";
    EXPECT_EQ(target.pixel(3, 0), paper) << "one blank column between glyphs";
    EXPECT_EQ(toPixel(target.pixel(4, 2)), toPixel(ink)) << "'\"' starts after the gap";
    EXPECT_EQ(target.pixel(5, 0), paper);

    target.fill(paper);
    font.draw(target, 0, 0, u"!", marker);
    EXPECT_EQ(target.pixel(0, 0), marker) << "a tint recolours the ink";
    EXPECT_EQ(target.pixel(1, 1), paper);
}

TEST(BitmapFontTest, PictureWithoutMarkersIsNoFont)
{
    Surface blank(4, 4);
    blank.setColorKey(key);
    BitmapFont font;
    EXPECT_FALSE(font.create(blank));
    EXPECT_TRUE(font.isNull());
    EXPECT_EQ(font.textWidth(u"!"), 0);
    Surface target(4, 4);
    // No result is checked here; drawing with a null font only has to return.
    font.draw(target, 0, 0, u"!");
}

TEST(BitmapFontTest, BuiltInFontCoversPrintableAsciiInSevenRows)
{
    const BitmapFont& font = BitmapFont::builtIn();
    // 95 glyphs cover the printable ASCII characters from space to tilde.
    EXPECT_EQ(font.glyphCount(), 95);
    EXPECT_EQ(font.textHeight(), 7);
    EXPECT_EQ(font.textWidth(u"I"), 3);
    EXPECT_EQ(font.textWidth(u"Hi"), 5 + 1 + 3);
    EXPECT_EQ(font.textWidth(u" "), 3);
}

TEST(BitmapFontTest, SurfaceTextAlignsLeftCentreAndRight)
{
    Surface target(20, 8);
    const Rgb pen = rgb(255, 255, 0);
    // Centred at x 10, the 3-wide "I" starts at 10 - 3/2 = 9, and drawText returns the width of 3.
    EXPECT_EQ(target.drawText(10, 0, u"I", pen, TextAlign::Centre), 3);
    EXPECT_EQ(target.pixel(9, 0), pen);
    EXPECT_EQ(target.pixel(8, 0), rgb(0, 0, 0));
    target.fill(0);
    // Right-aligned at x 10, the glyph fills columns 7 to 9 and column 10 stays empty.
    target.drawText(10, 0, u"I", pen, TextAlign::Right);
    EXPECT_EQ(target.pixel(7, 0), pen);
    EXPECT_EQ(target.pixel(9, 0), pen);
    EXPECT_EQ(target.pixel(10, 0), rgb(0, 0, 0));
}

} // namespace
