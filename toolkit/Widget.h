#pragma once

#include "toolkit/Event.h"
#include "toolkit/Palette.h"
#include "toolkit/SlotHost.h"

#include <QRect>

#include <cstdint>
#include <vector>

class BitmapFont;
class Painter;
class Surface;

enum class BackgroundMode {
    Fill,   // fill with the Background colour
    Pixmap, // tile the background pixmap; Fill when there is none
    None,   // paint nothing: the widget covers its own area
};

// Whether a font is set on a widget alone or passed on to its children (for
// the application's default fonts: to every widget there is).
enum class FontScope { Own, Propagated };

// Why a widget is repainted: it asked for it, or something above or below
// it forced it (a layer beneath was painted over, the screen was restored).
enum class Repaint { Requested, Forced };

// Whether a widget deletes a picture it is given (Owned) or only shows it
// (Borrowed: the giver keeps it alive, as the theme does its pictures).
enum class Ownership { Borrowed, Owned };

// The frame drawn around a widget with a border; Light/Dark edges, Sunken
// swaps them, the flat styles use Dark all round (FlatInset pulls the strips
// in from the corners).
enum class FrameStyle { Sunken, Raised, Flat, FlatInset };

// The base of everything on screen: a rectangle with a parent, children in
// paint order, six palette colours, two fonts, a border, a background and a
// dirty flag. Only dirty widgets are repainted.
//
// Ownership: a widget does not own its children; whoever creates a child
// destroys it. A widget's destructor detaches the children it still has, so
// a child that outlives its parent never reaches the dead parent: it stays
// alive, parentless and off screen (it is no top-level widget), until its
// creator destroys it.
class Widget : public SlotHost {
public:
    Widget(int x, int y, int width, int height, Widget* parent = nullptr);
    ~Widget() override;

    virtual void show();
    virtual void hide();
    virtual void setGeometry(int x, int y, int width, int height);
    virtual void move(int x, int y);
    virtual void resize(int width, int height);
    virtual void setFont(const BitmapFont* font, FontScope scope = FontScope::Own);
    virtual void setHighlightFont(const BitmapFont* font, FontScope scope = FontScope::Own);
    // Stacking layer of a top-level widget; raises it to the top of the list.
    virtual void setLayer(int layer);
    virtual void setOpacity(int opacity); // -1 opaque, 0..255 translucent

    // Asks for a repaint in the next paint pass. The reason tells the paint
    // handlers whether the widget itself asked or something above or below
    // forced it.
    void update(Repaint reason = Repaint::Requested);
    // Paints this widget if dirty, then its visible children.
    void paint();
    void dispatchKey(KeyEvent& event);
    // A typed character to this widget.
    void dispatchText(TextEvent& event);
    // Whether a press of this key, held, is pressed again by the application
    // (KeyRepeat): keys that move a cursor, a highlight or a selection.
    virtual bool repeatsKey(const KeyEvent& event) const;
    // Descends to the child under the point (unless this widget holds the
    // capture and keeps its children's events) and delivers there.
    void dispatchStylus(PointerEvent& event);
    // polish(), then geometry recomputed, then the same for every child.
    void relayout();
    void markDirty(); // this widget and all its descendants

    void setColor(ColorRole role, const QColor& color);
    QColor color(ColorRole role) const { return roleColor(colors, role); }
    void setBorderWidth(int width);
    void setFrameStyle(FrameStyle style);
    void setBackgroundMode(BackgroundMode mode);
    void setBackgroundPixmap(Surface* pixmap, Ownership ownership);
    void setEnabled(bool on);
    void setAcceptsFocus(bool on);
    void setChildrenGetEventsWhileModal(bool on);
    void setFontWithChildren(const BitmapFont* font);
    void setHighlightFontWithChildren(const BitmapFont* font);

    QRect geometry() const { return area; }
    int x() const { return area.left(); }
    int y() const { return area.top(); }
    int width() const { return area.width(); }
    int height() const { return area.height(); }
    int absoluteX() const { return screenX; }
    int absoluteY() const { return screenY; }
    QRect clipRect() const { return clipArea; }
    QRect mapRect() const { return QRect(screenX, screenY, area.width(), area.height()); }
    // The inside of the border, in the widget's own coordinates.
    QRect contentRect() const;
    int fontHeight() const; // text height of `font`, 7 without one

