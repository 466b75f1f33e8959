#include "tools/assetgen/Pictures.h"

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/PixelArt.h"

#include <cmath>

// Contents: board tiles (wall, lift, damaged platform, fire pit, freezing, trap
// door leaves), status-line icons, the screen background, the title
// pictures and the demo button picture.

namespace {

constexpr int tile = 20;
constexpr double pi = 3.14159265358979323846;
const QColor paletteBlue(0, 150, 255);

// Two courses of bricks with offset joints, bevelled, slightly grainy.
void drawBricks(QImage& picture, int left, QColor brick, QColor mortar, int seed)
{
    for (int y = 0; y < tile; ++y) {
        const int course = y / 10, yIn = y % 10;
        for (int x = 0; x < tile; ++x) {
            const int shifted = (x + (course ? 10 : 0) + 5) % tile; // joints at 5 and 15, then 15 and 5
            const int xIn = shifted % 10;
            QColor c;
            if (yIn == 9 || xIn == 9)
                c = mortar;
            else if (yIn == 0 || xIn == 0)
                c = mix(brick, Qt::white, 0.32);
            else if (yIn == 8 || xIn == 8)
                c = scaled(brick, 0.7);
            else
                c = scaled(brick, 0.93 + 0.14 * noise01(x, y, seed));
            setInk(picture, left + x, y, c);
        }
    }
}

QImage wall()
{
    QImage picture = blankPicture(tile, tile);
    drawBricks(picture, 0, QColor(74, 92, 128), QColor(36, 44, 64), 11);
    return picture;
}

// A lift: a steel deck across the top of the cell (what rides it stands on
// it), guide rails down both sides and up and down lights between them. The
// shaft shows through the rest, so a lift never reads as a wall or a block.
QImage elevator()
{
    QImage picture = blankPicture(tile, tile);
    const QColor steel(172, 182, 196), rail(120, 132, 150), amber(255, 176, 24);
    for (int x : { 2, 16 }) { // the rails, lit on their left side
        fillBox(picture, QRect(x, 4, 2, tile - 4), rail);
        fillBox(picture, QRect(x, 4, 1, tile - 4), mix(rail, Qt::white, 0.35));
        for (int y = 7; y < tile; y += 5) // bolts
            setInk(picture, x + 1, y, scaled(rail, 0.55));
    }
    bevelBox(picture, QRect(0, 0, tile, 5), steel, 1);
    for (int x = 2; x < tile - 2; x += 3) // tread on the deck
        setInk(picture, x, 2, scaled(steel, 0.7));
    for (int i = 0; i < 4; ++i) {
        fillBox(picture, QRect(9 - i, 7 + i, 2 * i + 2, 1), amber);  // up
        fillBox(picture, QRect(9 - i, 17 - i, 2 * i + 2, 1), amber); // down
    }
    return picture;
}

// A sandstone slab that cracks in stages and finally falls apart.
QImage brokenWall()
{
    constexpr int stages = 5;
    QImage picture = blankPicture(tile * stages, tile);
    const QColor stone(150, 112, 64), crack(58, 38, 22);
    // Crack paths: random walks from the slab's middle, one more per stage.
    std::vector<std::vector<QPoint>> cracks;
    for (int k = 0; k < 4; ++k) {
        std::vector<QPoint> path;
        int x = 8 + k % 2 * 3, y = 6 + k / 2 * 6;
        const int dirX = k % 2 ? 1 : -1;
        for (int step = 0; step < 14; ++step) {
            path.push_back({ x, y });
            const unsigned r = hashNoise(k, step, 77);
            x += (r % 3 == 0) ? 0 : dirX;
            y += int(r / 3 % 3) - 1;
        }
        cracks.push_back(path);
    }
    for (int stage = 0; stage < stages; ++stage) {
        QImage slab = blankPicture(tile, tile);
        fillBox(slab, QRect(0, 0, tile, tile), stone);
        for (int y = 1; y < tile - 1; ++y) {
            for (int x = 1; x < tile - 1; ++x)
                setInk(slab, x, y, scaled(stone, 0.9 + 0.18 * noise01(x, y, 5)));
        }
        for (int i = 0; i < tile; ++i) {
            setInk(slab, i, 0, mix(stone, Qt::white, 0.35));
            setInk(slab, 0, i, mix(stone, Qt::white, 0.25));
            setInk(slab, i, tile - 1, scaled(stone, 0.55));
            setInk(slab, tile - 1, i, scaled(stone, 0.6));
        }
        const int crackCount = std::min(stage, 4);
        for (int k = 0; k < crackCount; ++k) {
            for (const QPoint& p : cracks[std::size_t(k)])
                setInk(slab, p.x(), p.y(), crack);
        }
        // Chips fall out of the edges; the last stage is loose rubble.
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                const double edge = std::min({ x, y, tile - 1 - x, tile - 1 - y }) / 10.0;
                const bool chipped = stage >= 2 && noise01(x, y, 31) * (stage - 1) * 0.55 > edge + 0.35;
                if (chipped || (stage == 4 && noise01(x / 3, y / 3, 9) < 0.35))
                    slab.setPixel(x, y, QColor(Qt::black).rgb());
            }
        }
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x)
                picture.setPixel(stage * tile + x, y, slab.pixel(x, y));
        }
    }
    return picture;
}

