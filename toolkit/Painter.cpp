/*
 * Maps widget-local drawing calls onto a target surface by adding the painter's origin, and clips
 * every primitive against the clip rectangle before the surface sees it. Pixmaps are trimmed by
 * adjusting the source offset and size. Boxed text is rendered into a temporary colour-keyed
 * surface that then goes through the same pixmap path. PainterSaver snapshots the pen, brush,
 * opacity, font and clip, so drawOutline and drawTextInBox can change the brush or the clip for
 * one call. lightenSurface is a separate in-place pass over a surface's pixels.
 */
#include "toolkit/Painter.h"

#include "platform/BitmapFont.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "toolkit/Widget.h"

#include <algorithm>

namespace {

Rgb toRgb(const QColor& color)
{
    return rgb(color.red(), color.green(), color.blue());
}

QColor defaultBackground()
{
    // Without an Application instance, a mid grey is used.
    const Application* app = Application::instance();
    return app ? roleColor(app->palette(), ColorRole::Background) : QColor(192, 192, 192);
}

} // namespace

// Copies the widget's values once; later changes to the widget do not reach this painter.
Painter::Painter(Widget& widget)
    : brushColor(widget.color(ColorRole::Background))
    , opacityLevel(widget.opacity())
    , originLeft(widget.absoluteX())
    , originTop(widget.absoluteY())
    , clipArea(widget.clipRect())
    , surface(&Application::instance()->backBufferSurface())
    , textFont(widget.font())
    , paintedWidget(&widget)
    , selfRequest(widget.isSelfRequested())
{
}

Painter::Painter(Surface& target)
    : brushColor(defaultBackground())
    , clipArea(target.rect())
    , surface(&target)
{
}

void Painter::setPixel(int x, int y)
{
    x += originLeft;
    y += originTop;
    // Coordinates are widget-local until the origin is added; the clip test works in target
    // coordinates.
    if (clipArea.contains(x, y))
        surface->setPixel(x, y, toRgb(penColor));
}

void Painter::drawLine(int x1, int y1, int x2, int y2)
{
    if (clipArea.isEmpty())
        return;
    // Cohen-Sutherland in double precision.
    const double left = clipArea.left(), top = clipArea.top();
    const double right = clipArea.right(), bottom = clipArea.bottom();
    double ax = x1 + originLeft, ay = y1 + originTop;
    double bx = x2 + originLeft, by = y2 + originTop;
    // Bits: 1 below, 2 above, 4 right of and 8 left of the clip. A shared bit means both ends lie
    // beyond one edge, so nothing is drawn.
    const auto outcode = [&](double x, double y) {
        int code = y > bottom ? 1 : y < top ? 2 : 0;
        code |= x > right ? 4 : x < left ? 8 : 0;
        return code;
    };
    int codeA = outcode(ax, ay);
    int codeB = outcode(bx, by);
    while (codeA | codeB) {
        if (codeA & codeB)
            return;
        // Moves one outside endpoint onto the edge it crosses. The divisor is never zero, because
        // the other end is not beyond that same edge. For example, (0,5) to (20,5) against right
        // edge 9 leaves B at (9,5).
        const int code = codeA ? codeA : codeB;
        double x, y;
        if (code & 1) {
            x = ax + (bx - ax) * (bottom - ay) / (by - ay);
            y = bottom;
        } else if (code & 2) {
            x = ax + (bx - ax) * (top - ay) / (by - ay);
            y = top;
        } else if (code & 4) {
            y = ay + (by - ay) * (right - ax) / (bx - ax);
            x = right;
        } else {
            y = ay + (by - ay) * (left - ax) / (bx - ax);
            x = left;
        }
        if (code == codeA) {
            ax = x;
            ay = y;
            codeA = outcode(ax, ay);
        } else {
            bx = x;
            by = y;
            codeB = outcode(bx, by);
        }
    }
    // Clipped coordinates are truncated toward zero before the surface draws the line at the
    // painter's opacity.
    surface->drawLine(int(ax), int(ay), int(bx), int(by), toRgb(penColor), opacityLevel);
}

void Painter::fillRect(int x, int y, int width, int height)
{
    // QRect's intersection would turn a negative size into its mirror image.
    if (width <= 0 || height <= 0)
        return;
    const QRect area = QRect(x + originLeft, y + originTop, width, height).intersected(clipArea);
    if (area.isEmpty())
        return;
    surface->fillRect(area, toRgb(brushColor), opacityLevel);
}

