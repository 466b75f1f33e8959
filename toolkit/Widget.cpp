/*
 * A node of the widget tree. area is in parent coordinates, while screenX/screenY and clipArea are
 * cached screen values that each move or resize recomputes down the tree. A new widget inherits
 * visibility, colours and fonts from its parent or from the application. update marks widgets
 * dirty; paint redraws the dirty ones, recurses into the visible children and clears the flags.
 * Stylus events descend to the topmost enabled, visible child under the point, stopping at the
 * modal widget.
 */
#include "toolkit/Widget.h"

#include "platform/BitmapFont.h"
#include "platform/Surface.h"
#include "toolkit/Application.h"
#include "toolkit/Painter.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace {

// Counts every widget constructed; each widget keeps its own number as serial.
std::uint64_t widgetsMade = 0;

} // namespace

Widget::Widget(int x, int y, int width, int height, Widget* parentWidget)
    : area(x, y, width, height)
    , parent(parentWidget)
    , serial(widgetsMade++)
{
    Application* app = Application::instance();
    if (parent) {
        parent->childList.push_back(this);
        // A child of a hidden parent starts hidden.
        visible = parent->visible;
        screenX = parent->screenX + x;
        screenY = parent->screenY + y;
        colors = parent->colors;
    } else {
        screenX = x;
        screenY = y;
        app->addTopLevel(this);
        colors = app->palette();
    }
    const BitmapFont* inheritedFont = parent ? parent->normalFont : app->defaultFont();
    const BitmapFont* inheritedHighlight = parent ? parent->strongFont : app->defaultHighlightFont();
    Widget::setHighlightFont(inheritedHighlight);
    Widget::setFont(inheritedFont);
    computeClipRect();
    dirty = true;
}

Widget::~Widget()
{
    if (ownsBackgroundPixmap)
        delete pixmap;
    // Children are orphaned, not deleted.
    for (Widget* child : childList)
        child->parent = nullptr;
    if (parent)
        std::erase(parent->childList, this);
    // Drops every application reference to this widget: top-level list, modal stack, key target
    // and focus.
    if (Application* app = Application::instance()) {
        if (!parent)
            app->removeTopLevel(this);
        app->removeFromModalStack(this);
        app->forgetKeyTarget(this);
        if (app->focusWidget() == this)
            app->setFocusWidget(nullptr);
    }
}

void Widget::show()
{
    visible = true;
    dirty = true;
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->show();
    repaintAfterVisibilityChange();
}

void Widget::hide()
{
    Application* app = Application::instance();
    // A hidden widget keeps neither the grab nor the focus.
    app->releaseGrab(this);
    if (app->focusWidget() == this)
        app->setFocusWidget(nullptr);
    visible = false;
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->hide();
    repaintAfterVisibilityChange();
}

void Widget::repaintAfterVisibilityChange()
{
    if (parent)
        parent->update();
    else
        Application::instance()->invalidate(clipArea);
}

void Widget::repaintAfterGeometryChange()
{
    // A top-level's previous area is not kept, so the whole screen is invalidated.
    if (parent)
        parent->update();
    else
        Application::instance()->invalidate(Application::instance()->screenRect());
}

void Widget::setGeometry(int x, int y, int width, int height)
{
    Widget::move(x, y);
    Widget::resize(width, height);
}

void Widget::move(int x, int y)
{
    // Descendants are shifted by this same delta; their parent-relative areas stay as they are.
    const int dx = x - area.left();
    const int dy = y - area.top();
    area.translate(dx, dy);
    screenX = (parent ? parent->screenX : 0) + area.left();
    screenY = (parent ? parent->screenY : 0) + area.top();
    repaintAfterGeometryChange();
    computeClipRect();
    dirty = true;
    // moveEvent runs after this widget's clip is recomputed but before its descendants have moved.
    moveEvent();
    shiftDescendants(dx, dy);
}

void Widget::shiftDescendants(int dx, int dy)
{
    for (std::size_t k = 0; k < childList.size(); ++k) {
        Widget* child = childList[k];
        child->screenX += dx;
        child->screenY += dy;
        // A child's clip is recomputed before its own children, because theirs are cut to it.
        child->computeClipRect();
        child->shiftDescendants(dx, dy);
    }
}

void Widget::resize(int width, int height)
{
    // QRect edges are inclusive: left 10 with width 5 gives right 14.
    area.setRight(area.left() + width - 1);
    area.setBottom(area.top() + height - 1);
    computeClipRect();
    dirty = true;
    repaintAfterGeometryChange();
    resizeEvent();
    for (std::size_t k = 0; k < childList.size(); ++k) {
        Widget* child = childList[k];
        // Children keep their size but get clips recomputed against the new clip, and a
        // resizeEvent.
        child->Widget::resize(child->width(), child->height());
    }
}

void Widget::computeClipRect()
{
    const QRect outer = parent ? parent->clipArea : Application::instance()->screenRect();
    clipArea = outer.intersected(mapRect());
}