// Flames licking up from a grate; ten frames that loop seamlessly.
QImage fire()
{
    constexpr int frames = 10;
    QImage picture = blankPicture(tile * frames, tile);
    for (int f = 0; f < frames; ++f) {
        const double phase = 2 * pi * f / frames;
        for (int x = 0; x < tile; ++x) {
            const double taper = std::sqrt(std::sin(pi * (x + 0.5) / tile));
            const double height = taper * (9.5 + 3.2 * std::sin(phase + x * 0.8) + 2.0 * std::sin(2 * phase - x * 1.7 + 1.0)
                                           + 1.2 * std::sin(3 * phase + x * 2.9));
            for (int y = 0; y < tile; ++y) {
                const double above = 16.5 - y; // flames stand on the grate's top row
                if (above < 0 || above > height)
                    continue;
                const double t = above / std::max(height, 1.0);
                const double flicker = 0.08 * std::sin(phase * 2 + x * 3.1 + y * 1.3);
                QColor c;
                if (t + flicker < 0.3)
                    c = QColor(255, 244, 170);
                else if (t + flicker < 0.55)
                    c = QColor(255, 196, 48);
                else if (t + flicker < 0.8)
                    c = QColor(240, 116, 20);
                else
                    c = QColor(180, 40, 12);
                setInk(picture, f * tile + x, y, c);
            }
        }
        // The grate: dark iron bars with glowing coals between them.
        for (int y = 17; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                const bool bar = y == tile - 1 || x % 4 == 0;
                const double glow = 0.5 + 0.5 * std::sin(phase + x * 1.3 + y);
                setInk(picture, f * tile + x, y, bar ? QColor(70, 52, 48) : mix(QColor(160, 40, 10), QColor(255, 150, 40), glow));
            }
        }
    }
    return picture;
}

// Ice growing over the pit from the bottom up, four stages.
QImage freezing()
{
    constexpr int frames = 4;
    QImage picture = blankPicture(tile * frames, tile);
    for (int f = 0; f < frames; ++f) {
        const int level = tile - 5 * (f + 1); // top row of the ice
        for (int x = 0; x < tile; ++x) {
            const int jag = int(hashNoise(x, f, 3) % 3) + (x % 5 == 2 ? -2 : 0);
            for (int y = std::max(0, level + jag); y < tile; ++y) {
                const double shade = noise01(x, y, 41);
                QColor c = mix(QColor(88, 150, 210), QColor(170, 220, 248), shade);
                if ((x + y) % 7 == 0)
                    c = QColor(232, 248, 255); // crystal facets
                setInk(picture, f * tile + x, y, c);
            }
        }
    }
    return picture;
}

// One leaf of a trap door: a hazard-striped hatch across the top of the cell.
QImage trapLeaf(bool left)
{
    QImage picture = blankPicture(tile, tile);
    const int x0 = left ? 0 : 10;
    for (int y = 0; y < 7; ++y) {
        for (int x = x0; x < x0 + 10; ++x) {
            QColor c = ((x + y) / 3) % 2 ? QColor(230, 186, 32) : QColor(64, 60, 64);
            if (y == 0)
                c = QColor(200, 200, 208);
            else if (y == 6)
                c = QColor(80, 72, 60);
            setInk(picture, x, y, c);
        }
    }
    const int hinge = left ? 1 : 18; // bolts at the outer ends
    fillBox(picture, QRect(hinge - 1, 1, 2, 5), QColor(150, 150, 160));
    setInk(picture, hinge, 3, QColor(240, 240, 248));
    return picture;
}

QImage trapDoorsIcon()
{
    QImage picture = blankPicture(tile, tile);
    const QImage left = trapLeaf(true), right = trapLeaf(false);
    constexpr int gap = 3;
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            if (x + gap < tile && left.pixel(x + gap, y) != QColor(Qt::black).rgb())
                picture.setPixel(x, y, left.pixel(x + gap, y));
            if (x - gap >= 0 && right.pixel(x - gap, y) != QColor(Qt::black).rgb())
                picture.setPixel(x, y, right.pixel(x - gap, y));
        }
    }
    // An arrow falling through the gap.
    for (int y = 9; y < 19; ++y)
        fillBox(picture, QRect(9, y, 2, 1), paletteBlue);
    for (int i = 0; i < 4; ++i)
        fillBox(picture, QRect(6 + i, 14 + i, 8 - 2 * i, 1), paletteBlue);
    return picture;
}

