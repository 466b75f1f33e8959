/*
 * Builds the two bitmap glyph sets, each covering codes 32 to 255, from patterns written as text.
 * Each drawn glyph is parsed into rows of '#' and '.' with a top offset, where row 0 is the
 * capital top and negative rows hold accents. assemble then composes the accented Latin-1 letters
 * by overlaying an accent mark on a base letter, fills 127 to 159 with one-column blanks, asserts
 * that every code is present and fits the set's vertical bounds, and stores the glyphs in code
 * order.
 */
#include "tools/assetgen/Glyphs.h"

#include <QStringList>

#include <algorithm>
#include <cassert>
#include <map>

// Contents: glyph parsing and composition, the normal 5x7 design, the small
// 3x5 design, the Latin-1 letters built from a base letter and an accent.

bool GlyphBitmap::ink(int x, int row) const
{
    // Rows are stored from the top down, so glyph row `row` is stored row row - top; anything
    // outside the stored rows or columns reads as no ink, which lets callers probe neighbours and
    // accent rows freely.
    const int r = row - top;
    if (x < 0 || x >= width || r < 0 || r >= int(rows.size()))
        return false;
    // Only '#' inks; '.' or any other character reads as blank.
    return rows[std::size_t(r)].at(x) == QLatin1Char('#');
}

