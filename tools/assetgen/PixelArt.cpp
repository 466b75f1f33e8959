/*
 * Helpers for drawing small pixel pictures: opaque blank canvases, PNG encoding, colour blending
 * and scaling, and a position hash for repeatable noise. All the drawing primitives write through
 * setInk, which clips to the picture and lifts near-black colours.
 */
#include "tools/assetgen/PixelArt.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

QImage blankPicture(int width, int height, QColor fill)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    picture.convertToFormat(format).save(&buffer, "PNG", 9);
    return bytes;
}

// Colours whose red, green and blue all lie below what RGB565 keeps would turn pure black. Raising
// blue to 8 keeps them one step above black.
QColor visible(QColor color)
{
    // RGB565 keeps the top 5, 6 and 5 bits of red, green and blue.
    if (color.red() < 8 && color.green() < 4 && color.blue() < 8)
        color.setBlue(8);
    return color;
}

QColor mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // mix(black, white, 0.45) gives 255 × 0.45 = 114.75 in each channel, which rounds to 115.
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

QColor scaled(QColor color, double factor)
{
    auto scale = [factor](int x) { return std::clamp(int(std::lround(x * factor)), 0, 255); };
    return QColor(scale(color.red()), scale(color.green()), scale(color.blue()));
}

unsigned hashNoise(int x, int y, int seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double noise01(int x, int y, int seed)
{
    // Only the low 24 bits are used, so the result lies in [0, 1); a hash whose low 24 bits are
    // 0x800000 gives 0.5.
    return (hashNoise(x, y, seed) & 0xffffff) / double(0x1000000);
}

void setInk(QImage& picture, int x, int y, QColor color)
{
    // Points outside the picture are dropped, so callers may draw shapes that overhang its edges.
    if (picture.rect().contains(x, y))
        picture.setPixel(x, y, visible(color).rgb());
}

void fillBox(QImage& picture, const QRect& box, QColor color)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            setInk(picture, x, y, color);
    }
}

void bevelBox(QImage& picture, const QRect& box, QColor face, int depth)
{
    const QColor light = mix(face, Qt::white, 0.45);
    const QColor dark = scaled(face, 0.55);
    fillBox(picture, box, face);
    // Each ring i steps one pixel inward, with light top and left edges and dark bottom and right
    // ones. The side loops skip the ring's first and last rows, which the top and bottom loop has
    // already drawn.
    for (int i = 0; i < depth; ++i) {
        const QRect ring = box.adjusted(i, i, -i, -i);
        for (int x = ring.left(); x <= ring.right(); ++x) {
            setInk(picture, x, ring.top(), light);
            setInk(picture, x, ring.bottom(), dark);
        }
        for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
            setInk(picture, ring.left(), y, light);
            setInk(picture, ring.right(), y, dark);
        }
    }
}

void fillDisc(QImage& picture, double cx, double cy, double r, QColor color)
{
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y) {
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            // A pixel is inked when its centre lies within r; the loops cover the whole bounding
            // square of the disc.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                setInk(picture, x, y, color);
        }
    }
}