QImage clockIcon()
{
    QImage picture = blankPicture(tile, tile);
    fillDisc(picture, 10, 10.5, 9.5, QColor(0, 96, 200));
    fillDisc(picture, 10, 10.5, 8.0, QColor(220, 236, 252));
    for (int hour = 0; hour < 12; hour += 3) {
        const double a = hour * pi / 6;
        setInk(picture, int(std::lround(9.5 + 6.3 * std::sin(a))), int(std::lround(10 - 6.3 * std::cos(a))), QColor(0, 70, 150));
    }
    for (int i = 0; i <= 5; ++i) // minute hand up
        setInk(picture, 10, 10 - i, QColor(16, 36, 80));
    for (int i = 0; i <= 3; ++i) // hour hand right
        setInk(picture, 10 + i, 10, QColor(16, 36, 80));
    setInk(picture, 9, 9, QColor(0, 150, 255));
    fillBox(picture, QRect(8, 0, 4, 1), QColor(0, 96, 200)); // the winder
    return picture;
}

QImage stepIcon()
{
    QImage picture = blankPicture(tile, tile);
    const QColor sole(150, 210, 255), edge(0, 110, 220);
    auto foot = [&](double cx, double cy) {
        fillDisc(picture, cx, cy, 3.6, edge);          // ball of the foot
        fillDisc(picture, cx, cy + 3.5, 3.0, edge);
        fillDisc(picture, cx, cy + 8.0, 2.4, edge);    // heel
        fillDisc(picture, cx, cy, 2.6, sole);
        fillDisc(picture, cx, cy + 3.5, 2.0, sole);
        fillDisc(picture, cx, cy + 8.0, 1.4, sole);
    };
    foot(5.0, 8.0);
    foot(15.0, 4.0);
    return picture;
}

// Deep navy with a faint diamond lattice; the top 32 rows form the status bar.
QImage background()
{
    QImage picture = blankPicture(240, 320);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            QColor c;
            if (y < 32) {
                c = mix(QColor(22, 40, 84), QColor(6, 14, 36), y / 29.0);
                if (y == 30)
                    c = QColor(0, 60, 130);
                else if (y == 31)
                    c = QColor(0, 128, 230);
            } else {
                const double vignette = std::hypot((x - 120) / 170.0, (y - 176) / 230.0);
                c = mix(QColor(14, 26, 58), QColor(4, 8, 22), vignette);
                const bool lattice = (x + y) % 16 == 0 || (x - y + 320) % 16 == 0;
                if (lattice)
                    c = mix(c, QColor(30, 52, 104), 0.45);
            }
            picture.setPixel(x, y, c.rgb());
        }
    }
    return picture;
}

// The logo: each pixel of the big letters is a small bevelled cube.
QImage frontTitle()
{
    QImage picture = blankPicture(240, titleHeight);
    const GlyphSet glyphs = normalGlyphs();
    const QString word = "KUBRIX";
    const QColor colours[] = { QColor(220, 48, 48), QColor(236, 196, 40), QColor(40, 190, 72),
                               QColor(24, 196, 220), QColor(48, 110, 236), QColor(170, 70, 230) };
    constexpr int cube = 6, gap = 6;
    int width = 0;
    for (QChar c : word)
        width += glyphs.glyph(c.unicode()).width * cube + gap;
    width -= gap;
    int left = (240 - width) / 2;
    constexpr int top = 6;
    for (int i = 0; i < word.size(); ++i) {
        const GlyphBitmap& g = glyphs.glyph(word[i].unicode());
        for (int row = 0; row < glyphs.capitalHeight; ++row) {
            for (int x = 0; x < g.width; ++x) {
                if (g.ink(x, row))
                    bevelBox(picture, QRect(left + x * cube, top + row * cube, cube, cube), colours[i], 1);
            }
        }
        left += g.width * cube + gap;
    }
    // A thin rule under the logo, fading out towards the sides.
    const int ruleY = top + glyphs.capitalHeight * cube + 4;
    for (int x = 0; x < 240; ++x) {
        const double fade = 1.0 - std::abs(x - 119.5) / 120.0;
        setInk(picture, x, ruleY, mix(QColor(0, 20, 50), paletteBlue, fade));
    }
    return picture;
}

