/*
 * Renders preview PNGs from the generated pictures and fonts. `Assets` builds every common picture
 * and font once, and each preview builder paints onto a blank black picture. It copies pictures
 * with `blitKeyed` and writes text with `PictureFont::draw`, which reads glyphs the same way the
 * game does. `writePreviews` makes the folder, then renders and saves each preview in turn. It
 * stops at the first failed write.
 */
#include "tools/assetgen/Previews.h"

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/PixelArt.h"

#include <QDir>

#include <map>

// Contents: a font reader working from the font pictures as the game reads
// them (marker row, colour key), screen mock-ups, set boards, font sheets.

namespace {

const QColor black(0, 0, 0);

// Reads a font picture the way docs/fonts.md describes it.
class PictureFont {
public:
    // Row 0 is a marker row: each column whose pixel differs from the key starts a glyph, and
    // `starts[i]` is the left edge of the glyph for character 32 + i.
    PictureFont(const QImage& picture, QColor key) : picture(picture), key(key.rgb())
    {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, 0) != this->key)
                starts.push_back(x);
        }
    }

    // The marker row is not part of any glyph, so the drawn text height is one row less than the
    // picture.
    int height() const { return picture.height() - 1; }

    // Returns the advance in pixels. Characters below space or past the last glyph are skipped
    // with no gap. Every drawn glyph after the first gets a one-pixel gap, so glyphs 5 and 6 wide
    // give 5 + 1 + 6 = 12. Key-coloured pixels stay transparent, and everything is clipped to the
    // target.
    int draw(QImage& target, int x, int y, const QString& text) const
    {
        int pen = x;
        bool first = true;
        for (QChar c : text) {
            const int index = c.unicode() - 32;
            if (index < 0 || index >= int(starts.size()))
                continue;
            if (!first)
                ++pen;
            first = false;
            const int left = starts[std::size_t(index)];
            // A glyph runs up to the next glyph's start; the last glyph runs to the picture's
            // right edge.
            const int right = index + 1 < int(starts.size()) ? starts[std::size_t(index) + 1] : picture.width();
            for (int gy = 1; gy < picture.height(); ++gy) {
                for (int gx = left; gx < right; ++gx) {
                    const QRgb p = picture.pixel(gx, gy);
                    const int tx = pen + gx - left, ty = y + gy - 1;
                    if (p != key && target.rect().contains(tx, ty))
                        target.setPixel(tx, ty, p);
                }
            }
            pen += right - left;
        }
        return pen - x;
    }

    int width(const QString& text) const
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        // Drawing far outside a 1x1 scratch picture paints nothing but advances the pen exactly as
        // a real draw would, so measured and drawn widths always agree.
        return draw(scratch, -100000, -100000, text);
    }

private:
    QImage picture;
    QRgb key;
    std::vector<int> starts;
};

struct Assets {
    std::map<QString, QImage> common;
    std::map<QString, PictureFont> fonts;

    Assets()
    {
        for (const Picture& p : commonPictures())
            common[p.name] = p.image;
        for (const FontFile& f : fontFiles()) {
            // This one font uses its own key colour instead of black; every other font is keyed on
            // black.
            const QColor key = f.name == "normal_text_white_on_blue.png" ? QColor(0, 148, 248) : black;
            // `emplace` is needed because `PictureFont` has no default constructor, which
            // `operator[]` would require.
            fonts.emplace(f.name, PictureFont(f.picture, key));
        }
    }
    // An unknown name makes `at` throw `std::out_of_range` rather than return an empty font.
    const PictureFont& font(const char* name) const { return fonts.at(name); }
};

// Copies `part` of `source` (the whole source when `part` is null) with its top-left at (x, y),
// clipped to the target. With `keyed` set, black pixels are skipped so the target shows through;
// backgrounds pass false so their black is copied too.
void blitKeyed(QImage& target, int x, int y, const QImage& source, QRect part = QRect(), bool keyed = true)
{
    if (part.isNull())
        part = source.rect();
    for (int sy = part.top(); sy <= part.bottom(); ++sy) {
        for (int sx = part.left(); sx <= part.right(); ++sx) {
            const QRgb p = source.pixel(sx, sy);
            const int tx = x + sx - part.left(), ty = y + sy - part.top();
            if ((!keyed || p != black.rgb()) && target.rect().contains(tx, ty))
                target.setPixel(tx, ty, p);
        }
    }
}

QImage lightened(const QImage& picture)
{
    QImage out = picture;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Black is left untouched so the lightened copy keeps the same colour-key transparency
            // as the original.
            if (out.pixel(x, y) != black.rgb())
                out.setPixel(x, y, QColor(out.pixel(x, y)).lighter(160).rgb());
        }
    }
    return out;
}

