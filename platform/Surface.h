#pragma once

#include "platform/Color.h"

#include <QFlags>
#include <QRect>
#include <QString>

#include <vector>

class BitmapFont;
class QImage;

enum class BlitFlag : unsigned {
    ColorKey = 1, // source pixels equal to the source's colour key are skipped
    Opacity = 4,  // source pixels are blended with BlitEffect::opacity
    Pulse = 192,  // source pixels glow towards white by BlitEffect::pulse
};
Q_DECLARE_FLAGS(BlitFlags, BlitFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(BlitFlags)

struct BlitEffect {
    int opacity { 255 }; // 0 (invisible) .. 255 (opaque)
    int pulse { 0 };     // 0 (plain) .. 255 (brightest glow)
};

enum class TextAlign { Left = 1, Centre = 2, Right = 3 };

// A 16-bit (RGB565) picture that keeps its pixels until drawn over. Every
// operation clips to the surface, so callers may pass any coordinates.
//
// Translucent drawing blends each 8-bit component as
//   out = (source * a + target * (255 - a) + 127) / 255
// with a the opacity; an opacity below 0 or above 254 draws opaquely.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height);
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A black surface of that size; false (and an empty surface) for a
    // negative or absurd size.
    bool create(int width, int height);
    // Loads a PNG (or any format QImage reads). On failure the surface is
    // empty: width 0.
    bool load(const QString& path);
    bool loadImage(const QImage& image);

    int width() const { return w; }
    int height() const { return h; }
    bool isNull() const { return w == 0 || h == 0; }
    QRect rect() const { return QRect(0, 0, w, h); }

    Rgb pixel(int x, int y) const;          // 0 outside the surface
    void setPixel(int x, int y, Rgb color); // ignored outside the surface

    void setColorKey(Rgb color);
    Rgb colorKey() const { return fromPixel(key); }
    bool hasColorKey() const { return keySet; }

    void fill(Rgb color);
    void fillRect(const QRect& area, Rgb color, int opacity = -1);
    // A line including both end points.
    void drawLine(int x1, int y1, int x2, int y2, Rgb color, int opacity = -1);
    // Copies `part` of the source to (x, y).
    void blit(int x, int y, const Surface& source, const QRect& part, BlitFlags flags = {},
              const BlitEffect& effect = {});
    void blit(int x, int y, const Surface& source) { blit(x, y, source, source.rect()); }

    // Draws with a bitmap font (its own colours) or with the built-in font in
    // `color`. Left: text starts at x; Centre: text is centred on x; Right:
    // text ends just before x. Returns the text's width.
    int drawText(int x, int y, QStringView text, const BitmapFont& font, TextAlign align = TextAlign::Left);
    int drawText(int x, int y, QStringView text, Rgb color, TextAlign align = TextAlign::Left);

    const Pixel* scanLine(int y) const { return pixels.data() + std::size_t(y) * std::size_t(w); }
    Pixel* scanLine(int y)
    {
        changed = true;
        return pixels.data() + std::size_t(y) * std::size_t(w);
    }

    // Set by every operation that changes a pixel; the display clears it
    // when it presents the surface, and skips presenting while it is clear.
    bool modified() const { return changed; }
    void clearModified() { changed = false; }
    void markModified() { changed = true; }

    QImage toImage() const; // 24-bit copy, for screenshots and tests
    bool savePng(const QString& path) const;

private:
    int w { 0 };
    int h { 0 };
    std::vector<Pixel> pixels;
    Pixel key { 0 };
    bool keySet { false };
    bool changed { false };
};
