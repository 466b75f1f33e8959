#pragma once

#include "platform/Surface.h"

#include <QColor>
#include <QRect>
#include <QStringView>

class BitmapFont;
class Widget;

// How text meets the surface: straight onto it, unclipped; or through a
// brush-coloured box that is clipped like a picture, colour-keyed so the
// background shows between the letters, or opaque.
enum class TextClip { None, KeyedBox, OpaqueBox };

// Whether lightening a picture also lightens its colour-key pixels.
enum class KeyColor { Lighten, Keep };

// The drawing front end of every paint handler: a target surface with an
// origin (widgets draw in their own coordinates), a clip rectangle in target
// coordinates, a pen, a brush, an opacity and a font. Everything is clipped
// here, so the surface never receives out-of-range rectangles.
class Painter {
public:
    // On a widget: the back buffer, the widget's position, clip, font,
    // Background brush and opacity.
    explicit Painter(Widget& widget);
    // On a surface: all of it, no font, the default Background brush.
    explicit Painter(Surface& surface);

    void setPen(const QColor& color) { penColor = color; }
    void setBrush(const QColor& color) { brushColor = color; }
    void setFont(const BitmapFont* font) { textFont = font; }
    void setOpacity(int value) { opacityLevel = value; }
    void setClip(const QRect& area) { clipArea = area; }

    QColor pen() const { return penColor; }
    QColor brush() const { return brushColor; }
    const BitmapFont* font() const { return textFont; }
    int opacity() const { return opacityLevel; }
    QRect clip() const { return clipArea; }
    int originX() const { return originLeft; }
    int originY() const { return originTop; }
    Surface& target() const { return *surface; }
    Widget* widget() const { return paintedWidget; }
    // The widget asked for this repaint itself; handlers may redraw less.
    bool selfRequested() const { return selfRequest; }

    void setPixel(int x, int y);
    void drawLine(int x1, int y1, int x2, int y2);
    void fillRect(int x, int y, int width, int height);
    // A frame `thickness` pixels wide just inside the rectangle, in the pen.
    void drawOutline(const QRect& rect, int thickness);
    // Copies the part (sx, sy, w, h) of the source; -1 reaches the source's
    // right or bottom edge. `flags` may ask for BlitFlag::ColorKey; the
    // painter's opacity adds BlitFlag::Opacity.
    void drawPixmap(int x, int y, const Surface& source, int sx = 0, int sy = 0, int w = -1, int h = -1,
                    BlitFlags flags = {});
    void drawPixmapFx(int x, int y, const Surface& source, int sx, int sy, int w, int h, BlitFlags flags,
                      const BlitEffect& effect);
    void drawTiledPixmap(int x, int y, int w, int h, const Surface& source, int sx = 0, int sy = 0,
                         BlitFlags flags = {});
    void drawDownArrow(int x, int y); // 9 pixels wide at row y, 1 at row y + 4
    void drawUpArrow(int x, int y);   // 1 pixel at row y, 9 wide at row y + 4

    // Text. Unclipped text goes straight to the surface and returns -1;
    // text in a box returns the box's width; an empty text returns 0.
    int drawText(int x, int y, QStringView text, TextClip clip);
    int textWidth(QStringView text) const;
    int drawTextInBox(int x1, int y1, int x2, int y2, QStringView text, TextAlign alignment, TextClip clip);

private:
    QColor penColor { 0, 0, 0 };
    QColor brushColor;
    int opacityLevel { -1 }; // -1 opaque; 0..255 translucent
    int originLeft { 0 };
    int originTop { 0 };
    QRect clipArea; // target coordinates, edges inclusive
    Surface* surface;
    const BitmapFont* textFont { nullptr };
    Widget* paintedWidget { nullptr };
    bool selfRequest { false };
};

// Restores the painter's pen, brush, opacity, font and clip when it goes out
// of scope.
class PainterSaver {
public:
    explicit PainterSaver(Painter& painter);
    ~PainterSaver();
    PainterSaver(const PainterSaver&) = delete;
    PainterSaver& operator=(const PainterSaver&) = delete;

private:
    Painter& painter;
    QColor pen;
    QColor brush;
    int opacity;
    const BitmapFont* font;
    QRect clip;
};

// Lightens every pixel by `factor` percent the way QColor::lighter does;
// with KeyColor::Keep, pixels of the surface's colour key stay as they are.
void lightenSurface(int factor, Surface& surface, KeyColor keyColor);
