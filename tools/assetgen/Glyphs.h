#pragma once

#include <QString>

#include <vector>

// One glyph as pixel rows: '#' is ink, anything else is blank. Row 0 is the
// top of the capitals; rows above it (accents) are negative.
struct GlyphBitmap {
    int width { 0 };
    int top { 0 };             // row of rows[0]
    std::vector<QString> rows; // each exactly `width` long

    bool ink(int x, int row) const;
    int bottom() const { return top + int(rows.size()); } // one past the last row
};

// A pixel font design: glyphs for the characters 32 .. 255 (the codes 127 ..
// 159 are blank placeholders), with room above the capitals for accents.
struct GlyphSet {
    int accentRows { 0 };   // rows above the capitals
    int capitalHeight { 0 };
    int descentRows { 0 };  // rows below the baseline
    std::vector<GlyphBitmap> glyphs; // index = code - 32

    int cellHeight() const { return accentRows + capitalHeight + descentRows; }
    const GlyphBitmap& glyph(int code) const { return glyphs.at(std::size_t(code - 32)); }
};

// 5x7 proportional letters with descenders: the normal text.
GlyphSet normalGlyphs();
// 3x5 capitals (small letters share their shapes): the title screen's notes.
GlyphSet smallGlyphs();
