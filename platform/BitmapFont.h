#pragma once

#include "platform/Color.h"
#include "platform/Surface.h"

#include <QStringView>

#include <optional>
#include <vector>

// A proportional font cut from one picture (docs/fonts.md):
// - the picture is one row taller than the glyphs; its top row is the
//   marker row and rows 1 .. height-1 hold the glyphs;
// - a pixel of the marker row that is not the picture's colour key marks the
//   first column of a glyph; the glyph reaches to the next marker (the last
//   one to the picture's right edge);
// - the glyphs stand for the characters 32, 33, 34, ... in order, as many as
//   there are markers (95 cover printable ASCII, 224 reach up to 255);
// - glyph pixels of the colour key are transparent.
// Text is drawn with one blank column between glyphs; a character without a
// glyph (a line feed, a control character, one past the last glyph) draws
// nothing and measures nothing.
class BitmapFont {
public:
    // Builds the font from a picture whose colour key is set. False when the
    // picture has no marker.
    bool create(const Surface& picture);
    bool isNull() const { return starts.empty(); }

    int textHeight() const { return glyphs.height() > 0 ? glyphs.height() - 1 : 0; }
    int textWidth(QStringView text) const;
    int glyphCount() const { return int(starts.size()); }
    bool hasGlyph(char16_t c) const;

    // Draws the text with its top-left corner at (x, y). With `tint`, every
    // visible glyph pixel is drawn in that colour instead of its own.
    void draw(Surface& target, int x, int y, QStringView text, std::optional<Rgb> tint = {}) const;

    // The small font (glyphs 7 pixels tall, printable ASCII) the drawing layer
    // uses when no bitmap font is given.
    static const BitmapFont& builtIn();

    static constexpr int glyphSpacing = 1;

private:
    int glyphIndex(char16_t c) const;

    Surface glyphs;
    std::vector<int> starts;  // first column of each glyph
    std::vector<int> widths;
};
