/*
 * Holds the picture as one row-major vector of w * h RGB565 pixels and draws directly into it,
 * clipping each operation against rect(). Writers reach pixels through the non-const scanLine,
 * which sets the modified flag, while create, fill and the move assignment set it directly.
 * Blending and glow unpack a pixel into 8-bit components, work on those and pack the result again.
 */
#include "platform/Surface.h"

#include "platform/BitmapFont.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// Larger pictures than this are refused rather than allocated.
constexpr int maxSide = 8192;

// A negative opacity, such as the default -1, or any value from 255 up means no blending.
bool isOpaque(int opacity)
{
    return opacity < 0 || opacity >= 255;
}

// Rounds to nearest: source 255 over target 0 at alpha 128 gives (32640 + 127) / 255 = 128.
int blendComponent(int source, int target, int alpha)
{
    return (source * alpha + target * (255 - alpha) + 127) / 255;
}

Pixel blendPixel(Pixel target, Pixel source, int alpha)
{
    const Rgb s = fromPixel(source), t = fromPixel(target);
    return toPixel(rgb(blendComponent(redOf(s), redOf(t), alpha),
                       blendComponent(greenOf(s), greenOf(t), alpha),
                       blendComponent(blueOf(s), blueOf(t), alpha)));
}

// Pulse glow: each component moves towards white by up to 40 percent.
Pixel glowPixel(Pixel source, int pulse)
{
    const Rgb s = fromPixel(source);
    // At pulse 255 a black component becomes 0 + 255 * 510 / 1275 = 102, 40 percent of the way to
    // 255; at pulse 0 nothing changes.
    const auto glow = [pulse](int c) { return c + (255 - c) * pulse * 2 / (255 * 5); };
    return toPixel(rgb(glow(redOf(s)), glow(greenOf(s)), glow(blueOf(s))));
}

} // namespace

Surface::Surface(int width, int height)
{
    create(width, height);
}

Surface::Surface(Surface&& other) noexcept
{
    *this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    // The source is left as an empty surface without a colour key.
    w = std::exchange(other.w, 0);
    h = std::exchange(other.h, 0);
    pixels = std::move(other.pixels);
    other.pixels.clear();
    key = other.key;
    keySet = std::exchange(other.keySet, false);
    changed = true;
    return *this;
}

bool Surface::create(int width, int height)
{
    // Each side must be within 1..maxSide; a refused size also empties the surface, which is how
    // load clears it with create(0, 0).
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        w = h = 0;
        pixels.clear();
        return false;
    }
    w = width;
    h = height;
    // Pixel value 0 is black; any earlier colour key is dropped.
    pixels.assign(std::size_t(w) * std::size_t(h), 0);
    keySet = false;
    key = 0;
    changed = true;
    return true;
}

bool Surface::load(const QString& path)
{
    QImage image;
    if (!image.load(path)) {
        create(0, 0);
        return false;
    }
    return loadImage(image);
}

bool Surface::loadImage(const QImage& image)
{
    if (image.isNull() || !create(image.width(), image.height()))
        return false;
    // Translucent pixels are composed over black, the usual colour key.
    const QImage rgbImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(rgbImage.constScanLine(y));
        Pixel* target = scanLine(y);
        for (int x = 0; x < w; ++x)
            target[x] = toPixel(rgb(qRed(source[x]), qGreen(source[x]), qBlue(source[x])));
    }
    return true;
}

Rgb Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    return fromPixel(scanLine(y)[x]);
}

void Surface::setPixel(int x, int y, Rgb color)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    scanLine(y)[x] = toPixel(color);
}

void Surface::setColorKey(Rgb color)
{
    key = toPixel(color);
    keySet = true;
}

void Surface::fill(Rgb color)
{
    // Writes the vector without scanLine, so the flag is set here.
    std::fill(pixels.begin(), pixels.end(), toPixel(color));
    changed = true;
}

void Surface::fillRect(const QRect& area, Rgb color, int opacity)
{
    // An opacity of 0 draws nothing and leaves the surface unmarked, because scanLine is never
    // called.
    const QRect r = area.intersected(rect());
    if (r.isEmpty() || opacity == 0)
        return;
    const Pixel p = toPixel(color);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        Pixel* line = scanLine(y);
        if (isOpaque(opacity))
            std::fill(line + r.left(), line + r.right() + 1, p);
        else
            for (int x = r.left(); x <= r.right(); ++x)
                line[x] = blendPixel(line[x], p, opacity);
    }
}