namespace {

// Rows separated by blanks, e.g. ".#. #.# ###"; every row as wide as the first.
GlyphBitmap parse(const char* spec, int top = 0)
{
    GlyphBitmap g;
    g.top = top;
    // Runs of blanks are skipped, so ".#. #.# ###" gives three rows of width 3; an empty spec
    // gives width 0 and no rows.
    const QStringList rows = QString::fromLatin1(spec).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    g.width = rows.isEmpty() ? 0 : int(rows.first().size());
    for (const QString& row : rows) {
        // Each row must be as wide as the first; the assert only checks in builds without NDEBUG.
        assert(row.size() == g.width);
        g.rows.push_back(row);
    }
    return g;
}

GlyphBitmap blank(int width)
{
    // Used for codes 127 to 159: it advances the pen by its width but never inks.
    GlyphBitmap g;
    g.width = width;
    g.rows.push_back(QString(width, QLatin1Char('.')));
    return g;
}

// Both pictures centred on one another, `mark` placed with its first row at `markTop`.
GlyphBitmap overlay(const GlyphBitmap& base, const GlyphBitmap& mark)
{
    GlyphBitmap g;
    // A mark wider than its base widens the glyph: a tilde (width 5) over the dotless i (width 1)
    // gives width 5, with the base at column 2.
    g.width = std::max(base.width, mark.width);
    g.top = std::min(base.top, mark.top);
    // The result spans the row ranges of both pictures, so rows between the mark and the base stay
    // blank.
    const int bottom = std::max(base.bottom(), mark.bottom());
    // When the widths differ by an odd amount, the base rounds left and the mark rounds right. An
    // acute (width 2) over A (width 5) gets markX = (5 - 2 + 1) / 2 = 2, columns 2 and 3; over the
    // small set's I (width 3) it gets 1.
    const int baseX = (g.width - base.width) / 2;
    const int markX = (g.width - mark.width + 1) / 2;
    for (int row = g.top; row < bottom; ++row) {
        QString line(g.width, QLatin1Char('.'));
        for (int x = 0; x < g.width; ++x) {
            // x - baseX and x - markX can fall outside a picture; ink returns false there, so no
            // bounds check is needed.
            if (base.ink(x - baseX, row) || mark.ink(x - markX, row))
                line[x] = QLatin1Char('#');
        }
        g.rows.push_back(line);
    }
    return g;
}

enum class Accent { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla };

// Per-set accent pictures and the row where each starts; rows count from the capital top, so
// negative values sit above the letters.
struct AccentShapes {
    std::map<Accent, const char*> marks;
    int capitalTop { 0 };   // first row of an accent over a capital
    int smallTop { 0 };     // over a small letter
    int ringTopShift { 0 }; // the ring is taller: it starts this many rows higher
    int cedillaTop { 0 };
};

// One composed letter: the Latin-1 code it fills, the letter it is drawn over and the accent added
// to it.
struct LatinLetter {
    int code;
    char16_t base;
    Accent accent;
};

// The accented letters of Latin-1; the others (Æ, Ð, ×, Ø, Þ, ß, æ, ð, ÷, ø,
// þ) are drawn whole.
const LatinLetter latinLetters[] = {
    { 0xC0, u'A', Accent::Grave }, { 0xC1, u'A', Accent::Acute }, { 0xC2, u'A', Accent::Circumflex },
    { 0xC3, u'A', Accent::Tilde }, { 0xC4, u'A', Accent::Diaeresis }, { 0xC5, u'A', Accent::Ring },
    { 0xC7, u'C', Accent::Cedilla }, { 0xC8, u'E', Accent::Grave }, { 0xC9, u'E', Accent::Acute },
    { 0xCA, u'E', Accent::Circumflex }, { 0xCB, u'E', Accent::Diaeresis }, { 0xCC, u'I', Accent::Grave },
    { 0xCD, u'I', Accent::Acute }, { 0xCE, u'I', Accent::Circumflex }, { 0xCF, u'I', Accent::Diaeresis },
    { 0xD1, u'N', Accent::Tilde }, { 0xD2, u'O', Accent::Grave }, { 0xD3, u'O', Accent::Acute },
    { 0xD4, u'O', Accent::Circumflex }, { 0xD5, u'O', Accent::Tilde }, { 0xD6, u'O', Accent::Diaeresis },
    { 0xD9, u'U', Accent::Grave }, { 0xDA, u'U', Accent::Acute }, { 0xDB, u'U', Accent::Circumflex },
    { 0xDC, u'U', Accent::Diaeresis }, { 0xDD, u'Y', Accent::Acute },
    { 0xE0, u'a', Accent::Grave }, { 0xE1, u'a', Accent::Acute }, { 0xE2, u'a', Accent::Circumflex },
    { 0xE3, u'a', Accent::Tilde }, { 0xE4, u'a', Accent::Diaeresis }, { 0xE5, u'a', Accent::Ring },
    { 0xE7, u'c', Accent::Cedilla }, { 0xE8, u'e', Accent::Grave }, { 0xE9, u'e', Accent::Acute },
    { 0xEA, u'e', Accent::Circumflex }, { 0xEB, u'e', Accent::Diaeresis }, { 0xEC, u'\x131', Accent::Grave },
    { 0xED, u'\x131', Accent::Acute }, { 0xEE, u'\x131', Accent::Circumflex }, { 0xEF, u'\x131', Accent::Diaeresis },
    { 0xF1, u'n', Accent::Tilde }, { 0xF2, u'o', Accent::Grave }, { 0xF3, u'o', Accent::Acute },
    { 0xF4, u'o', Accent::Circumflex }, { 0xF5, u'o', Accent::Tilde }, { 0xF6, u'o', Accent::Diaeresis },
    { 0xF9, u'u', Accent::Grave }, { 0xFA, u'u', Accent::Acute }, { 0xFB, u'u', Accent::Circumflex },
    { 0xFC, u'u', Accent::Diaeresis }, { 0xFD, u'y', Accent::Acute }, { 0xFF, u'y', Accent::Diaeresis },
};

// Only A to Z count as capitals, so every small base, the dotless i included, takes the
// small-letter accent row.
bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Fills the glyph table from drawn glyphs, adds the accented letters and the
// blank placeholders, and checks that nothing is missing.
GlyphSet assemble(const std::map<int, GlyphBitmap>& drawn, const AccentShapes& accents,
                  int accentRows, int capitalHeight, int descentRows)
{
    GlyphSet set;
    // The row bounds go into the set for layout and are the limits the assert below checks each
    // glyph against.
    set.accentRows = accentRows;
    set.capitalHeight = capitalHeight;
    set.descentRows = descentRows;
    std::map<int, GlyphBitmap> all = drawn;
    for (const LatinLetter& letter : latinLetters) {
        // at() throws std::out_of_range when a base was not drawn, so each set must draw every
        // base named in latinLetters, the dotless i 0x131 included.
        const GlyphBitmap& base = all.at(letter.base);
        // Cedilla comes first, then capital versus small. In the normal set Á gets top -3: its two
        // mark rows sit at -3 and -2, row -1 stays blank and A starts at 0; ç gets top 7, right
        // under c's last row 6.
        int top = letter.accent == Accent::Cedilla ? accents.cedillaTop
                  : isCapital(letter.base)         ? accents.capitalTop
                                                   : accents.smallTop;
        if (letter.accent == Accent::Ring)
            top -= accents.ringTopShift;
        // The mark is parsed again for each letter with the chosen top; marks.at throws if the set
        // has no shape for that accent.
        all[letter.code] = overlay(base, parse(accents.marks.at(letter.accent), top));
    }
    // Codes 127 to 159 get one-column blanks, replacing anything drawn for them.
    for (int code = 127; code < 160; ++code)
        all[code] = blank(1);
    // Codes are walked from 32 to 255 in order, so the table holds 224 entries, entry i for code
    // 32 + i.
    for (int code = 32; code < 256; ++code) {
        assert(all.count(code) == 1);
        GlyphBitmap g = all.at(code);
        // Every glyph must fit between the accent rows and the descent rows: in the normal set
        // that is rows -3 to 8, so '_' at top 8 is the lowest a single row may sit.
        assert(g.top >= -accentRows && g.bottom() <= capitalHeight + descentRows);
        set.glyphs.push_back(g);
    }
    return set;
}

} // namespace

