/*
 * Draws the block pictures of three sets as images named after their set. roundedBlock draws the
 * shared tile: outline, light top-left bevel, dark bottom-right bevel and a shaded face, with a
 * callback that may recolour each face pixel. The jewels use that callback for their motif, rim
 * and glint. The letters stamp a glyph over a plain rounded block, and the flags paint their own
 * field inside the same cut corners. blockSet picks the set by name, and defaultBlock draws one
 * jewel at any size.
 */
#include "tools/assetgen/Pictures.h"

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/PixelArt.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

// Contents: the rounded block shape, the "Default" jewels, the "Flags" and
// the "Letters" sets. Colours stay at a value of about 160 or less, so the
// lightened twin (value x 1.6) brightens instead of bleaching.

namespace {

constexpr int tile = 20;

// The width of a block's outline and bevel lines.
int lineWidth(int size)
{
    // Integer division: 20 gives 1, 40 gives 2, and a 10-pixel tile still gets 1.
    return std::max(1, size / tile);
}

// The tile without its corners (one pixel at the game's size): blocks
// look rounded and the corners stay transparent.
bool insideTile(int x, int y, int size = tile)
{
    const int line = lineWidth(size);
    // This is the sum of the distances to the nearest vertical and horizontal edge. At size 20
    // only the four corner pixels fall below 1; at size 40 each corner loses three pixels.
    return std::min(x, size - 1 - x) + std::min(y, size - 1 - y) >= line;
}

// Outline, bevel and a face shaded from top-left to bottom-right, `size`
// pixels square; the lines are a pixel wide at the game's size and grow
// with larger blocks.
QImage roundedBlock(QColor base, const std::function<QColor(int, int, QColor)>& face = {}, int size = tile)
{
    QImage picture = blankPicture(size, size);
    const QColor outline = scaled(base, 0.45);
    const QColor light = mix(base, Qt::white, 0.38);
    const QColor dark = scaled(base, 0.62);
    const int line = lineWidth(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!insideTile(x, y, size))
                continue;
            // near is the distance to the top or left edge, far the position toward the bottom or
            // right. The light test comes before the dark one, so at size 20 pixel (1,18) is light
            // even though it also lies on the dark bevel.
            const int near = std::min(x, y), far = std::max(x, y);
            QColor c;
            if (near < line || far >= size - line)
                c = outline;
            else if (near < 2 * line)
                c = light;
            else if (far >= size - 2 * line)
                c = dark;
            else {
                // t runs across the face from 0 to 1: at size 20 the face spans (2,2) to (17,17),
                // giving 0/30 up to 30/30.
                const double t = (x + y - 4 * line) / double(2 * size - 10 * line);
                c = mix(scaled(base, 1.08), scaled(base, 0.84), t);
                if (face)
                    c = face(x, y, c);
            }
            setInk(picture, x, y, c);
        }
    }
    return picture;
}

struct Jewel {
    const char* name;
    QColor color;
    // Inside the face: which pixels carry the facet motif.
    std::function<bool(double dx, double dy)> motif;
};

bool diamond(double dx, double dy) { return std::abs(dx) + std::abs(dy) <= 4.6; }
bool disc(double dx, double dy) { return dx * dx + dy * dy <= 17.0; }
bool square(double dx, double dy) { return std::max(std::abs(dx), std::abs(dy)) <= 3.1; }
bool cross(double dx, double dy) { return std::min(std::abs(dx), std::abs(dy)) <= 1.1 && std::max(std::abs(dx), std::abs(dy)) <= 4.6; }
bool ring(double dx, double dy) { const double r = dx * dx + dy * dy; return r <= 20.5 && r >= 6.0; }
bool triangle(double dx, double dy) { return dy <= 3.6 && dy >= -4.4 && std::abs(dx) <= (dy + 4.4) * 0.55; }
bool hourglass(double dx, double dy) { return std::abs(dy) <= 4.1 && std::abs(dx) <= std::abs(dy) + 0.4; }
// floor(dx + 4.5) runs 0..8 across the motif; the columns giving 2, 5 and 8 are skipped, which
// leaves bars two units wide.
bool bars(double dx, double dy) { return std::abs(dy) <= 4.1 && std::abs(dx) <= 4.1 && (int(std::floor(dx + 4.5)) % 3) != 2; }
bool star(double dx, double dy)
{
    const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
    // The radius swings between 2.6 and 4.9 with the absolute cosine, which repeats five times
    // around the circle and so gives five points.
    return r <= 2.6 + 2.3 * std::pow(std::abs(std::cos(2.5 * a + 1.5708)), 3.0);
}
bool plusRing(double dx, double dy) { return ring(dx, dy) || (std::abs(dx) <= 0.6 && std::abs(dy) <= 0.6); }
bool heart(double dx, double dy)
{
    // Rows grow downward, so dy is negated before the heart inequality; dividing by 4.4 scales the
    // curve to the motif size.
    const double x = dx / 4.4, y = -dy / 4.4 + 0.15;
    const double a = x * x + y * y - 0.55;
    return a * a * a - x * x * y * y * y <= 0.0;
}
// The 10.0 keeps the fmod argument positive within the motif (dy at least -4.3, sine term at least
// -0.9), so the bands repeat every 3 units and bend with the sine of dx.
bool waves(double dx, double dy) { return std::abs(dx) <= 4.1 && std::abs(std::fmod(dy + 10.0 + std::sin(dx * 1.2) * 0.9, 3.0) - 1.5) <= 0.6 && std::abs(dy) <= 4.3; }