void Widget::setFont(const BitmapFont* font, FontScope scope)
{
    normalFont = font;
    // Propagated scope recurses through the whole subtree.
    if (scope == FontScope::Propagated) {
        for (std::size_t k = 0; k < childList.size(); ++k)
            childList[k]->setFont(font);
    }
    // Before the display is ready, only the pointer is stored.
    if (Application::instance()->displayReady()) {
        fontChange();
        update();
    }
}

void Widget::setHighlightFont(const BitmapFont* font, FontScope scope)
{
    strongFont = font;
    if (scope == FontScope::Propagated) {
        for (std::size_t k = 0; k < childList.size(); ++k)
            childList[k]->setHighlightFont(font);
    }
    if (Application::instance()->displayReady()) {
        fontChange();
        update();
    }
}

void Widget::setFontWithChildren(const BitmapFont* font)
{
    setFont(font);
    // Applies setFont again to each direct child with the default scope.
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->setFont(font);
}

void Widget::setHighlightFontWithChildren(const BitmapFont* font)
{
    setHighlightFont(font);
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->setHighlightFont(font);
}

void Widget::setLayer(int layer)
{
    stackLayer = layer;
    // Only top-levels are restacked.
    if (!parent)
        Application::instance()->raise(this);
}

void Widget::setOpacity(int opacity)
{
    opacityLevel = opacity;
}

void Widget::update(Repaint reason)
{
    selfRequested = reason == Repaint::Requested;
    Application* app = Application::instance();
    // The opaque case repaints just this subtree; a lower layer also forces the layers above it to
    // repaint.
    if (opacityLevel == -1) {
        if (!dirty)
            markDirty();
        // Painting a lower layer overwrites the back buffer beneath the
        // upper ones, so they must be painted again.
        if (stackLayer < 1)
            app->repaintUpperLayers();
    } else if (parent) {
        // What lies beneath a translucent widget is drawn first.
        parent->update();
    } else {
        // A translucent top-level has its screen area invalidated.
        app->invalidate(mapRect());
    }
}

void Widget::markDirty()
{
    dirty = true;
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->markDirty();
}

void Widget::paint()
{
    if (dirty) {
        Painter painter(*this);
        paintBackground(painter);
        paintEvent(painter);
        if (border > 0)
            paintFrame(painter);
    }
    // Children are visited even when this widget is clean, so a dirty child repaints alone; hidden
    // children are skipped.
    for (std::size_t k = 0; k < childList.size(); ++k) {
        if (childList[k]->visible)
            childList[k]->paint();
    }
    selfRequested = false;
    dirty = false;
}

void Widget::paintBackground(Painter& painter)
{
    switch (backgroundLook) {
    case BackgroundMode::Pixmap:
        if (pixmap) {
            painter.drawTiledPixmap(0, 0, width(), height(), *pixmap, 0, 0);
            break;
        }
        // Pixmap mode without a pixmap is painted like Fill.
        [[fallthrough]];
    case BackgroundMode::Fill:
        painter.fillRect(0, 0, width(), height());
        break;
    case BackgroundMode::None:
        break;
    }
}

void Widget::paintFrame(Painter& painter)
{
    QColor first = color(ColorRole::Light);
    QColor second = color(ColorRole::Dark);
    // Raised shows light top-left and dark bottom-right; Sunken swaps them; the flat styles use
    // the dark colour on all sides.
    if (frameLook == FrameStyle::Sunken)
        std::swap(first, second);
    else if (frameLook == FrameStyle::Flat || frameLook == FrameStyle::FlatInset)
        first = second;
    const int b = border;
    // FlatInset shortens each edge at both ends: 1 pixel for borders under 4, otherwise half the
    // border, so a border of 6 gives 3.
    const int inset = frameLook != FrameStyle::FlatInset ? 0 : b < 4 ? 1 : b / 2;
    const int w = width();
    const int h = height();
    painter.setBrush(first);
    painter.fillRect(inset, 0, w - 2 * inset, b);
    painter.fillRect(0, inset, b, h - 2 * inset);
    // Right and bottom last: the top-right and bottom-left corners take them.
    painter.setBrush(second);
    painter.fillRect(w - b, inset, b, h - 2 * inset);
    painter.fillRect(inset, h - b, w - 2 * inset, b);
}

void Widget::dispatchKey(KeyEvent& event)
{
    // Disabled widgets drop key and text input.
    if (!enabled)
        return;
    if (event.pressed)
        keyPressEvent(event);
    else
        keyReleaseEvent(event);
}

void Widget::dispatchText(TextEvent& event)
{
    if (enabled)
        textInputEvent(event);
}