// The 5x7 design: capitals take rows 0 to 6, the three rows above hold accents and the two below
// hold descenders. A second parse argument moves a glyph down, so small x-height letters start at
// row 2 and g, p, q and y reach row 8.
GlyphSet normalGlyphs()
{
    // The width of each pattern's first row becomes the glyph's advance in drawGlyphText and
    // fontPicture; every code that assemble neither composes nor blanks must appear here, or its
    // assert fails.
    std::map<int, GlyphBitmap> g {
        { ' ', parse("...") },
        { '!', parse("# # # # # . #") },
        { '"', parse("#.# #.#") },
        { '#', parse(".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.") },
        { '$', parse("..#.. .#### #.#.. .###. ..#.# ####. ..#..") },
        { '%', parse("##... ##..# ...#. ..#.. .#... #..## ...##") },
        { '&', parse(".##.. #..#. #.#.. .#... #.#.# #..#. .##.#") },
        { '\'', parse("# #") },
        { '(', parse("..# .#. #.. #.. #.. .#. ..#") },
        { ')', parse("#.. .#. ..# ..# ..# .#. #..") },
        { '*', parse("..... ..#.. #.#.# .###. #.#.# ..#.. .....") },
        { '+', parse("..... ..#.. ..#.. ##### ..#.. ..#.. .....") },
        { ',', parse(".# .# #.", 5) },
        { '-', parse("####", 3) },
        { '.', parse("#", 6) },
        { '/', parse("....# ....# ...#. ..#.. .#... #.... #....") },
        { '0', parse(".###. #...# #..## #.#.# ##..# #...# .###.") },
        { '1', parse(".#. ##. .#. .#. .#. .#. ###") },
        { '2', parse(".###. #...# ....# ...#. ..#.. .#... #####") },
        { '3', parse("##### ...#. ..#.. ...#. ....# #...# .###.") },
        { '4', parse("...#. ..##. .#.#. #..#. ##### ...#. ...#.") },
        { '5', parse("##### #.... ####. ....# ....# #...# .###.") },
        { '6', parse("..##. .#... #.... ####. #...# #...# .###.") },
        { '7', parse("##### ....# ...#. ..#.. .#... .#... .#...") },
        { '8', parse(".###. #...# #...# .###. #...# #...# .###.") },
        { '9', parse(".###. #...# #...# .#### ....# ...#. .##..") },
        { ':', parse("# . . . #", 2) },
        { ';', parse(".# .. .. .. .# .# #.", 2) },
        { '<', parse("...# ..#. .#.. #... .#.. ..#. ...#") },
        { '=', parse("##### ..... #####", 2) },
        { '>', parse("#... .#.. ..#. ...# ..#. .#.. #...") },
        { '?', parse(".###. #...# ....# ...#. ..#.. ..... ..#..") },
        { '@', parse(".###. #...# #.### #.#.# #.### #.... .####") },
        { 'A', parse(".###. #...# #...# ##### #...# #...# #...#") },
        { 'B', parse("####. #...# #...# ####. #...# #...# ####.") },
        { 'C', parse(".###. #...# #.... #.... #.... #...# .###.") },
        { 'D', parse("####. #...# #...# #...# #...# #...# ####.") },
        { 'E', parse("##### #.... #.... ####. #.... #.... #####") },
        { 'F', parse("##### #.... #.... ####. #.... #.... #....") },
        { 'G', parse(".###. #...# #.... #.### #...# #...# .####") },
        { 'H', parse("#...# #...# #...# ##### #...# #...# #...#") },
        { 'I', parse("### .#. .#. .#. .#. .#. ###") },
        { 'J', parse("..### ...#. ...#. ...#. ...#. #..#. .##..") },
        { 'K', parse("#...# #..#. #.#.. ##... #.#.. #..#. #...#") },
        { 'L', parse("#.... #.... #.... #.... #.... #.... #####") },
        { 'M', parse("#...# ##.## #.#.# #.#.# #...# #...# #...#") },
        { 'N', parse("#...# #...# ##..# #.#.# #..## #...# #...#") },
        { 'O', parse(".###. #...# #...# #...# #...# #...# .###.") },
        { 'P', parse("####. #...# #...# ####. #.... #.... #....") },
        { 'Q', parse(".###. #...# #...# #...# #.#.# #..#. .##.#") },
        { 'R', parse("####. #...# #...# ####. #.#.. #..#. #...#") },
        { 'S', parse(".#### #.... #.... .###. ....# ....# ####.") },
        { 'T', parse("##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..") },
        { 'U', parse("#...# #...# #...# #...# #...# #...# .###.") },
        { 'V', parse("#...# #...# #...# #...# #...# .#.#. ..#..") },
        { 'W', parse("#...# #...# #...# #.#.# #.#.# #.#.# .#.#.") },
        { 'X', parse("#...# #...# .#.#. ..#.. .#.#. #...# #...#") },
        { 'Y', parse("#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..") },
        { 'Z', parse("##### ....# ...#. ..#.. .#... #.... #####") },
        { '[', parse("### #.. #.. #.. #.. #.. ###") },
        { '\\', parse("#.... #.... .#... ..#.. ...#. ....# ....#") },
        { ']', parse("### ..# ..# ..# ..# ..# ###") },
        { '^', parse("..#.. .#.#. #...#") },
        { '_', parse("#####", 8) },
        { '`', parse("#. .#") },
        { 'a', parse(".###. ....# .#### #...# .####", 2) },
        { 'b', parse("#.... #.... ####. #...# #...# #...# ####.") },
        { 'c', parse(".#### #.... #.... #.... .####", 2) },
        { 'd', parse("....# ....# .#### #...# #...# #...# .####") },
        { 'e', parse(".###. #...# ##### #.... .###.", 2) },
        { 'f', parse("..## .#.. #### .#.. .#.. .#.. .#..") },
        { 'g', parse(".#### #...# #...# #...# .#### ....# .###.", 2) },
        { 'h', parse("#.... #.... #.##. ##..# #...# #...# #...#") },
        { 'i', parse("# . # # # # #") },
        { 'j', parse("..# ... .## ..# ..# ..# ..# #.# .#.") },
        { 'k', parse("#... #... #..# #.#. ##.. #.#. #..#") },
        { 'l', parse("#. #. #. #. #. #. .#") },
        { 'm', parse("##.#. #.#.# #.#.# #.#.# #.#.#", 2) },
        { 'n', parse("#.##. ##..# #...# #...# #...#", 2) },
        { 'o', parse(".###. #...# #...# #...# .###.", 2) },
        { 'p', parse("####. #...# #...# #...# ####. #.... #....", 2) },
        { 'q', parse(".#### #...# #...# #...# .#### ....# ....#", 2) },
        { 'r', parse("#.##. ##..# #.... #.... #....", 2) },
        { 's', parse(".#### #.... .###. ....# ####.", 2) },
        { 't', parse(".#.. .#.. #### .#.. .#.. .#.# ..#.") },
        { 'u', parse("#...# #...# #...# #..## .##.#", 2) },
        { 'v', parse("#...# #...# #...# .#.#. ..#..", 2) },
        { 'w', parse("#...# #...# #.#.# #.#.# .#.#.", 2) },
        { 'x', parse("#...# .#.#. ..#.. .#.#. #...#", 2) },
        { 'y', parse("#...# #...# #...# #...# .#### ....# .###.", 2) },
        { 'z', parse("##### ...#. ..#.. .#... #####", 2) },
        { '{', parse("..# .#. .#. #.. .#. .#. ..#") },
        { '|', parse("# # # # # # # # #") },
        { '}', parse("#.. .#. .#. ..# .#. .#. #..") },
        { '~', parse(".#... #.#.# ...#.", 2) },
        { 0x131, parse("# # # # #", 2) }, // dotless i, the base of the accented small i
        { 0xA0, parse("...") },
        { 0xA1, parse("# . # # # # #") },
        { 0xA2, parse("..#.. .###. #.#.. #.#.. #.#.. .###. ..#..") },
        { 0xA3, parse("..##. .#..# .#... ###.. .#... .#..# #.##.") },
        { 0xA4, parse("#...# .###. .#.#. .###. #...#", 1) },
        { 0xA5, parse("#...# .#.#. ..#.. ##### ..#.. ##### ..#..") },
        { 0xA6, parse("# # # . # # #") },
        { 0xA7, parse(".### #... .##. #..# .##. ...# ###.") },
        { 0xA8, parse("#.#") },
        { 0xA9, parse(".#####. #.....# #..##.# #.#...# #..##.# #.....# .#####.") },
        { 0xAA, parse(".##. ...# .### #..# .### .... ####") },
        { 0xAB, parse("..#.# .#.#. #.#.. .#.#. ..#.#", 1) },
        { 0xAC, parse("##### ....# ....#", 2) },
        { 0xAD, parse("####", 3) },
        { 0xAE, parse(".#####. #.....# #.##..# #.#.#.# #.##..# #.#.#.# .#####.") },
        { 0xAF, parse("#####") },
        { 0xB0, parse(".#. #.# .#.") },
        { 0xB1, parse("..#.. ..#.. ##### ..#.. ..#.. #####", 1) },
        { 0xB2, parse("##. ..# .#. ###") },
        { 0xB3, parse("##. .## ..# ##.") },
        { 0xB4, parse(".# #.") },
        { 0xB5, parse("#...# #...# #...# ##..# #.##. #.... #....", 2) },
        { 0xB6, parse(".#### ###.# ###.# .##.# ..#.# ..#.# ..#.#") },
        { 0xB7, parse("#", 3) },
        { 0xB8, parse(".# #.", 7) },
        { 0xB9, parse(".#. ##. .#. ###") },
        { 0xBA, parse(".##. #..# #..# .##. .... ####") },
        { 0xBB, parse("#.#.. .#.#. ..#.# .#.#. #.#..", 1) },
        { 0xBC, parse("#...#.. #..#... #.#.... .#..#.. #..##.. ..#.#.. .#.###.") },
        { 0xBD, parse("#...#.. #..#... #.#.... .#.##.. #....#. ..#.#.. .#.###.") },
        { 0xBE, parse("##..#.. .#.#... ##.#... .#..#.. #..##.. ..#.#.. .#.###.") },
        { 0xBF, parse("..#.. ..... ..#.. .#... #.... #...# .###.") },
        { 0xC6, parse(".#### #.#.. #.#.. ####. #.#.. #.#.. #.###") },
        { 0xD0, parse("####. .#..# .#..# ###.# .#..# .#..# ####.") },
        { 0xD7, parse("#...# .#.#. ..#.. .#.#. #...#", 1) },
        { 0xD8, parse(".###. #..## #.#.# #.#.# #.#.# ##..# .###.") },
        { 0xDE, parse("#.... ####. #...# #...# ####. #.... #....") },
        { 0xDF, parse(".##.. #..#. #..#. #.#.. #..#. #..#. #.##.") },
        { 0xE6, parse("##.#. ..#.# .#### #.#.. .#.##", 2) },
        { 0xF0, parse(".#.#. ..#.. .#.#. ....# .#### #...# .###.") },
        { 0xF7, parse("..#.. ..... ##### ..... ..#..", 1) },
        { 0xF8, parse(".###. #..## #.#.# ##..# .###.", 2) },
        { 0xFE, parse("#.... #.... ####. #...# #...# #...# ####. #.... #....") },
    };
    // The acute and the cedilla use the same picture and differ only in the row they are placed
    // at.
    AccentShapes accents;
    accents.marks = {
        { Accent::Grave, "#. .#" },      { Accent::Acute, ".# #." },
        { Accent::Circumflex, ".#. #.#" }, { Accent::Tilde, ".##.# #.##." },
        { Accent::Diaeresis, "#.# ..." }, { Accent::Ring, ".#. #.# .#." },
        { Accent::Cedilla, ".# #." },
    };
    // Capital accents start at row -3, so the three-row ring fills rows -3 to -1 and touches A at
    // row 0; small accents start at -1, so an acute over a (top 2) takes rows -1 and 0 and leaves
    // row 1 blank.
    accents.capitalTop = -3;
    accents.smallTop = -1;
    // With no shift, the ring starts at the same row as the other accents.
    accents.ringTopShift = 0;
    // The two-row cedilla takes rows 7 and 8, right under the capitals and ending on the last
    // descent row.
    accents.cedillaTop = 7;
    // 3 accent rows, 7 capital rows and 2 descent rows, the bounds assemble checks every glyph
    // against.
    return assemble(g, accents, 3, 7, 2);
}

