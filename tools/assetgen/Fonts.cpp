/*
 * Turns glyph designs into font pictures and draws glyph text into other pictures. fontPicture
 * places the glyphs of a set side by side under a marker row, applying a FontLook's row scaling,
 * bold widening, colour gradient and shadow, and fontFiles builds five looks with it.
 * glyphTextWidth measures text by running drawGlyphText's own layout, so a measured width matches
 * what would be drawn.
 */
#include "tools/assetgen/Fonts.h"

#include "tools/assetgen/PixelArt.h"

namespace {

const QColor textBlue(0, 150, 255);

bool inkAt(const GlyphBitmap& glyph, const GlyphSet& set, const FontLook& look, int x, int y)
{
    // Glyph row 0 is the capital top: on the large look (scale 2, 3 accent rows) picture row 7
    // reads glyph row 7 / 2 - 3 = 0.
    const int row = y / look.verticalScale - set.accentRows;
    return glyph.ink(x, row) || (look.bold && glyph.ink(x - 1, row));
}

} // namespace

QImage fontPicture(const GlyphSet& set, const FontLook& look)
{
    // One spare column for the bold widening and one for the shadow, so a width-5 glyph takes 7
    // columns on the large look.
    const int extra = (look.bold ? 1 : 0) + (look.shadow ? 1 : 0);
    int width = 0;
    for (const GlyphBitmap& glyph : set.glyphs)
        width += glyph.width + extra;
    const int cellHeight = set.cellHeight() * look.verticalScale;
    // The extra row on top holds the markers; glyph rows are written one row lower.
    QImage picture = blankPicture(width, cellHeight + 1, look.key);

    const int capTop = set.accentRows * look.verticalScale;
    const int capHeight = set.capitalHeight * look.verticalScale;
    int left = 0;
    for (const GlyphBitmap& glyph : set.glyphs) {
        picture.setPixel(left, 0, look.marker.rgb());
        for (int y = 0; y < cellHeight; ++y) {
            // t is 0 on the capitals' first row and 1 on their last; on the large look these are y
            // = 6 and y = 19.
            const double t = capHeight > 1 ? double(y - capTop) / (capHeight - 1) : 0.0;
            const QColor ink = visible(mix(look.top, look.bottom, t));
            for (int x = 0; x < glyph.width + extra; ++x) {
                if (inkAt(glyph, set, look, x, y))
                    picture.setPixel(left + x, y + 1, ink.rgb());
                else if (look.shadow && y > 0 && inkAt(glyph, set, look, x - 1, y - 1))
                    picture.setPixel(left + x, y + 1, visible(*look.shadow).rgb());
            }
        }
        left += glyph.width + extra;
    }
    return picture;
}

std::vector<FontFile> fontFiles()
{
    const GlyphSet normal = normalGlyphs();
    FontLook large;
    large.marker = textBlue;
    large.top = QColor(160, 224, 255);
    large.bottom = QColor(0, 112, 232);
    large.bold = true;
    large.verticalScale = 2;
    large.shadow = QColor(0, 36, 96);

    FontLook blue;
    blue.marker = textBlue;
    blue.top = blue.bottom = textBlue;

    FontLook white;
    white.marker = Qt::white;
    white.top = white.bottom = Qt::white;

    FontLook whiteOnBlue = white;
    whiteOnBlue.key = QColor(0, 148, 248);

    FontLook small = blue;

    return {
        { "large_text_blue_on_black.png", fontPicture(normal, large) },
        { "normal_text_blue.png", fontPicture(normal, blue) },
        { "normal_text_white.png", fontPicture(normal, white) },
        { "normal_text_white_on_blue.png", fontPicture(normal, whiteOnBlue) },
        { "small_text_blue.png", fontPicture(smallGlyphs(), small) },
    };
}

namespace {

const GlyphBitmap* glyphFor(QChar c, const GlyphSet& set)
{
    const int code = c.unicode();
    // Codes below 32 or past the end of the table give no glyph.
    return code >= 32 && code < 32 + int(set.glyphs.size()) ? &set.glyph(code) : nullptr;
}

} // namespace

int drawGlyphText(QImage& target, int x, int y, const QString& text, const GlyphSet& set, QColor color, int scale)
{
    int pen = x;
    bool first = true;
    for (QChar c : text) {
        const GlyphBitmap* glyph = glyphFor(c, set);
        if (!glyph)
            continue;
        // One scaled blank column goes before every drawn glyph but the first, and skipped
        // characters add none: "Hi" at scale 1 measures 5 + 1 + 1 = 7.
        if (!first)
            pen += scale;
        first = false;
        for (int row = -set.accentRows; row < set.capitalHeight + set.descentRows; ++row) {
            for (int gx = 0; gx < glyph->width; ++gx) {
                if (!glyph->ink(gx, row))
                    continue;
                const QRect dot(pen + gx * scale, y + (row + set.accentRows) * scale, scale, scale);
                fillBox(target, dot, color);
            }
        }
        pen += glyph->width * scale;
    }
    return pen - x;
}

int glyphTextWidth(const QString& text, const GlyphSet& set, int scale)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    // The text is placed far off the 1x1 scratch picture; only the returned width is used.
    return drawGlyphText(scratch, -10000, -10000, text, set, Qt::white, scale);
}