void Surface::drawLine(int x1, int y1, int x2, int y2, Rgb color, int opacity)
{
    if (opacity == 0)
        return;
    const Pixel p = toPixel(color);
    const auto plot = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        Pixel& target = scanLine(y)[x];
        target = isOpaque(opacity) ? p : blendPixel(target, p, opacity);
    };
    // Bresenham, both end points included.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Tracing (0,0) to (3,1): dx 3, dy -1, error 2, and the points plotted are (0,0), (1,0),
    // (2,1), (3,1).
    int error = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void Surface::blit(int x, int y, const Surface& source, const QRect& part, BlitFlags flags,
                   const BlitEffect& effect)
{
    // Example: part (-2,0) 10x10 of an 8x8 source becomes from (0,0) 8x8 and moves x two pixels
    // right.
    QRect from = part.intersected(source.rect());
    if (from.isEmpty())
        return;
    // Shift the source part by the offset the intersection introduced, then
    // cut it to the target.
    x += from.left() - part.left();
    y += from.top() - part.top();
    const QRect to = QRect(x, y, from.width(), from.height()).intersected(rect());
    if (to.isEmpty())
        return;
    // The source part loses the same columns and rows that the target clip removed, for example 3
    // columns when x was -3.
    from = QRect(from.left() + to.left() - x, from.top() + to.top() - y, to.width(), to.height());

    const bool keyed = flags.testFlag(BlitFlag::ColorKey) && source.keySet;
    // Without its flag the effect value is ignored; with it the value is clamped, so an opacity
    // above 255 draws opaquely.
    const int opacity = flags.testFlag(BlitFlag::Opacity) ? std::clamp(effect.opacity, 0, 255) : 255;
    const int pulse = flags.testFlag(BlitFlag::Pulse) ? std::clamp(effect.pulse, 0, 255) : 0;
    if (opacity == 0)
        return;
    // Rows without a key, blending or glow are copied whole rather than pixel by pixel.
    const bool plainCopy = !keyed && opacity == 255 && pulse == 0;
    // A surface blitted onto itself copies from a snapshot of the part.
    std::vector<Pixel> snapshot;
    // With source and target overlapping on one surface, later rows would otherwise read pixels
    // this call has already overwritten.
    const bool self = &source == this;
    if (self) {
        snapshot.reserve(std::size_t(from.width()) * std::size_t(from.height()));
        for (int row = from.top(); row <= from.bottom(); ++row)
            snapshot.insert(snapshot.end(), source.scanLine(row) + from.left(), source.scanLine(row) + from.right() + 1);
    }

    for (int row = 0; row < to.height(); ++row) {
        const Pixel* in = self ? snapshot.data() + std::size_t(row) * std::size_t(from.width())
                               : source.scanLine(from.top() + row) + from.left();
        Pixel* out = scanLine(to.top() + row) + to.left();
        if (plainCopy) {
            std::copy(in, in + to.width(), out);
            continue;
        }
        for (int col = 0; col < to.width(); ++col) {
            Pixel p = in[col];
            // The key is compared before the glow, so it matches the source's own colours.
            if (keyed && p == source.key)
                continue;
            if (pulse > 0)
                p = glowPixel(p, pulse);
            out[col] = opacity == 255 ? p : blendPixel(out[col], p, opacity);
        }
    }
}

namespace {

int alignedLeft(int x, int width, TextAlign align)
{
    switch (align) {
    case TextAlign::Centre:
        // Centre with width 7 at x 10 starts at 7; Left and any other value keep x.
        return x - width / 2;
    case TextAlign::Right:
        return x - width;
    case TextAlign::Left:
        break;
    }
    return x;
}

} // namespace

int Surface::drawText(int x, int y, QStringView text, const BitmapFont& font, TextAlign align)
{
    const int width = font.textWidth(text);
    // The text is measured first so that alignment can move its left edge; the font draws in its
    // own colours.
    font.draw(*this, alignedLeft(x, width, align), y, text);
    return width;
}

int Surface::drawText(int x, int y, QStringView text, Rgb color, TextAlign align)
{
    const BitmapFont& font = BitmapFont::builtIn();
    const int width = font.textWidth(text);
    font.draw(*this, alignedLeft(x, width, align), y, text, color);
    return width;
}

// Three bytes per pixel, in red, green, blue order.
QImage Surface::toImage() const
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* out = image.scanLine(y);
        const Pixel* in = scanLine(y);
        for (int x = 0; x < w; ++x) {
            const Rgb c = fromPixel(in[x]);
            out[3 * x] = uchar(redOf(c));
            out[3 * x + 1] = uchar(greenOf(c));
            out[3 * x + 2] = uchar(blueOf(c));
        }
    }
    return image;
}

bool Surface::savePng(const QString& path) const
{
    // An empty surface is never written and gives false.
    return !isNull() && toImage().save(path, "PNG");
}