QImage enlarged(const QImage& picture, int factor)
{
    // `FastTransformation` repeats pixels without smoothing, so each source pixel becomes a crisp
    // factor x factor square.
    return picture.scaled(picture.width() * factor, picture.height() * factor, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

QImage titleScreen(const Assets& a)
{
    QImage screen = blankPicture(240, 320);
    const QImage& title = a.common.at("front_title.png");
    // The taglines start 14 rows above the title's bottom edge, drawn over its lower part.
    const int left = (240 - title.width()) / 2, t = title.height() - 14;
    blitKeyed(screen, left, 0, title, QRect(), false);
    const QImage& front = a.common.at("front_1.png");
    blitKeyed(screen, 10, 320 - front.height() - 8, front, QRect(), false);
    blitKeyed(screen, 46, t + 56, a.common.at("arch.png"));
    const PictureFont& small = a.font("small_text_blue.png");
    small.draw(screen, left + 8, t, "A puzzle of falling blocks");
    small.draw(screen, left + 8, t + 16, "Made with our own pixels");
    small.draw(screen, 239 - 83, 319 - 23, "ver: 2.0.0");
    // The six menu buttons: borderless labels sized to their text.
    const PictureFont& white = a.font("normal_text_white.png");
    const std::pair<QPoint, const char*> buttons[] = {
        { { 76, 132 }, "Play the Game" }, { { 96, 155 }, "Load Saved Games" }, { { 112, 178 }, "Options" },
        { { 122, 201 }, "Instructions" }, { { 127, 224 }, "Credits" }, { { 124, 247 }, "Quit" },
    };
    for (const auto& [at, label] : buttons)
        white.draw(screen, at.x() + 4, at.y() + (20 - white.height()) / 2 + 1, label);
    return screen;
}

QImage playScreen(const Assets& a, bool paused)
{
    QImage screen = blankPicture(240, 320);
    if (paused) {
        const QImage& title = a.common.at("front_title.png");
        blitKeyed(screen, (240 - title.width()) / 2, 0, title, QRect(), false);
        const PictureFont& blue = a.font("normal_text_blue.png");
        blue.draw(screen, 80, 140, "Game Paused");
        blue.draw(screen, 10, 170, "Click 'Resume' to unpause the Game");
        blue.draw(screen, 10, 184, "or press Enter, Escape or P");
        blue.draw(screen, 10, 198, "(A, B or Start on a controller)");
    } else {
        blitKeyed(screen, 0, 0, a.common.at("background.png"), QRect(), false);
        // A small board: walls round the edge, blocks, each kind of fixture.
        const int ox = 10, oy = 40;
        // Twelve rows of eleven 20-pixel cells, placed at (10, 40) so the board sits below the
        // status line.
        const char* rows[] = {
            "WWWWWWWWWWW", "W.........W", "W.r.......W", "W.W..g..b.W", "W....WW.WWW", "W.b......cW",
            "WWW.c.r..WW", "W...WWWFW.W", "W.g.......W", "WDDW.T..y.W", "W.......M.W", "WWWWWWWWWWW",
        };
        const std::map<char, int> blocks { { 'r', 0 }, { 'g', 1 }, { 'b', 2 }, { 'y', 3 }, { 'c', 5 } };
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 11; ++col) {
                const char c = rows[row][col];
                const int x = ox + col * 20, y = oy + row * 20;
                if (c == 'W')
                    blitKeyed(screen, x, y, a.common.at("wall.png"), QRect(), false);
                else if (c == 'M')
                    blitKeyed(screen, x, y, a.common.at("elevator.png"));
                else if (c == 'D')
                    blitKeyed(screen, x, y, a.common.at("broken_wall_animation.png"), QRect(20 * (col - 1) * 2, 0, 20, 20));
                else if (c == 'F')
                    blitKeyed(screen, x, y, a.common.at("fire_animation.png"), QRect(60, 0, 20, 20));
                else if (c == 'T') {
                    // The trap is built from two 18-wide halves: columns 2..19 of the left picture
                    // at x, and columns 0..17 of the right picture at x + 2.
                    blitKeyed(screen, x, y, a.common.at("trap_left.png"), QRect(2, 0, 18, 20));
                    blitKeyed(screen, x + 2, y, a.common.at("trap_right.png"), QRect(0, 0, 18, 20));
                } else if (blocks.count(c)) {
                    QImage block = defaultBlock(blocks.at(c));
                    // The block at row 6, column 6 is shown as carried: it is drawn lightened,
                    // with a white five-pixel L in each corner of its 20x20 cell.
                    const bool carried = row == 6 && col == 6;
                    blitKeyed(screen, x, y, carried ? lightened(block) : block);
                    if (carried) {
                        const QColor white(255, 255, 255);
                        for (int i = 0; i < 5; ++i) {
                            for (const QPoint& p : { QPoint(i, 0), QPoint(0, i), QPoint(15 + i, 0), QPoint(19, i),
                                                     QPoint(0, 15 + i), QPoint(i, 19), QPoint(15 + i, 19), QPoint(19, 15 + i) })
                                screen.setPixel(x + p.x(), y + p.y(), white.rgb());
                        }
                    }
                }
            }
        }
        // The status line.
        const PictureFont& large = a.font("large_text_blue_on_black.png");
        large.draw(screen, 4, 4, "LEVEL: 01");
        const QImage& clock = a.common.at("clock.png");
        blitKeyed(screen, 82, 2, clock);
        // The timer text starts right after the clock picture, so a wider clock pushes it along.
        large.draw(screen, 82 + clock.width(), 4, "120");
        large.draw(screen, 138, 4, "SCORE: 00000");
    }
    // Abort, Pause/Resume and Restart: 70x20 bevelled buttons with centred labels.
    const PictureFont& white = a.font("normal_text_white.png");
    const std::pair<int, const char*> buttons[] = { { 4, "Abort" }, { 85, paused ? "Resume" : "Pause" }, { 166, "Restart" } };
    for (const auto& [x, label] : buttons) {
        bevelBox(screen, QRect(x, 292, 70, 20), QColor(24, 56, 120), 1);
        const int w = white.width(label);
        // Labels are centred in the 70-pixel button by measured width; a 30-pixel label starts at
        // x + 20.
        white.draw(screen, x + (70 - w) / 2, 292 + (20 - white.height()) / 2 + 1, label);
    }
    return screen;
}

