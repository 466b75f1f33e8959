/*
 * Text measures for widgets: the substitute font for null or glyphless fonts, one extra pixel for
 * single characters, and a height of 7 without a font.
 */
#include "toolkit/Text.h"

#include "platform/BitmapFont.h"

const BitmapFont& effectiveFont(const BitmapFont* font)
{
    return font && font->textHeight() > 0 ? *font : BitmapFont::builtIn();
}

int textWidth(QStringView text, const BitmapFont* font)
{
    const int width = effectiveFont(font).textWidth(text);
    return text.size() == 1 ? width + 1 : width;
}

int textHeight(const BitmapFont* font)
{
    return font ? font->textHeight() : 7;
}