void Widget::dispatchStylus(PointerEvent& event)
{
    Application* app = Application::instance();
    Widget* target = this;
    // Descends while the target is not the modal top, or while it lets its children get events;
    // reverse order picks the child listed last among the overlapping ones.
    while (app->modalTop() != target || target->childrenGetEventsWhileModal) {
        Widget* under = nullptr;
        for (auto it = target->childList.rbegin(); it != target->childList.rend(); ++it) {
            Widget* child = *it;
            if (child->visible && child->clipArea.contains(event.x, event.y) && child->enabled) {
                under = child;
                break;
            }
        }
        if (!under)
            break;
        target = under;
    }
    // Events carry screen coordinates; the local ones are relative to the chosen target.
    event.localX = event.x - target->screenX;
    event.localY = event.y - target->screenY;
    // Turning the wheel over a widget, or the right button, does not give
    // it the keys.
    const bool secondary = event.action == PointerAction::SecondaryDown || event.action == PointerAction::SecondaryUp;
    if (target->focusable && event.action != PointerAction::Wheel && !secondary)
        app->setFocusWidget(target);
    switch (event.action) {
    case PointerAction::Up:
        target->stylusUpEvent(event);
        break;
    case PointerAction::Down:
        target->stylusDownEvent(event);
        break;
    case PointerAction::Move:
        target->stylusMoveEvent(event);
        break;
    case PointerAction::DoubleTap:
        target->stylusDoubleTapEvent(event);
        break;
    case PointerAction::Wheel:
        target->wheelEvent(event);
        break;
    case PointerAction::SecondaryDown:
    case PointerAction::SecondaryUp:
        target->secondaryStylusEvent(event);
        break;
    }
}

void Widget::relayout()
{
    polish();
    // Re-applies its own geometry so that screen positions and clips are rebuilt after polish.
    Widget::move(area.left(), area.top());
    Widget::resize(area.width(), area.height());
    for (std::size_t k = 0; k < childList.size(); ++k)
        childList[k]->relayout();
}

void Widget::setColor(ColorRole role, const QColor& color)
{
    roleColor(colors, role) = color;
    update();
}

void Widget::setBorderWidth(int width)
{
    // Like the other plain setters, this neither repaints nor marks the widget dirty; the ...All
    // variants mark it dirty.
    border = width;
}

void Widget::setFrameStyle(FrameStyle style)
{
    frameLook = style;
}

void Widget::setBackgroundMode(BackgroundMode mode)
{
    backgroundLook = mode;
}

void Widget::setBackgroundPixmap(Surface* picture, Ownership ownership)
{
    // Passing the same pointer again keeps it alive while only the ownership changes.
    if (ownsBackgroundPixmap && picture != pixmap)
        delete pixmap;
    pixmap = picture;
    ownsBackgroundPixmap = ownership == Ownership::Owned;
}

void Widget::setEnabled(bool on)
{
    enabled = on;
}

void Widget::setAcceptsFocus(bool on)
{
    focusable = on;
}

void Widget::setChildrenGetEventsWhileModal(bool on)
{
    childrenGetEventsWhileModal = on;
}

QRect Widget::contentRect() const
{
    // The inner area inside the border, with inclusive corners: width 20 and border 1 give x from
    // 1 to 18.
    return QRect(QPoint(border, border), QPoint(width() - 1 - border, height() - 1 - border));
}

int Widget::fontHeight() const
{
    return textHeight(normalFont);
}

void Widget::showAll(const std::vector<Widget*>& widgets)
{
    for (Widget* widget : widgets)
        widget->show();
}

void Widget::hideAll(const std::vector<Widget*>& widgets)
{
    for (Widget* widget : widgets)
        widget->hide();
}

void Widget::setBorderWidthAll(const std::vector<Widget*>& widgets, int width)
{
    for (Widget* widget : widgets) {
        widget->border = width;
        widget->dirty = true;
    }
}

void Widget::setBackgroundModeAll(const std::vector<Widget*>& widgets, BackgroundMode mode)
{
    for (Widget* widget : widgets) {
        widget->backgroundLook = mode;
        widget->dirty = true;
    }
}

void Widget::setFontAll(const std::vector<Widget*>& widgets, const BitmapFont* font)
{
    for (Widget* widget : widgets)
        widget->setFont(font);
}

void Widget::setHighlightFontAll(const std::vector<Widget*>& widgets, const BitmapFont* font)
{
    for (Widget* widget : widgets)
        widget->setHighlightFont(font);
}

const Widget* Widget::topLevelWidget() const
{
    const Widget* widget = this;
    while (widget->parent)
        widget = widget->parent;
    return widget;
}

void Widget::paintEvent(Painter&) { }
void Widget::stylusDownEvent(PointerEvent&) { }
void Widget::stylusMoveEvent(PointerEvent&) { }
void Widget::stylusUpEvent(PointerEvent&) { }
void Widget::stylusDoubleTapEvent(PointerEvent&) { }
void Widget::wheelEvent(PointerEvent&) { }

void Widget::secondaryStylusEvent(PointerEvent& event)
{
    // Unhandled secondary presses bubble up, each parent getting coordinates relative to itself; a
    // top-level drops them.
    if (!parent)
        return;
    event.localX = event.x - parent->screenX;
    event.localY = event.y - parent->screenY;
    parent->secondaryStylusEvent(event);
}

void Widget::textInputEvent(TextEvent&) { }
void Widget::keyPressEvent(KeyEvent&) { }
void Widget::keyReleaseEvent(KeyEvent&) { }
bool Widget::repeatsKey(const KeyEvent&) const { return false; }
void Widget::resizeEvent() { }
void Widget::moveEvent() { }
void Widget::polish() { }
void Widget::fontChange() { }
