/*
 * Tests for Painter on a 16 x 16 Surface filled white, and, through a Widget, on the fixture's
 * screen. `picture` turns a region into rows of '#' and '.' so that whole shapes compare as string
 * lists, while single pixels are checked with `pixel` or `at`. The cases cover clipping, empty and
 * negative sizes, opacity, colour keys, pixmap parts and tiling, arrows, text placement and
 * measurement, and lightening.
 */
#include "ToolkitFixture.h"

#include "toolkit/Painter.h"
#include "toolkit/Text.h"
#include "toolkit/Widget.h"

#include <QColor>

namespace {

constexpr Rgb paper = rgb(255, 255, 255);
constexpr Rgb black = rgb(0, 0, 0);

// Rows of the surface as text: '#' for pixels of `ink`, '.' otherwise.
QStringList picture(const Surface& surface, Rgb ink, QRect area = {})
{
    // A default QRect is null, so leaving out `area` means the whole surface.
    if (area.isNull())
        area = surface.rect();
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x)
            row += surface.pixel(x, y) == ink ? '#' : '.';
        rows << row;
    }
    return rows;
}

class PainterTest : public ToolkitTest {
protected:
    // Filling with paper makes every untouched pixel equal `paper`, which the checks rely on.
    PainterTest() { canvas.fill(paper); }

    Surface canvas { 16, 16 };
};

TEST_F(PainterTest, FillRectClipsAndIgnoresEmptySizes)
{
    Painter painter(canvas);
    painter.setBrush(Qt::black);
    // The clip covers x 2 to 5 and y 2 to 4.
    painter.setClip(QRect(2, 2, 4, 3));
    // Zero width: nothing is drawn.
    painter.fillRect(0, 3, 0, 5);
    // Mirrored inside the clip, a negative size would show.
    painter.fillRect(8, 3, -4, 5);
    // Negative height: nothing is drawn, although rows 4 and 5 would fall inside the clip.
    painter.fillRect(3, 6, 2, -3);
    EXPECT_EQ(picture(canvas, black, QRect(0, 0, 8, 6)),
              QStringList({ "........", "........", "........", "........", "........", "........" }));
    // The fill covers x 0 to 4 and y 3 to 11. The clip cuts it to x 2 to 4 and y 3 to 4, so two
    // rows show "..###...".
    painter.fillRect(0, 3, 5, 9);
    EXPECT_EQ(picture(canvas, black, QRect(0, 0, 8, 6)),
              QStringList({ "........", "........", "........", "..###...", "..###...", "........" }));
}

TEST_F(PainterTest, OpacityBlendsFillsAndMinusOneIsOpaque)
{
    Painter painter(canvas);
    painter.setBrush(Qt::black);
    painter.setOpacity(128);
    painter.fillRect(0, 0, 1, 1);
    const Rgb blended = canvas.pixel(0, 0);
    EXPECT_NE(blended, paper);
    EXPECT_NE(blended, black);
    // Black at opacity 128 over white leaves about half of 255 in each channel. A tolerance of 4
    // allows for rounding.
    EXPECT_NEAR(redOf(blended), 127, 4);
    painter.setOpacity(-1);
    painter.fillRect(1, 0, 1, 1);
    EXPECT_EQ(canvas.pixel(1, 0), black);
}

TEST_F(PainterTest, SetPixelOutsideTheClipDoesNothing)
{
    Painter painter(canvas);
    painter.setClip(QRect(4, 4, 2, 2));
    // (3, 4) is left of the clip's x 4 to 5, and (6, 5) is right of it.
    painter.setPixel(3, 4);
    painter.setPixel(6, 5);
    // No pen is set, and the pixel comes out black.
    painter.setPixel(5, 5);
    EXPECT_EQ(canvas.pixel(3, 4), paper);
    EXPECT_EQ(canvas.pixel(6, 5), paper);
    EXPECT_EQ(canvas.pixel(5, 5), black);
}

