#pragma once

#include "tools/assetgen/Glyphs.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// How a glyph design is turned into a font picture (docs/fonts.md).
struct FontLook {
    QColor key { Qt::black };  // the picture's colour key and background
    QColor marker;             // marker row colour (anything but the key)
    QColor top, bottom;        // ink colour at the top and bottom of the capitals
    bool bold { false };       // every stroke one pixel wider
    int verticalScale { 1 };   // rows repeated this often
    std::optional<QColor> shadow; // one pixel down and right
};

QImage fontPicture(const GlyphSet& set, const FontLook& look);

struct FontFile {
    QString name; // file in common/
    QImage picture;
};
std::vector<FontFile> fontFiles();

// Draws with a glyph design straight into a picture, one blank column
// between glyphs as the game does; returns the width drawn.
int drawGlyphText(QImage& target, int x, int y, const QString& text, const GlyphSet& set, QColor color,
                  int scale = 1);
int glyphTextWidth(const QString& text, const GlyphSet& set, int scale = 1);