    const BitmapFont* font() const { return normalFont; }
    const BitmapFont* highlightFont() const { return strongFont; }
    const Surface* backgroundPixmap() const { return pixmap; }
    int opacity() const { return opacityLevel; }
    bool isTranslucent() const { return opacityLevel != -1; }
    int layer() const { return stackLayer; }
    int borderWidth() const { return border; }
    FrameStyle frameStyle() const { return frameLook; }
    BackgroundMode backgroundMode() const { return backgroundLook; }
    bool isVisible() const { return visible; }
    bool isEnabled() const { return enabled; }
    bool isDirty() const { return dirty; }
    bool isSelfRequested() const { return selfRequested; }
    bool acceptsFocus() const { return focusable; }
    Widget* parentWidget() const { return parent; }
    // The top-level widget this one is part of (itself without a parent).
    const Widget* topLevelWidget() const;
    const std::vector<Widget*>& children() const { return childList; }
    // Widgets are numbered in the order they were made.
    std::uint64_t creationNumber() const { return serial; }

    // The same change on every widget of a group.
    static void showAll(const std::vector<Widget*>& widgets);
    static void hideAll(const std::vector<Widget*>& widgets);
    static void setBorderWidthAll(const std::vector<Widget*>& widgets, int width);
    static void setBackgroundModeAll(const std::vector<Widget*>& widgets, BackgroundMode mode);
    static void setFontAll(const std::vector<Widget*>& widgets, const BitmapFont* font);
    static void setHighlightFontAll(const std::vector<Widget*>& widgets, const BitmapFont* font);

protected:
    virtual void paintEvent(Painter& painter);
    virtual void stylusDownEvent(PointerEvent& event);
    virtual void stylusMoveEvent(PointerEvent& event);
    virtual void stylusUpEvent(PointerEvent& event);
    virtual void stylusDoubleTapEvent(PointerEvent& event);
    // The mouse wheel over the widget; event.wheelSteps is positive up.
    virtual void wheelEvent(PointerEvent& event);
    // The right mouse button went down or up over the widget. By default it
    // goes on to the parent: a widget that has a use for it takes it.
    virtual void secondaryStylusEvent(PointerEvent& event);
    // A character typed while the keyboard types; by default nothing.
    virtual void textInputEvent(TextEvent& event);
    virtual void keyPressEvent(KeyEvent& event);
    virtual void keyReleaseEvent(KeyEvent& event);
    virtual void resizeEvent();
    virtual void moveEvent();
    // Runs once the display exists and on every relayout: sizes that depend
    // on fonts are computed here.
    virtual void polish();
    virtual void fontChange();

    void setDirty() { dirty = true; }

private:
    void repaintAfterVisibilityChange();
    void repaintAfterGeometryChange();
    void computeClipRect();
    void shiftDescendants(int dx, int dy);
    void paintBackground(Painter& painter);
    void paintFrame(Painter& painter);

    Surface* pixmap { nullptr };
    const BitmapFont* normalFont { nullptr };
    const BitmapFont* strongFont { nullptr }; // selected item, pressed button, title bar
    bool ownsBackgroundPixmap { false };
    BackgroundMode backgroundLook { BackgroundMode::Fill };
    Palette colors;
    int screenX { 0 };
    int screenY { 0 };
    QRect area;     // in the parent's coordinates (screen for a top-level widget)
    QRect clipArea; // screen rectangle this widget may draw on
    bool visible { true };
    bool focusable { false };
    int opacityLevel { -1 };
    bool dirty { false };
    int border { 0 };
    std::vector<Widget*> childList; // paint order, not owned
    Widget* parent { nullptr };
    FrameStyle frameLook { FrameStyle::Raised };
    int stackLayer { 0 };
    bool childrenGetEventsWhileModal { false };
    bool enabled { true };
    bool selfRequested { false };
    std::uint64_t serial;
};