TEST_F(PainterTest, LinesAreClippedToTheClipRectangle)
{
    Painter painter(canvas);
    painter.setClip(QRect(4, 4, 8, 8)); // 4..11
    // All of y 0 to 2 lies above the clip's first row, 4.
    painter.drawLine(0, 0, 15, 2); // above: nothing
    EXPECT_EQ(picture(canvas, black).join("").count('#'), 0);
    // Across the corner region: cut at the left and the bottom edge.
    painter.drawLine(0, 6, 10, 16);
    EXPECT_EQ(canvas.pixel(3, 9), paper);
    EXPECT_EQ(canvas.pixel(4, 10), black);
    EXPECT_EQ(canvas.pixel(5, 11), black);
    EXPECT_EQ(canvas.pixel(6, 12), paper);
    EXPECT_EQ(picture(canvas, black).join("").count('#'), 2);
}

TEST_F(PainterTest, LinesHonourTheOrigin)
{
    // The widget's origin (3, 2) is added to local coordinates, so the line from 0 to 2 lands on
    // screen x 3 to 5 at y 2.
    Widget widget(3, 2, 10, 10);
    screen.fill(paper);
    Painter painter(widget);
    painter.drawLine(0, 0, 2, 0);
    EXPECT_EQ(at(3, 2), black);
    EXPECT_EQ(at(5, 2), black);
    EXPECT_NE(at(6, 2), black);
}

TEST_F(PainterTest, PixmapLeftOfTheScreenShowsOnlyItsRightPart)
{
    Surface image(6, 2);
    // Each column gets its own red level, x * 40, so a landed pixel shows which source column it
    // came from.
    for (int x = 0; x < 6; ++x)
        image.fillRect(QRect(x, 0, 1, 2), rgb(x * 40, 0, 0));
    Widget widget(0, 0, 20, 20);
    Painter painter(widget);
    // At x -4, source columns 0 to 3 fall off the screen, and columns 4 and 5 land on screen x 0
    // and 1.
    painter.drawPixmap(-4, 0, image);
    EXPECT_EQ(at(0, 0), image.pixel(4, 0));
    EXPECT_EQ(at(1, 1), image.pixel(5, 1));
    EXPECT_NE(at(2, 0), image.pixel(5, 0));
}

TEST_F(PainterTest, PixmapPartsHonourColourKeyAndOpacity)
{
    Surface image(2, 1);
    image.setPixel(0, 0, rgb(255, 0, 0));
    image.setPixel(1, 0, black);
    image.setColorKey(black);
    Painter painter(canvas);
    // Width and height of -1 take the whole source. With the ColorKey flag, the black pixel
    // matching the key is skipped.
    painter.drawPixmap(0, 0, image, 0, 0, -1, -1, BlitFlag::ColorKey);
    EXPECT_EQ(canvas.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 0), paper) << "keyed pixel skipped";
    // Without the ColorKey flag the keyed black pixel is drawn.
    painter.drawPixmap(0, 1, image, 1, 0, 1, 1);
    EXPECT_EQ(canvas.pixel(0, 1), black) << "part starting at the source's second column";
    painter.setOpacity(128);
    painter.drawPixmap(0, 2, image, 0, 0, 1, 1);
    EXPECT_NE(canvas.pixel(0, 2), rgb(255, 0, 0));
    EXPECT_NE(canvas.pixel(0, 2), paper);
}

TEST_F(PainterTest, TilingStartsAtTheSourceOffsetThenRepeatsWholeTiles)
{
    // A 3 x 2 tile with one ink pixel at its top-left corner.
    Surface tile(3, 2);
    tile.fill(paper);
    tile.setPixel(0, 0, black);
    Painter painter(canvas);
    // The area is x 1 to 7 and y 1 to 5, and drawing starts at tile pixel (1, 1). The first column
    // of tiles is 2 wide and the first row 1 tall, and neither contains the ink. Whole tiles then
    // start at x 3 and 6 and at y 2 and 4, which puts ink at (3, 2), (6, 2), (3, 4) and (6, 4).
    painter.drawTiledPixmap(1, 1, 7, 5, tile, 1, 1);
    EXPECT_EQ(picture(canvas, black, QRect(0, 0, 9, 7)),
              QStringList({ ".........",
                            ".........",
                            "...#..#..",
                            ".........",
                            "...#..#..",
                            ".........",
                            "........." }));
}