QImage setBoards(const Assets& a)
{
    const QStringList sets = blockSetNames();
    // The sheet is 308 pixels wide (room for 12 blocks at a 24-pixel pitch) and 64 rows tall per
    // set: the label, the blocks at +16, and their lightened copies at +38.
    QImage sheet = blankPicture(20 + 24 * 12, 16 + sets.size() * 64);
    // The background is copied from its row 32 down, at the sheet's own size, and unkeyed, so it
    // fills the whole sheet.
    blitKeyed(sheet, 0, 0, a.common.at("background.png").copy(0, 32, sheet.width(), sheet.height()), QRect(), false);
    const PictureFont& blue = a.font("normal_text_blue.png");
    int y = 4;
    for (const QString& set : sets) {
        blue.draw(sheet, 4, y, set + " (picked up below)");
        int x = 4;
        for (const Picture& p : blockSet(set)) {
            blitKeyed(sheet, x, y + 16, p.image);
            blitKeyed(sheet, x, y + 38, lightened(p.image));
            x += 24;
        }
        y += 64;
    }
    return sheet;
}

QImage fontSheet(const Assets& a)
{
    const char* names[] = { "large_text_blue_on_black.png", "normal_text_blue.png", "normal_text_white.png",
                            "normal_text_white_on_blue.png", "small_text_blue.png" };
    QImage sheet = blankPicture(400, 560);
    int y = 4;
    for (const char* name : names) {
        const PictureFont& font = a.font(name);
        const PictureFont& label = a.font("normal_text_blue.png");
        label.draw(sheet, 4, y, name);
        y += label.height() + 2;
        const bool onBlue = QString(name).contains("on_blue");
        // Gives six lines of 32 characters, starting at 32, 64, 96, 160, 192 and 224; the jump
        // from 128 to 160 leaves out 128..159.
        for (int first = 32; first < 256; first += 32) {
            if (first == 128)
                first = 160; // skip the blank placeholders
            QString line;
            for (int c = first; c < first + 32 && c < 256; ++c)
                line += QChar(c);
            if (onBlue)
                fillBox(sheet, QRect(4, y, font.width(line) + 4, font.height()), QColor(0, 148, 248));
            font.draw(sheet, 6, y, line);
            y += font.height() + 1;
        }
        y += 6;
    }
    return sheet;
}

QImage strips(const Assets& a)
{
    const char* names[] = { "fire_animation.png", "broken_wall_animation.png", "freezing_animation.png",
                            "trap_left.png", "trap_right.png", "trap_doors.png", "wall.png", "clock.png", "step.png",
                            "demo_game.png" };
    // Each of the ten pictures gets a slot of 24 source rows and 204 source columns, drawn four
    // times as large.
    QImage sheet = blankPicture(4 * 204, 4 * 24 * 10);
    int y = 0;
    for (const char* name : names) {
        const QImage& p = a.common.at(name);
        blitKeyed(sheet, 0, y, enlarged(p, 4), QRect(), false);
        y += 4 * 24;
    }
    return sheet;
}

bool save(const QImage& image, const QString& folder, const QString& name)
{
    // The doubled copy is written only when the plain one saved, because `&&` stops at the first
    // failure.
    return image.save(folder + "/" + name + ".png") && enlarged(image, 2).save(folder + "/" + name + "-x2.png");
}

} // namespace

bool writePreviews(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const Assets assets;
    // Previews are written in this order and the chain stops at the first failure; the strip sheet
    // is saved only at four times size, with no "-x2" copy.
    return save(titleScreen(assets), folder, "title-screen") && save(playScreen(assets, false), folder, "play-screen")
           && save(playScreen(assets, true), folder, "paused-screen") && save(setBoards(assets), folder, "graphic-sets")
           && save(fontSheet(assets), folder, "fonts") && strips(assets).save(folder + "/strips-x4.png");
}