// The 3x5 design, mostly three columns wide, with wider M, N, W and some symbols: capitals take
// rows 0 to 4, with two accent rows above and one descent row below.
GlyphSet smallGlyphs()
{
    std::map<int, GlyphBitmap> g {
        { ' ', parse("..") },
        { '!', parse("# # # . #") },
        { '"', parse("#.# #.#") },
        { '#', parse("#.# ### #.# ### #.#") },
        { '$', parse(".## ##. .#. .## ##.") },
        { '%', parse("#.# ..# .#. #.. #.#") },
        { '&', parse(".#. #.# .#. #.# .##") },
        { '\'', parse("# #") },
        { '(', parse(".# #. #. #. .#") },
        { ')', parse("#. .# .# .# #.") },
        { '*', parse("#.# .#. #.#", 1) },
        { '+', parse(".#. ### .#.", 1) },
        { ',', parse("# #", 4) },
        { '-', parse("###", 2) },
        { '.', parse("#", 4) },
        { '/', parse("..# ..# .#. #.. #..") },
        { '0', parse("### #.# #.# #.# ###") },
        { '1', parse(".#. ##. .#. .#. ###") },
        { '2', parse("##. ..# .#. #.. ###") },
        { '3', parse("##. ..# .#. ..# ##.") },
        { '4', parse("#.# #.# ### ..# ..#") },
        { '5', parse("### #.. ##. ..# ##.") },
        { '6', parse(".## #.. ### #.# ###") },
        { '7', parse("### ..# .#. .#. .#.") },
        { '8', parse("### #.# ### #.# ###") },
        { '9', parse("### #.# ### ..# ##.") },
        { ':', parse("# . #", 1) },
        { ';', parse("# . # #", 1) },
        { '<', parse("..# .#. #.. .#. ..#") },
        { '=', parse("### ... ###", 1) },
        { '>', parse("#.. .#. ..# .#. #..") },
        { '?', parse("##. ..# .#. ... .#.") },
        { '@', parse(".#. #.# ### #.. .##") },
        { 'A', parse(".#. #.# ### #.# #.#") },
        { 'B', parse("##. #.# ##. #.# ##.") },
        { 'C', parse(".## #.. #.. #.. .##") },
        { 'D', parse("##. #.# #.# #.# ##.") },
        { 'E', parse("### #.. ##. #.. ###") },
        { 'F', parse("### #.. ##. #.. #..") },
        { 'G', parse(".## #.. #.# #.# .##") },
        { 'H', parse("#.# #.# ### #.# #.#") },
        { 'I', parse("### .#. .#. .#. ###") },
        { 'J', parse("..# ..# ..# #.# .#.") },
        { 'K', parse("#.# #.# ##. #.# #.#") },
        { 'L', parse("#.. #.. #.. #.. ###") },
        { 'M', parse("#...# ##.## #.#.# #...# #...#") },
        { 'N', parse("#..# ##.# #.## #..# #..#") },
        { 'O', parse(".#. #.# #.# #.# .#.") },
        { 'P', parse("##. #.# ##. #.. #..") },
        { 'Q', parse(".#. #.# #.# ##. .##") },
        { 'R', parse("##. #.# ##. #.# #.#") },
        { 'S', parse(".## #.. .#. ..# ##.") },
        { 'T', parse("### .#. .#. .#. .#.") },
        { 'U', parse("#.# #.# #.# #.# ###") },
        { 'V', parse("#.# #.# #.# #.# .#.") },
        { 'W', parse("#...# #...# #.#.# ##.## #...#") },
        { 'X', parse("#.# #.# .#. #.# #.#") },
        { 'Y', parse("#.# #.# .#. .#. .#.") },
        { 'Z', parse("### ..# .#. #.. ###") },
        { '[', parse("## #. #. #. ##") },
        { '\\', parse("#.. #.. .#. ..# ..#") },
        { ']', parse("## .# .# .# ##") },
        { '^', parse(".#. #.#") },
        { '_', parse("###", 5) },
        { '`', parse("#. .#") },
        { '{', parse(".## .#. ##. .#. .##") },
        { '|', parse("# # # # #") },
        { '}', parse("##. .#. .## .#. ##.") },
        { '~', parse(".#.# #.#.", 1) },
        { 0xA0, parse("..") },
        { 0xA1, parse("# . # # #") },
        { 0xA2, parse(".#. ### #.. ### .#.") },
        { 0xA3, parse(".## .#. ### .#. ###") },
        { 0xA4, parse("#.# .#. #.#", 1) },
        { 0xA5, parse("#.# .#. ### .#. .#.") },
        { 0xA6, parse("# # . # #") },
        { 0xA7, parse(".## #.. ### ..# ##.") },
        { 0xA8, parse("#.#") },
        { 0xA9, parse(".###. #.#.# ##..# #.#.# .###.") },
        { 0xAA, parse(".## #.# .## ... ###") },
        { 0xAB, parse(".#.# #.#. .#.#", 1) },
        { 0xAC, parse("### ..#", 2) },
        { 0xAD, parse("##", 2) },
        { 0xAE, parse(".###. ##..# #.#.# ##.## .###.") },
        { 0xAF, parse("###") },
        { 0xB0, parse("### #.# ###") },
        { 0xB1, parse(".#. ### .#. ###") },
        { 0xB2, parse("##. .#. ###") },
        { 0xB3, parse("### .## ###") },
        { 0xB4, parse(".# #.") },
        { 0xB5, parse("#.# #.# ##. #..", 2) },
        { 0xB6, parse(".### ##.# .#.# .#.# .#.#") },
        { 0xB7, parse("#", 2) },
        { 0xB8, parse("#", 5) },
        { 0xB9, parse("#. ## .#") },
        { 0xBA, parse(".#. #.# .#. ... ###") },
        { 0xBB, parse("#.#. .#.# #.#.", 1) },
        { 0xBC, parse("#..#. #.#.. ..#.# .#.## #...#") },
        { 0xBD, parse("#..#. #.#.. ..##. .#..# #..##") },
        { 0xBE, parse("##.#. ##... #..#. .#.## #...#") },
        { 0xBF, parse(".#. ... .#. #.. .##") },
        { 0xC6, parse(".### #.#. #### #.#. #.##") },
        { 0xD0, parse("##. #.# ### #.# ##.") },
        { 0xD7, parse("#.# .#. #.#", 1) },
        { 0xD8, parse(".## #.# ### #.# ##.") },
        { 0xDE, parse("#.. ##. #.# ##. #..") },
        { 0xDF, parse("##. #.# ##. #.# #.#") },
        { 0xF0, parse(".#. ..# .## #.# .#.") },
        { 0xF7, parse(".#. ... ### ... .#.") },
        { 0xFE, parse("#.. ##. #.# ##. #..") },
    };
    // Small letters share the capitals' shapes; æ and ø follow Æ and Ø.
    for (char16_t c = u'a'; c <= u'z'; ++c)
        g[c] = g.at(c - u'a' + u'A');
    g[0x131] = g.at('I');
    g[0xE6] = g.at(0xC6);
    g[0xF8] = g.at(0xD8);
    AccentShapes accents;
    // The diaeresis carries a blank first row, so its dots sit on row -1 next to the letter; the
    // cedilla is a single dot.
    accents.marks = {
        { Accent::Grave, "#. .#" },      { Accent::Acute, ".# #." },
        { Accent::Circumflex, ".#. #.#" }, { Accent::Tilde, ".#.# #.#." },
        { Accent::Diaeresis, "... #.#" }, { Accent::Ring, "## ##" },
        { Accent::Cedilla, "#" },
    };
    // Small letters are capital-shaped and start at row 0, so both cases share one top: a two-row
    // accent fills rows -2 and -1.
    accents.capitalTop = -2;
    accents.smallTop = -2;
    accents.ringTopShift = 0;
    // The one-dot cedilla sits on row 5, the single descent row under capitals that end at row 4.
    accents.cedillaTop = 5;
    // 2 accent rows, 5 capital rows and 1 descent row; no accent mark here is taller than two
    // rows, so each fits exactly above the letters.
    return assemble(g, accents, 2, 5, 1);
}