const std::vector<Jewel>& jewels()
{
    // Twelve entries; their order is the index that defaultBlock takes.
    static const std::vector<Jewel> list {
        { "ruby", QColor(168, 22, 30), diamond },
        { "emerald", QColor(24, 148, 46), disc },
        { "sapphire", QColor(28, 64, 168), square },
        { "topaz", QColor(160, 136, 10), star },
        { "amethyst", QColor(118, 38, 160), cross },
        { "aquamarine", QColor(10, 138, 160), ring },
        { "pearl", QColor(150, 152, 160), heart },
        { "slate", QColor(84, 88, 100), bars },
        { "amber", QColor(164, 78, 8), triangle },
        { "rose", QColor(160, 34, 112), hourglass },
        { "lime", QColor(106, 160, 14), plusRing },
        { "umber", QColor(112, 66, 34), waves },
    };
    return list;
}

// The motifs are drawn in the game's 20-pixel units, whatever the size.
QImage jewelPicture(const Jewel& jewel, int size = tile)
{
    const QColor facet = mix(jewel.color, Qt::white, 0.3);
    const QColor facetEdge = scaled(jewel.color, 0.6);
    // Game units per pixel: at size 40 each pixel steps half a unit, so the motif tests keep their
    // proportions.
    const double unit = double(tile) / size;
    // The glint starts at size*3/20: pixel 3 at size 20, pixel 6 at size 40.
    const int line = lineWidth(size), glint = size * 3 / tile;
    // Under 12 pixels the motif would be a blot: a plain face.
    if (size < 12)
        return roundedBlock(jewel.color, {}, size);
    return roundedBlock(
        jewel.color,
        [&](int x, int y, QColor c) {
            // The centre is at (size-1)/2, which is 9.5 at size 20, so the two middle pixels sit
            // at plus or minus 0.5 units.
            const double dx = (x - (size - 1) / 2.0) * unit, dy = (y - (size - 1) / 2.0) * unit;
            if (jewel.motif(dx, dy))
                return mix(facet, c, (dx + dy + 9.0) / 24.0);
            // A dark rim a line below and right of the motif gives it depth.
            if (jewel.motif(dx - line * unit, dy - line * unit))
                return facetEdge;
            // Reached only for face pixels outside the motif and its rim; at size 20 this is a
            // strip at x 3, y 3 to 5.
            if (x >= glint && x < glint + line && y >= glint && y < glint + 3 * line)
                return mix(c, Qt::white, 0.5);
            return c;
        },
        size);
}

// Flags: a field pattern over the tile, waving gently.
struct Flag {
    const char* name;
    std::function<QColor(int x, int y)> field;
};

const QColor flagWhite(238, 238, 238);

const std::vector<Flag>& flags()
{
    // The fields take 20-pixel tile coordinates 0..19, and flagPicture always draws at tile size,
    // so each pattern is laid out for that grid.
    static const std::vector<Flag> list {
        { "cross", [](int x, int y) { return (x >= 6 && x <= 8) || (y >= 8 && y <= 10) ? flagWhite : QColor(168, 24, 32); } },
        { "saltire", [](int x, int y) { return std::abs(x - y) <= 1 || std::abs(x + y - 19) <= 1 ? QColor(232, 200, 24) : QColor(24, 56, 160); } },
        { "bands", [](int, int y) { return y >= 7 && y <= 12 ? QColor(236, 208, 40) : QColor(20, 132, 48); } },
        { "pale", [](int x, int) { return x >= 7 && x <= 12 ? flagWhite : QColor(110, 34, 156); } },
        { "sun", [](int x, int y) {
             const double dx = x - 9.5, dy = y - 9.5;
             return dx * dx + dy * dy <= 16.0 ? QColor(248, 220, 64) : QColor(10, 128, 156);
         } },
        { "chequer", [](int x, int y) { return ((x / 5) + (y / 5)) % 2 ? flagWhite : QColor(72, 72, 84); } },
        { "chevron", [](int x, int y) { return x <= 9 - std::abs(y - 9.5) + 0.5 ? QColor(20, 40, 120) : QColor(164, 40, 120); } },
        { "diagonal", [](int x, int y) { return x + y <= 19 ? QColor(168, 84, 8) : flagWhite; } },
        { "stripes", [](int, int y) { return (y / 4) % 2 ? flagWhite : QColor(24, 96, 168); } },
        { "canton", [](int x, int y) {
             if (x <= 8 && y <= 8)
                 return (x == 4 || y == 4) ? flagWhite : QColor(24, 40, 128);
             return QColor(96, 152, 16);
         } },
    };
    return list;
}