TEST_F(PainterTest, ArrowsAreFiveRowTriangles)
{
    Painter painter(canvas);
    // (x, y) is the top-left corner of a 9 x 5 box. A down arrow narrows from 9 pixels at the top
    // to 1, and an up arrow is the same shape flipped.
    painter.drawDownArrow(1, 1);
    painter.drawUpArrow(1, 8);
    EXPECT_EQ(picture(canvas, black, QRect(0, 0, 11, 14)),
              QStringList({ "...........",
                            ".#########.",
                            "..#######..",
                            "...#####...",
                            "....###....",
                            ".....#.....",
                            "...........",
                            "...........",
                            ".....#.....",
                            "....###....",
                            "...#####...",
                            "..#######..",
                            ".#########.",
                            "..........." }));
}

TEST_F(PainterTest, CentredTextInABoxStartsWhereTheFormulaSays)
{
    // 8 glyphs of 4 pixels: 8 * 4 + 7 = 39 wide; with the 40 of the Part's
    // example the text starts at x 40 in the box (10, 0, 109, 19).
    auto font = blockFont(4, 5, rgb(0, 0, 255));
    Surface wide(120, 20);
    wide.fill(paper);
    Painter painter(wide);
    painter.setFont(font.get());
    const int width = painter.drawTextInBox(10, 0, 109, 19, u"ABCDEFGH", TextAlign::Centre, TextClip::KeyedBox);
    // The returned width has no trailing gap: 8 * 4 + 7 = 39.
    EXPECT_EQ(width, 39);
    // x = 10 + (99 - 39 + 1) / 2 = 40; y = 0 + (19 - 5 + 1) / 2 + 1 = 8
    EXPECT_EQ(wide.pixel(39, 8), paper);
    EXPECT_EQ(wide.pixel(40, 8), rgb(0, 0, 255));
    // Rows 8 to 12 carry ink and rows 7 and 13 do not, so the 5-pixel glyphs start at y 8.
    EXPECT_EQ(wide.pixel(40, 7), paper);
    EXPECT_EQ(wide.pixel(40, 12), rgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(40, 13), paper);
    // Ink ends at 40 + 39 - 1 = 78.
    EXPECT_EQ(wide.pixel(78, 8), rgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(79, 8), paper);

    struct Case {
        TextAlign alignment;
        int firstInk;
    };
    // Left starts at the box's left edge. Right ends at 109, so ink starts at 109 - 39 + 1 = 71.
    for (const Case& c : { Case { TextAlign::Left, 10 }, Case { TextAlign::Right, 109 - 39 + 1 } }) {
        SCOPED_TRACE(c.alignment == TextAlign::Left ? "left" : "right");
        wide.fill(paper);
        painter.drawTextInBox(10, 0, 109, 19, u"ABCDEFGH", c.alignment, TextClip::KeyedBox);
        EXPECT_EQ(wide.pixel(c.firstInk - 1, 8), paper);
        EXPECT_EQ(wide.pixel(c.firstInk, 8), rgb(0, 0, 255));
    }
}

TEST_F(PainterTest, TextInABoxIsCutAtTheBox)
{
    auto font = blockFont(4, 5, rgb(0, 0, 255));
    Painter painter(canvas);
    painter.setFont(font.get());
    // Six 4-pixel glyphs need far more than the box's x 2 to 8.
    painter.drawTextInBox(2, 0, 8, 15, u"ABCDEF", TextAlign::Left, TextClip::KeyedBox);
    EXPECT_EQ(canvas.pixel(8, 8), rgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(9, 8), paper);
    // The clip is restored afterwards.
    painter.setBrush(Qt::black);
    // x 12 lies outside the text box, so black here shows the earlier clip is back in force.
    painter.fillRect(12, 0, 1, 1);
    EXPECT_EQ(canvas.pixel(12, 0), black);
}