void Painter::drawOutline(const QRect& rect, int thickness)
{
    const PainterSaver saved(*this);
    brushColor = penColor;
    // The thickness is capped by the rectangle's size. A 10 by 10 rectangle with thickness 2 gets
    // top rows 0-1, bottom rows 8-9 and side strips 6 high between them. When the rectangle is too
    // thin for sides, the side fills have no height and fillRect skips them.
    const int t = std::min({ thickness, rect.width(), rect.height() });
    fillRect(rect.left(), rect.top(), rect.width(), t);
    fillRect(rect.left(), rect.bottom() - t + 1, rect.width(), t);
    fillRect(rect.left(), rect.top() + t, t, rect.height() - 2 * t);
    fillRect(rect.right() - t + 1, rect.top() + t, t, rect.height() - 2 * t);
}

void Painter::drawPixmap(int x, int y, const Surface& source, int sx, int sy, int w, int h, BlitFlags flags)
{
    BlitEffect effect;
    // -1 means opaque, so no opacity flag is added; any other level switches it on.
    if (opacityLevel != -1) {
        flags |= BlitFlag::Opacity;
        effect.opacity = opacityLevel;
    }
    drawPixmapFx(x, y, source, sx, sy, w, h, flags, effect);
}

void Painter::drawPixmapFx(int x, int y, const Surface& source, int sx, int sy, int w, int h, BlitFlags flags,
                           const BlitEffect& effect)
{
    int toX = x + originLeft;
    int toY = y + originTop;
    if (w == -1)
        w = source.width() - sx;
    if (h == -1)
        h = source.height() - sy;
    // The right and bottom edges shorten the copy. The left and top edges also advance the source
    // offset: a start 3 pixels left of the clip turns sx 0, w 10 into sx 3, w 7.
    if (toX + w - 1 > clipArea.right())
        w = clipArea.right() - toX + 1;
    if (toX < clipArea.left()) {
        const int cut = clipArea.left() - toX;
        sx += cut;
        w -= cut;
        toX = clipArea.left();
    }
    if (toY + h - 1 > clipArea.bottom())
        h = clipArea.bottom() - toY + 1;
    if (toY < clipArea.top()) {
        const int cut = clipArea.top() - toY;
        sy += cut;
        h -= cut;
        toY = clipArea.top();
    }
    // Nothing remains when the destination lies wholly outside the clip.
    if (w <= 0 || h <= 0)
        return;
    surface->blit(toX, toY, source, QRect(sx, sy, w, h), flags, effect);
}

void Painter::drawTiledPixmap(int x, int y, int w, int h, const Surface& source, int sx, int sy, BlitFlags flags)
{
    // An empty source would give zero-sized pieces, and the loops below would never finish.
    if (source.width() <= 0 || source.height() <= 0)
        return;
    int sourceRow = sy;
    for (int rowTop = y, rowsLeft = h; rowsLeft > 0;) {
        // Only the first tile row and column start at (sx, sy); later tiles restart at 0. With a
        // 16-wide source, sx 10 and w 30, the pieces are 6, 16 and 8 wide.
        const int rowHeight = std::min(rowsLeft, source.height() - sourceRow);
        int sourceColumn = sx;
        for (int left = x, columnsLeft = w; columnsLeft > 0;) {
            const int pieceWidth = std::min(columnsLeft, source.width() - sourceColumn);
            drawPixmap(left, rowTop, source, sourceColumn, sourceRow, pieceWidth, rowHeight, flags);
            left += pieceWidth;
            columnsLeft -= pieceWidth;
            sourceColumn = 0;
        }
        rowTop += rowHeight;
        rowsLeft -= rowHeight;
        sourceRow = 0;
    }
}

void Painter::drawDownArrow(int x, int y)
{
    // Rows y to y + 3 are 9, 7, 5 and 3 pixels wide, and the tip at row y + 4 is one pixel.
    for (int i = 0; i < 4; ++i)
        drawLine(x + i, y + i, x + 8 - i, y + i);
    setPixel(x + 4, y + 4);
}

void Painter::drawUpArrow(int x, int y)
{
    for (int i = 0; i < 4; ++i)
        drawLine(x + i, y + 4 - i, x + 8 - i, y + 4 - i);
    setPixel(x + 4, y);
}