QImage flagPicture(const Flag& flag)
{
    QImage picture = blankPicture(tile, tile);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            if (!insideTile(x, y))
                continue;
            QColor c = flag.field(x, y);
            // Flags have no bevel: the outermost ring is darkened to 0.42 as an outline, and
            // insideTile has already left out the corner pixels.
            if (x == 0 || y == 0 || x == tile - 1 || y == tile - 1)
                c = scaled(c, 0.42);
            else // cloth folds: bright and shaded bands across the flag
                c = scaled(c, 0.9 + 0.13 * std::sin((x - y * 0.35) * 0.62));
            setInk(picture, x, y, c);
        }
    }
    return picture;
}

// Letters: a flat bevelled tile with a large white letter outlined in a
// dark shade of the tile, readable without telling the colours apart.
struct LetterTile {
    const char* name;
    QChar letter;
    QColor color;
};

const std::vector<LetterTile>& letterTiles()
{
    static const std::vector<LetterTile> list {
        { "R", 'R', QColor(168, 26, 32) },  { "G", 'G', QColor(26, 144, 48) },
        { "B", 'B', QColor(32, 66, 170) },  { "Y", 'Y', QColor(158, 134, 12) },
        { "P", 'P', QColor(116, 40, 160) }, { "C", 'C', QColor(12, 136, 158) },
        { "W", 'W', QColor(148, 150, 158) }, { "S", 'S', QColor(80, 84, 96) },
        { "O", 'O', QColor(162, 80, 10) },  { "M", 'M', QColor(160, 36, 112) },
    };
    return list;
}

QImage letterPicture(const LetterTile& letter, const GlyphSet& glyphs)
{
    QImage picture = roundedBlock(letter.color);
    QImage mark = blankPicture(tile, tile);
    const QString text(letter.letter);
    // The letter is centred using the glyph width at scale 2; the y of 3 is raised by the font's
    // accent rows, doubled by that scale.
    const int x = (tile - glyphTextWidth(text, glyphs, 2)) / 2;
    drawGlyphText(mark, x, 3 - glyphs.accentRows * 2, text, glyphs, Qt::white, 2);
    const QColor outline = scaled(letter.color, 0.3);
    for (int y = 0; y < tile; ++y) {
        for (int px = 0; px < tile; ++px) {
            // Any mark pixel other than opaque black counts as letter ink and is copied as white.
            if (mark.pixel(px, y) != QColor(Qt::black).rgb()) {
                picture.setPixel(px, y, QColor(Qt::white).rgb());
                continue;
            }
            bool nearInk = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = y + dy;
                    // All eight neighbours are checked, with rect().contains guarding the tile
                    // edges, so the outline is one pixel wide around the letter.
                    if (mark.rect().contains(nx, ny) && mark.pixel(nx, ny) != QColor(Qt::black).rgb())
                        nearInk = true;
                }
            }
            // Pixels that are neither inked nor next to ink keep the rounded block beneath.
            if (nearInk)
                setInk(picture, px, y, outline);
        }
    }
    return picture;
}

} // namespace

QImage defaultBlock(int index, int size)
{
    // at() throws std::out_of_range for an index outside the twelve jewels.
    return jewelPicture(jewels().at(std::size_t(index)), size);
}

QStringList blockSetNames()
{
    // These names match the branches in blockSet.
    return { "Default", "Flags", "Letters" };
}

std::vector<Picture> blockSet(const QString& setName)
{
    std::vector<Picture> pictures;
    auto add = [&](const QString& name, const QImage& image) {
        // For example, "Flags_sun.png" for the sun flag.
        pictures.push_back({ setName + "_" + name + ".png", image });
    };
    if (setName == "Default") {
        for (const Jewel& jewel : jewels())
            add(jewel.name, jewelPicture(jewel));
    } else if (setName == "Flags") {
        for (const Flag& flag : flags())
            add(flag.name, flagPicture(flag));
    } else if (setName == "Letters") {
        const GlyphSet glyphs = normalGlyphs();
        for (const LetterTile& letter : letterTiles())
            add(letter.name, letterPicture(letter, glyphs));
    }
    // An unknown set name returns an empty list.
    return pictures;
}