TEST_F(PainterTest, ClippedTextBoxIsKeyedUnlessOpaque)
{
    auto font = blockFont(2, 3, rgb(0, 0, 255));
    Painter painter(canvas);
    painter.setFont(font.get());
    painter.setBrush(QColor(255, 0, 0));
    // The returned width counts the space as a 2-pixel glyph with 1-pixel gaps: 8.
    EXPECT_EQ(painter.drawText(0, 0, u"A A", TextClip::KeyedBox), 2 + 1 + 2 + 1 + 2);
    EXPECT_EQ(canvas.pixel(3, 0), paper) << "the box colour is the key";
    EXPECT_EQ(canvas.pixel(0, 0), rgb(0, 0, 255));
    // With an opaque box, the space at x 3 shows the red brush instead of the paper.
    painter.drawText(0, 4, u"A A", TextClip::OpaqueBox);
    EXPECT_EQ(canvas.pixel(3, 4), rgb(255, 0, 0)) << "opaque box shows the brush";
    // Empty text returns 0, and TextClip::None returns -1 while still drawing the glyph.
    EXPECT_EQ(painter.drawText(0, 8, u"", TextClip::OpaqueBox), 0);
    EXPECT_EQ(painter.drawText(0, 8, u"A", TextClip::None), -1);
    EXPECT_EQ(canvas.pixel(0, 8), rgb(0, 0, 255));
}

TEST_F(PainterTest, TextWithoutAFontUsesTheBuiltInFontInThePen)
{
    Painter painter(canvas);
    painter.setPen(QColor(0, 0, 255));
    const int width = painter.drawText(0, 0, u"I", TextClip::KeyedBox);
    // The width equals the built-in font's own measure, with no extra pixel.
    EXPECT_EQ(width, BitmapFont::builtIn().textWidth(u"I"));
    EXPECT_EQ(picture(canvas, rgb(0, 0, 255)).join("").count('#'), 3 + 5 + 3) << "all seven rows of I";
}

TEST_F(PainterTest, OneCharacterMeasuresOnePixelMore)
{
    auto font = blockFont(4, 5, black);
    // A single glyph of 4 measures 5, while "AB" measures 4 + 1 + 4 = 9, so only the one-character
    // case gains the extra pixel.
    EXPECT_EQ(textWidth(u"A", font.get()), 5);
    EXPECT_EQ(textWidth(u"AB", font.get()), 9);
    EXPECT_EQ(textWidth(u"", font.get()), 0);
    EXPECT_EQ(textWidth(u"I", nullptr), BitmapFont::builtIn().textWidth(u"I") + 1);
    EXPECT_EQ(textHeight(font.get()), 5);
    // With no font, the built-in font's 7-pixel height is used.
    EXPECT_EQ(textHeight(nullptr), 7);
}

TEST_F(PainterTest, LightenFollowsQColorAndSkipsTheKey)
{
    Surface image(3, 1);
    image.setPixel(0, 0, rgb(0, 0, 0));
    image.setPixel(1, 0, rgb(200, 40, 40));
    image.setPixel(2, 0, rgb(40, 80, 120));
    image.setColorKey(black);
    const Rgb before1 = image.pixel(1, 0), before2 = image.pixel(2, 0);
    // Factor 160 is compared against QColor::lighter(160). With KeyColor::Keep, pixels equal to
    // the key are left alone.
    lightenSurface(160, image, KeyColor::Keep);
    EXPECT_EQ(image.pixel(0, 0), black);
    for (auto [x, before] : { std::pair { 1, before1 }, std::pair { 2, before2 } }) {
        const QColor expected = QColor(redOf(before), greenOf(before), blueOf(before)).lighter(160);
        EXPECT_EQ(image.pixel(x, 0), seen(expected)) << x;
    }
    lightenSurface(160, image, KeyColor::Lighten);
    EXPECT_EQ(image.pixel(0, 0), black) << "black has no value to scale";
}

} // namespace
