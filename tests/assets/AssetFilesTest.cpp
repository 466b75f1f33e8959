// The shipped pictures and fonts, read with the game's own loaders: names,
// sizes, strips, colour keys, and that the screens' texts fit where the
// screens put them.

#include "platform/BitmapFont.h"
#include "platform/Surface.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every picture path below is built on this, so "common/wall.png" becomes the data directory, a
// slash, then that name.
const QString dataDir = QStringLiteral(KUBRIX_DATA_DIR "/");
// Black is the colour key of most pictures and fonts; the caption font alone is keyed on
// captionBlue.
constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb captionBlue = rgb(0, 148, 248);

// A failed load is only a non-fatal expectation that names the path, so the surface is still
// returned and callers check isNull() themselves. The colour key is set only when one is given.
Surface loadPicture(const QString& path, std::optional<Rgb> key)
{
    Surface surface;
    EXPECT_TRUE(surface.load(path)) << path.toStdString();
    if (key)
        surface.setColorKey(*key);
    return surface;
}

// QRect's right() and bottom() are inclusive, so both loops visit every pixel: QRect(0, 0, 20, 1)
// covers the 20 pixels of row 0. Only exact matches with the colour are counted.
int countPixels(const Surface& s, const QRect& area, Rgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += s.pixel(x, y) == colour;
    }
    return count;
}

// One row of the picture table, checked by the loops of the CommonPictures tests.
struct CommonPicture {
    const char* file;
    int width, height; // 0: checked by the layout tests instead
    bool keyed;
    int frames;        // 20x20 frames of a strip; 0 for a single picture
};

// A strip is frames times 20 pixels wide: fire_animation has 10 frames, so 200 by 20.
const CommonPicture commonPictures[] = {
    { "wall.png", 20, 20, false, 0 },
    { "elevator.png", 20, 20, true, 0 },
    { "fire_animation.png", 200, 20, true, 10 },
    { "trap_right.png", 20, 20, true, 0 },
    { "trap_left.png", 20, 20, true, 0 },
    { "broken_wall_animation.png", 100, 20, true, 5 },
    { "freezing_animation.png", 80, 20, true, 4 },
    { "background.png", 240, 320, false, 0 },
    { "front_title.png", 0, 0, false, 0 },
    { "front_1.png", 0, 0, false, 0 },
    { "arch.png", 0, 0, true, 0 },
    { "step.png", 20, 20, true, 0 },
    { "clock.png", 20, 20, true, 0 },
    { "trap_doors.png", 20, 20, false, 0 },
    { "demo_game.png", 100, 20, true, 0 },
};

TEST(CommonPictures, LoadWithTheirSizesAndKeys)
{
    for (const CommonPicture& p : commonPictures) {
        SCOPED_TRACE(p.file);
        const Surface s = loadPicture(dataDir + "common/" + p.file, p.keyed ? std::optional(black) : std::nullopt);
        ASSERT_FALSE(s.isNull());
        if (p.width) {
            EXPECT_EQ(s.width(), p.width);
            EXPECT_EQ(s.height(), p.height);
        }
        const int keyPixels = countPixels(s, s.rect(), black);
        // A keyed picture must have at least one key pixel and must not be all key.
        if (p.keyed) {
            // Something shows and something lets the background through.
            EXPECT_GT(keyPixels, 0);
            EXPECT_LT(keyPixels, s.width() * s.height());
        }
    }
}

TEST(CommonPictures, WallHasNoHolesBecauseElevatorsDrawItColourKeyed)
{
    const Surface wall = loadPicture(dataDir + "common/wall.png", black);
    // Loaded with the black key, the wall must hold no black at all, since black would show
    // through as a hole.
    EXPECT_EQ(countPixels(wall, wall.rect(), black), 0);
}

