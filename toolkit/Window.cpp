/*
 * A top-level window: a widget on layer 3 with a one-pixel border, an optional title bar filled in
 * the Highlight colour with the title text, and a client area below it. A stylus press raises the
 * window. A press inside the title bar also grabs the stylus and starts a drag; each move then
 * places the window so the pressed point stays under the stylus, and the stylus going up releases
 * the grab.
 */
#include "toolkit/Window.h"

#include "toolkit/Application.h"
#include "toolkit/Painter.h"

Window::Window(const QString& title, int x, int y, int width, int height, TitleBar titleBar, Widget* parent)
    : Widget(x, y, width, height, parent)
    , caption(title)
    , titleBarShown(titleBar == TitleBar::Shown)
{
    setLayer(3);
    setBorderWidth(1);
    // Nothing behind the window is painted, because paintTitleBar and paintClient together fill
    // everything inside the border.
    setBackgroundMode(BackgroundMode::None);
}

Window::Window(int x, int y, int width, int height, Widget* parent)
    : Window(QString(), x, y, width, height, TitleBar::None, parent)
{
}

void Window::setTitle(const QString& text)
{
    caption = text;
    update();
}

void Window::setTitleBar(TitleBar titleBar)
{
    titleBarShown = titleBar == TitleBar::Shown;
    update();
}

int Window::titleBarHeight() const
{
    // Without a font, fontHeight() is 7, so with titleExtraHeight at 0 the bar is 7 pixels tall.
    return titleBarShown ? fontHeight() + titleExtraHeight : 0;
}

QRect Window::titleBarRect() const
{
    const int b = borderWidth();
    return QRect(b, b, width() - 2 * b, titleBarHeight());
}

QRect Window::clientRect() const
{
    const int b = borderWidth();
    // Both corners are inclusive: a 100 by 100 window with border 1 and a 7-pixel bar gives (1,8)
    // to (98,98).
    return QRect(QPoint(b, b + titleBarHeight()), QPoint(width() - 1 - b, height() - 1 - b));
}

void Window::paintEvent(Painter& painter)
{
    if (titleBarShown)
        paintTitleBar(painter);
    paintClient(painter);
}

void Window::paintTitleBar(Painter& painter)
{
    const PainterSaver saved(painter);
    painter.setOpacity(titleOpacity);
    const QRect bar = titleBarRect();
    painter.setBrush(color(ColorRole::Highlight));
    painter.fillRect(bar.x(), bar.y(), bar.width(), bar.height());
    painter.setFont(highlightFont());
    if (!highlightFont())
        painter.setPen(color(ColorRole::Background));
    painter.drawTextInBox(bar.left() + titleInset, bar.top(), bar.right() - titleInset, bar.bottom(), caption,
                          TextAlign::Left, TextClip::KeyedBox);
}

void Window::paintClient(Painter& painter)
{
    const int b = borderWidth();
    const int top = titleBarHeight();
    painter.fillRect(b, b + top, width() - 2 * b, height() - 2 * b - top);
}

void Window::stylusDownEvent(PointerEvent& event)
{
    Application* app = Application::instance();
    app->raise(this);
    if (titleBarShown && titleBarRect().contains(event.localX, event.localY)) {
        dragging = true;
        app->grab(this);
        pressX = event.localX;
        pressY = event.localY;
    }
}

void Window::stylusMoveEvent(PointerEvent& event)
{
    // Subtracting the press offset keeps the pressed point of the title bar under the stylus:
    // pressed at (10,3) with the stylus at (200,150), the window goes to (190,147).
    if (dragging)
        move(event.x - pressX, event.y - pressY);
}

void Window::stylusUpEvent(PointerEvent&)
{
    if (!dragging)
        return;
    Application::instance()->releaseGrab(this);
    dragging = false;
}