// A pile of blocks, one of them picked up.
QImage frontPicture()
{
    QImage picture = blankPicture(64, 46);
    auto put = [&](const QImage& block, int x, int y) {
        for (int by = 0; by < tile; ++by) {
            for (int bx = 0; bx < tile; ++bx) {
                if (block.pixel(bx, by) != QColor(Qt::black).rgb())
                    picture.setPixel(x + bx, y + by, block.pixel(bx, by));
            }
        }
    };
    put(defaultBlock(2), 2, 26);
    put(defaultBlock(0), 22, 26);
    put(defaultBlock(1), 42, 26);
    put(defaultBlock(3), 12, 6);
    QImage lifted = defaultBlock(5);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            if (lifted.pixel(x, y) != QColor(Qt::black).rgb())
                lifted.setPixel(x, y, QColor(lifted.pixel(x, y)).lighter(160).rgb());
        }
    }
    put(lifted, 36, 2);
    // The white cursor brackets around the lifted block.
    const int g = 36, m = 2;
    const QColor white(255, 255, 255);
    for (int i = 0; i < 5; ++i) {
        setInk(picture, g + i, m, white);
        setInk(picture, g, m + i, white);
        setInk(picture, g + 15 + i, m, white);
        setInk(picture, g + 19, m + i, white);
        setInk(picture, g, m + 15 + i, white);
        setInk(picture, g + i, m + 19, white);
        setInk(picture, g + 15 + i, m + 19, white);
        setInk(picture, g + 19, m + 15 + i, white);
    }
    return picture;
}

// A ring of stones curving round the left of the menu buttons: the game
// places the buttons' left edges on a curve about (8, 230), 102 pixels and
// more away from it.
QImage arch()
{
    constexpr double cx = 8, cy = 230, inner = 84, outer = 97;
    constexpr double firstAngle = -64, lastAngle = 40, stoneAngle = 9;
    const int width = int(cx + outer) + 2 - archX, height = 300 - archY;
    QImage picture = blankPicture(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const double x = px + archX + 0.5 - cx, y = py + archY + 0.5 - cy;
            const double r = std::hypot(x, y), a = std::atan2(y, x) * 180 / pi;
            if (r < inner || r > outer || a < firstAngle || a > lastAngle)
                continue;
            const double along = (a - firstAngle) / stoneAngle;
            const int stone = int(along);
            const double inStone = along - stone;
            const double joint = std::min(inStone, 1 - inStone) * stoneAngle * pi / 180 * r;
            if (joint < 0.8)
                continue; // joints stay transparent
            const bool key = stone == 6;
            QColor face = key ? QColor(40, 92, 170) : QColor(44, 64, 108);
            face = scaled(face, 0.9 + 0.2 * noise01(px / 2, py / 2, 17 + stone));
            QColor c = face;
            if (r < inner + 2)
                c = r < inner + 1 ? paletteBlue : QColor(120, 200, 255); // glowing inner rim
            else if (r > outer - 1)
                c = scaled(face, 0.55);
            else if (joint < 1.8)
                c = inStone < 0.5 ? mix(face, Qt::white, 0.3) : scaled(face, 0.65);
            setInk(picture, px, py, c);
        }
    }
    return picture;
}

// The demonstration button: a dark blue plate with a play sign and its name.
QImage demoGame()
{
    QImage picture = blankPicture(100, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool corner = (x == 0 || x == 99) && (y == 0 || y == 19);
            if (corner)
                continue;
            QColor c = mix(QColor(24, 72, 150), QColor(8, 30, 76), y / 19.0);
            if (x == 0 || y == 0 || x == 99 || y == 19)
                c = paletteBlue;
            setInk(picture, x, y, c);
        }
    }
    for (int i = 0; i < 6; ++i) // play sign
        fillBox(picture, QRect(8 + i, 4 + i, 1, 12 - 2 * i), QColor(255, 255, 255));
    const GlyphSet glyphs = normalGlyphs();
    const QString label = "Demo Game";
    const int x = 18 + (80 - glyphTextWidth(label, glyphs)) / 2;
    drawGlyphText(picture, x, 6 - glyphs.accentRows, label, glyphs, QColor(255, 255, 255));
    return picture;
}

} // namespace

std::vector<Picture> commonPictures()
{
    return {
        { "wall.png", wall() },
        { "elevator.png", elevator() },
        { "fire_animation.png", fire() },
        { "trap_right.png", trapLeaf(false) },
        { "trap_left.png", trapLeaf(true) },
        { "broken_wall_animation.png", brokenWall() },
        { "freezing_animation.png", freezing() },
        { "background.png", background() },
        { "front_title.png", frontTitle() },
        { "front_1.png", frontPicture() },
        { "arch.png", arch() },
        { "step.png", stepIcon() },
        { "clock.png", clockIcon() },
        { "trap_doors.png", trapDoorsIcon() },
        { "demo_game.png", demoGame() },
    };
}