TEST(CommonPictures, TheLiftLetsItsShaftShowUnlikeWallsAndBlocks)
{
    // Walls have no holes and blocks fill their cells (checked with them);
    // a lift is open between its rails.
    const Surface lift = loadPicture(dataDir + "common/elevator.png", black);
    // 20 * 20 * 2 / 5 is 160 of the 400 pixels, so at least two fifths of the lift must be key.
    EXPECT_GE(countPixels(lift, lift.rect(), black), 20 * 20 * 2 / 5);
    EXPECT_EQ(countPixels(lift, QRect(0, 0, 20, 1), black), 0) << "what rides the lift stands on its deck";
}

TEST(CommonPictures, StripFramesAreDrawnAndAnimate)
{
    for (const CommonPicture& p : commonPictures) {
        if (!p.frames)
            continue;
        SCOPED_TRACE(p.file);
        const Surface s = loadPicture(dataDir + "common/" + p.file, black);
        // The strip's width in 20-pixel frames must match the table: broken_wall_animation is 100
        // wide, which gives 5.
        ASSERT_EQ(s.width() / 20, p.frames);
        for (int f = 0; f < p.frames; ++f) {
            const QRect frame(20 * f, 0, 20, 20);
            // 400 is the whole 20 by 20 frame, so only a frame that is all key counts as empty.
            EXPECT_LT(countPixels(s, frame, black), 400) << "frame " << f << " is empty";
            // Each frame from the second on is compared pixel by pixel with the one before it, and
            // the comparison stops at the first difference.
            if (f > 0) {
                bool differs = false;
                for (int y = 0; y < 20 && !differs; ++y) {
                    for (int x = 0; x < 20 && !differs; ++x)
                        differs = s.pixel(20 * f + x, y) != s.pixel(20 * (f - 1) + x, y);
                }
                EXPECT_TRUE(differs) << "frame " << f << " repeats the one before";
            }
        }
    }
}

TEST(CommonPictures, TitlePicturesFitTheTitleLayout)
{
    const Surface title = loadPicture(dataDir + "common/front_title.png", std::nullopt);
    const Surface front = loadPicture(dataDir + "common/front_1.png", std::nullopt);
    const Surface arch = loadPicture(dataDir + "common/arch.png", black);
    ASSERT_FALSE(title.isNull() || front.isNull() || arch.isNull());
    EXPECT_LE(title.width(), 240);
    // The title's foot is its last 14 rows, so a 60-pixel-high title gives t = 46, and t must
    // leave at least 10 rows.
    const int t = title.height() - 14;
    EXPECT_GE(t, 10) << "room for the attribution line over the title's foot";
    // The arch starts below the second attribution line and ends on screen.
    EXPECT_GE(t + 56, t + 16 + 10);
    EXPECT_LE(46 + arch.width(), 240);
    EXPECT_LE(t + 56 + arch.height(), 320);
    // No stone of the arch reaches under the menu buttons' left edges.
    const QPoint buttons[] = { { 76, 132 }, { 96, 155 }, { 112, 178 }, { 122, 201 }, { 127, 224 }, { 124, 247 } };
    // Each button covers 60 by 20 pixels from its corner. Its screen pixels are moved into the
    // arch's own coordinates by subtracting the arch's origin at (46, t + 56), and every one of
    // them must be key.
    for (const QPoint& b : buttons) {
        for (int y = b.y(); y < b.y() + 20; ++y) {
            for (int x = b.x(); x < b.x() + 60; ++x)
                EXPECT_EQ(arch.pixel(x - 46, y - (t + 56)), black) << "arch under the button at " << b.x() << "," << b.y();
        }
    }
    // front_1 sits at the bottom left, 8 pixels above the edge.
    EXPECT_LE(10 + front.width(), 120);
    // The picture's top, 8 pixels above the bottom edge, must lie below the second attribution
    // line, which ends at t + 26.
    EXPECT_GE(320 - front.height() - 8, t + 16 + 10);
}

struct FontFile {
    const char* file;
    Rgb key;
};

