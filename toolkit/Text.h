#pragma once

#include <QStringView>

class BitmapFont;

// The font text is drawn with: the given one, or the drawing layer's own
// font when there is none or it has no glyphs.
const BitmapFont& effectiveFont(const BitmapFont* font);

// Width of the text as the widgets measure it: the drawing layer's width,
// plus one pixel for a text of exactly one character (the gap that follows
// it), so that summing single characters gives the width of a line.
int textWidth(QStringView text, const BitmapFont* font);

// Height of the font's glyph cells; 7 for the drawing layer's own font.
int textHeight(const BitmapFont* font);
