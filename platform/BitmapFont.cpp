/*
 * Builds a proportional font from a picture. create() resets the font, turns each non-key pixel of
 * the top row into a glyph's first column, derives each width from the next start, and copies the
 * picture with its colour key. glyphIndex maps characters from 32 on to those glyphs. textWidth
 * and draw both skip characters without a glyph.
 */
#include "platform/BitmapFont.h"

namespace {

constexpr char16_t firstCharacter = 32;

} // namespace

bool BitmapFont::create(const Surface& picture)
{
    // Cleared first, so a failed create leaves a null font (isNull true) rather than the old
    // glyphs.
    starts.clear();
    widths.clear();
    glyphs = Surface();
    if (picture.isNull() || picture.height() < 2)
        return false;

    const Pixel key = toPixel(picture.colorKey());
    const Pixel* markerRow = picture.scanLine(0);
    for (int x = 0; x < picture.width(); ++x) {
        // Without a colour key every column counts as a marker, so each glyph is one column wide.
        if (!picture.hasColorKey() || markerRow[x] != key)
            starts.push_back(x);
    }
    if (starts.empty())
        return false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Markers at 0, 4 and 9 in a 12-wide picture give widths 4, 5 and 3.
        const int end = i + 1 < starts.size() ? starts[i + 1] : picture.width();
        widths.push_back(end - starts[i]);
    }

    glyphs.create(picture.width(), picture.height());
    glyphs.blit(0, 0, picture);
    if (picture.hasColorKey())
        glyphs.setColorKey(picture.colorKey());
    return true;
}

int BitmapFont::glyphIndex(char16_t c) const
{
    if (c < firstCharacter)
        return -1;
    const int index = int(c - firstCharacter);
    return index < int(starts.size()) ? index : -1;
}

bool BitmapFont::hasGlyph(char16_t c) const
{
    return glyphIndex(c) >= 0;
}

int BitmapFont::textWidth(QStringView text) const
{
    int width = 0;
    int drawn = 0;
    for (const QChar c : text) {
        const int index = glyphIndex(c.unicode());
        if (index < 0)
            continue;
        width += widths[std::size_t(index)];
        ++drawn;
    }
    // Spacing falls only between drawn glyphs: widths 4 and 5 measure 4 + 5 + 1 = 10, and skipped
    // characters add nothing.
    return drawn > 0 ? width + (drawn - 1) * glyphSpacing : 0;
}

void BitmapFont::draw(Surface& target, int x, int y, QStringView text, std::optional<Rgb> tint) const
{
    const int height = textHeight();
    const Pixel key = toPixel(glyphs.colorKey());
    const bool keyed = glyphs.hasColorKey();
    for (const QChar c : text) {
        const int index = glyphIndex(c.unicode());
        if (index < 0)
            continue;
        const int left = starts[std::size_t(index)];
        const int width = widths[std::size_t(index)];
        if (!tint) {
            // Source rows start at 1, below the marker row, so markers are never drawn.
            target.blit(x, y, glyphs, QRect(left, 1, width, height), BlitFlag::ColorKey);
        } else {
            for (int row = 0; row < height; ++row) {
                const Pixel* in = glyphs.scanLine(row + 1) + left;
                for (int col = 0; col < width; ++col) {
                    // Key-coloured pixels stay transparent while tinting.
                    if (!keyed || in[col] != key)
                        target.setPixel(x + col, y + row, *tint);
                }
            }
        }
        x += width + glyphSpacing;
    }
}