const FontFile fontFiles[] = {
    { "large_text_blue_on_black.png", black }, { "normal_text_blue.png", black }, { "normal_text_white.png", black },
    { "normal_text_white_on_blue.png", captionBlue }, { "small_text_blue.png", black },
};

// The font is built from the keyed picture, and a failed create() is only recorded as an
// expectation.
BitmapFont loadFont(const char* file, Rgb key)
{
    BitmapFont font;
    const Surface picture = loadPicture(dataDir + "common/" + file, key);
    EXPECT_TRUE(font.create(picture)) << file;
    return font;
}

TEST(Fonts, CoverPrintableAsciiAndLatin1)
{
    for (const FontFile& f : fontFiles) {
        SCOPED_TRACE(f.file);
        const BitmapFont font = loadFont(f.file, f.key);
        EXPECT_GE(font.glyphCount(), 95);
        // 224 glyphs are the character codes 32 to 255: the 95 printable ASCII ones from 32 to
        // 126, plus the rest of Latin-1.
        EXPECT_EQ(font.glyphCount(), 224);
        for (char16_t c : { u'A', u'z', u'~', u'0', u'é', u'Ü', u'ß' }) {
            SCOPED_TRACE(QString(QChar(c)).toStdString());
            EXPECT_TRUE(font.hasGlyph(c));
            // A one-character view is taken over c itself, so each listed character must have a
            // width of its own.
            EXPECT_GT(font.textWidth(QStringView(&c, 1)), 0);
        }
        EXPECT_FALSE(font.hasGlyph(u'\n'));
    }
}

TEST(Fonts, TheCaptionFontIsKeyedOnItsBlue)
{
    const Surface picture = loadPicture(dataDir + "common/normal_text_white_on_blue.png", captionBlue);
    // The caption font's background is its key: most pixels are (0, 148, 248),
    // as the 16-bit surface holds it.
    const Rgb key = fromPixel(toPixel(captionBlue));
    // More than half of the picture must be the key colour, compared exactly after the round trip
    // through the pixel format.
    EXPECT_GT(countPixels(picture, picture.rect(), key), picture.width() * picture.height() / 2);
    // With blue as this font's key, no black is expected anywhere in the picture.
    EXPECT_EQ(countPixels(picture, picture.rect(), black), 0);
}

TEST(Fonts, ScreenTextsFitWhereTheScreensPutThem)
{
    const BitmapFont large = loadFont("large_text_blue_on_black.png", black);
    const BitmapFont blue = loadFont("normal_text_blue.png", black);
    const BitmapFont white = loadFont("normal_text_white.png", black);
    const BitmapFont small = loadFont("small_text_blue.png", black);
    const Surface clock = loadPicture(dataDir + "common/clock.png", black);
    const Surface step = loadPicture(dataDir + "common/step.png", black);

    // The status line: one 32-pixel band.
    EXPECT_LE(4 + large.textHeight(), 32);
    EXPECT_LE(2 + clock.height(), 32);
    // The level text starts at x = 4 and must end 2 pixels before the icon column at 82.
    EXPECT_LE(4 + large.textWidth(u"LEVEL: 99"), 82 - 2);
    EXPECT_LE(4 + large.textWidth(u"DEMO 50"), 82 - 2);
    for (const Surface* icon : { &clock, &step })
        EXPECT_LE(82 + icon->width() + large.textWidth(u"999"), 138 - 2);
    // "SCORE: 99999" from x = 138 must fit inside the 240-pixel width of the screen.
    EXPECT_LE(138 + large.textWidth(u"SCORE: 99999"), 240);

    // The pause screen.
    for (const char16_t* line : { u"Click 'Resume' to unpause the Game", u"or press Enter, Escape or P",
                                  u"(A, B or Start on a controller)" })
        EXPECT_LE(10 + blue.textWidth(line), 240) << QString::fromUtf16(line).toStdString();
    EXPECT_LE(80 + blue.textWidth(u"Game Paused"), 240);
    EXPECT_LE(6 + blue.textWidth(u"List of Available Saved Games (99)"), 240);

    // Labels of the 70x20 buttons, inside their one-pixel bevel.
    for (const char16_t* label : { u"Abort", u"Pause", u"Resume", u"Restart", u"Go Back", u"Delete", u"Load" })
        EXPECT_LE(white.textWidth(label), 70 - 6) << QString::fromUtf16(label).toStdString();
    EXPECT_LE(white.textHeight(), 20 - 4);
    // Title menu buttons size themselves, from their corner to the screen edge.
    EXPECT_LE(96 + white.textWidth(u"Load Saved Games") + 8, 240);
    EXPECT_LE(76 + white.textWidth(u"Play the Game") + 8, 240);

    // The title screen's version line.
    EXPECT_LE(156 + small.textWidth(u"ver: 2.0.0"), 240);
    EXPECT_LT(small.textHeight(), blue.textHeight());
}