namespace {

// The text drawn on a brush-coloured box as tall as the font, the brush
// being the box's colour key. Our own font fills its 7 rows, so it is drawn
// at the top of the box like a bitmap font.
Surface textBox(QStringView text, const BitmapFont* font, const QColor& pen, const QColor& brush)
{
    const BitmapFont& face = effectiveFont(font);
    Surface box(face.textWidth(text), textHeight(font));
    if (box.isNull())
        return box;
    box.fill(toRgb(brush));
    box.setColorKey(toRgb(brush));
    // When effectiveFont gives back the font passed in, that font draws the text; otherwise the
    // surface draws it in the pen colour.
    if (&face == font)
        box.drawText(0, 0, text, face);
    else
        box.drawText(0, 0, text, toRgb(pen));
    return box;
}

BlitFlags boxFlags(TextClip clip)
{
    // Only OpaqueBox keeps the brush background; any other clip keys the brush colour out.
    return clip == TextClip::OpaqueBox ? BlitFlags() : BlitFlags(BlitFlag::ColorKey);
}

} // namespace

int Painter::textWidth(QStringView text) const
{
    return effectiveFont(textFont).textWidth(text);
}

int Painter::drawText(int x, int y, QStringView text, TextClip clip)
{
    if (text.isEmpty())
        return 0;
    // Unclipped text ignores the clip rectangle and the opacity and goes straight to the surface
    // at the origin-shifted point.
    if (clip == TextClip::None) {
        const BitmapFont& face = effectiveFont(textFont);
        if (&face == textFont)
            surface->drawText(x + originLeft, y + originTop, text, face);
        else
            surface->drawText(x + originLeft, y + originTop, text, toRgb(penColor));
        return -1;
    }
    // Boxed text is rendered off-screen and then passes through drawPixmap, so the clip and the
    // painter's opacity both apply.
    const Surface box = textBox(text, textFont, penColor, brushColor);
    drawPixmap(x, y, box, 0, 0, -1, -1, boxFlags(clip));
    return box.width();
}

int Painter::drawTextInBox(int x1, int y1, int x2, int y2, QStringView text, TextAlign alignment, TextClip clip)
{
    if (text.isEmpty())
        return 0;
    // Unclipped, only (x1, y1) is used and the surface does the alignment; x2 and y2 play no part.
    if (clip == TextClip::None) {
        const BitmapFont& face = effectiveFont(textFont);
        if (&face == textFont)
            surface->drawText(x1 + originLeft, y1 + originTop, text, face, alignment);
        else
            surface->drawText(x1 + originLeft, y1 + originTop, text, toRgb(penColor), alignment);
        return -1;
    }
    const Surface box = textBox(text, textFont, penColor, brushColor);
    const int w = box.width();
    const int h = box.height();
    // Vertically, y1 0, y2 19 and a 7-row box give y = (20 - 7) / 2 + 1 = 7.
    int x = x1;
    // Centre with x1 0, x2 99 and width 40 gives x 30; Right gives 60, so the text ends at 99.
    if (alignment == TextAlign::Centre)
        x = x1 + (x2 - x1 - w + 1) / 2;
    else if (alignment == TextAlign::Right)
        x = x2 - w + 1;
    // One pixel below the exact middle.
    const int y = y1 + (y2 - y1 - h + 1) / 2 + 1;
    // The clip is narrowed to the box, in target coordinates, for this blit only; the saver
    // restores it on return.
    const PainterSaver saved(*this);
    clipArea &= QRect(QPoint(x1, y1), QPoint(x2, y2)).translated(originLeft, originTop);
    drawPixmap(x, y, box, 0, 0, -1, -1, boxFlags(clip));
    return w;
}

// Captures the state through the public getters; the destructor writes it back through the
// setters, so every path out of the scope restores it.
PainterSaver::PainterSaver(Painter& saved)
    : painter(saved)
    , pen(saved.pen())
    , brush(saved.brush())
    , opacity(saved.opacity())
    , font(saved.font())
    , clip(saved.clip())
{
}

PainterSaver::~PainterSaver()
{
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setOpacity(opacity);
    painter.setFont(font);
    painter.setClip(clip);
}

void lightenSurface(int factor, Surface& surface, KeyColor keyColor)
{
    const Pixel key = toPixel(surface.colorKey());
    // Key pixels are skipped only with KeyColor::Keep on a surface that has a colour key;
    // otherwise every pixel is lightened.
    const bool keyed = keyColor == KeyColor::Keep && surface.hasColorKey();
    for (int y = 0; y < surface.height(); ++y) {
        Pixel* line = surface.scanLine(y);
        for (int x = 0; x < surface.width(); ++x) {
            if (keyed && line[x] == key)
                continue;
            // Each pixel is unpacked into components, lightened as a QColor and packed back in
            // place.
            const Rgb c = fromPixel(line[x]);
            const QColor lighter = QColor(redOf(c), greenOf(c), blueOf(c)).lighter(factor);
            line[x] = toPixel(toRgb(lighter));
        }
    }
}