struct GraphicSet {
    const char* name;
    int atLeast;
};

// An empty list gives 0 instead of dividing by zero; QColor saturation runs from 0 to 255.
double meanSaturation(const std::vector<QColor>& colours)
{
    double sum = 0;
    for (const QColor& c : colours)
        sum += c.hsvSaturation();
    return colours.empty() ? 0 : sum / double(colours.size());
}

// QColor value runs from 0 to 255; an empty list gives 0.
double meanValue(const std::vector<QColor>& colours)
{
    double sum = 0;
    for (const QColor& c : colours)
        sum += c.value();
    return colours.empty() ? 0 : sum / double(colours.size());
}

TEST(GraphicSets, HoldEnoughDistinctTwentyPixelPictures)
{
    // Each set is found by its name prefix and must hold at least the count given here.
    const GraphicSet sets[] = { { "Default", 12 }, { "Flags", 8 }, { "Letters", 8 } };
    for (const GraphicSet& set : sets) {
        SCOPED_TRACE(set.name);
        const QStringList files = QDir(dataDir + "themes").entryList({ QString(set.name) + "_*.png" }, QDir::Files);
        EXPECT_GE(files.size(), set.atLeast);
        std::vector<QImage> seen;
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            const Surface s = loadPicture(dataDir + "themes/" + file, black);
            ASSERT_EQ(s.width(), 20);
            ASSERT_EQ(s.height(), 20);
            // Fewer than 40 of the 400 pixels may be key, under a tenth of the cell.
            EXPECT_LT(countPixels(s, s.rect(), black), 40) << "a block fills its cell";
            // Each picture is compared with all the earlier ones of its set, so any repeat is
            // reported.
            for (const QImage& other : seen)
                EXPECT_NE(other, s.toImage()) << "two pictures of the set are the same";
            seen.push_back(s.toImage());
        }
    }
}

TEST(GraphicSets, LightenedTwinsLookPickedUpNotWashedOut)
{
    // Every theme picture across all sets is checked.
    const QStringList files = QDir(dataDir + "themes").entryList({ "*_*.png" }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const Surface s = loadPicture(dataDir + "themes/" + file, black);
        std::vector<QColor> plain, lit;
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const Rgb p = s.pixel(x, y);
                // Key pixels are skipped so that the background does not pull down either mean.
                if (p == black)
                    continue;
                const QColor c(redOf(p), greenOf(p), blueOf(p));
                plain.push_back(c);
                lit.push_back(c.lighter(160)); // the game's lightening: value x 1.6, excess off the saturation
            }
        }
        // The lightened picture must average over 1.3 times the plain value, and keep over 0.7 of
        // its saturation.
        EXPECT_GT(meanValue(lit), meanValue(plain) * 1.3) << "clearly brighter";
        EXPECT_GT(meanSaturation(lit), meanSaturation(plain) * 0.7) << "keeps its colour";
    }
}

} // namespace
