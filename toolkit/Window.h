#pragma once

#include "toolkit/Widget.h"

#include <QString>

enum class TitleBar { None, Shown };

// A top-level widget (layer 3) with a title bar by which it can be dragged.
class Window : public Widget {
public:
    Window(const QString& title, int x, int y, int width, int height, TitleBar titleBar, Widget* parent = nullptr);
    Window(int x, int y, int width, int height, Widget* parent = nullptr); // no title bar

    virtual void setTitle(const QString& text);
    virtual void setTitleBar(TitleBar titleBar);
    // In the window's own coordinates; the title bar is as tall as `font`'s
    // text plus titleExtraHeight, and empty without a title bar.
    virtual QRect titleBarRect() const;
    virtual QRect clientRect() const;

    void setTitleOpacity(int opacity) { titleOpacity = opacity; }
    void setTitleExtraHeight(int pixels) { titleExtraHeight = pixels; }
    QString title() const { return caption; }
    bool hasTitleBar() const { return titleBarShown; }
    bool isDragging() const { return dragging; }

protected:
    void paintEvent(Painter& painter) override;
    virtual void paintTitleBar(Painter& painter);
    virtual void paintClient(Painter& painter);
    void stylusDownEvent(PointerEvent& event) override;
    void stylusMoveEvent(PointerEvent& event) override;
    void stylusUpEvent(PointerEvent& event) override;

private:
    int titleBarHeight() const;

    QString caption;
    bool titleBarShown;
    bool dragging { false };
    int titleInset { 4 };       // horizontal text inset in the title bar
    int titleExtraHeight { 0 };
    int pressX { 0 };           // stylus position within the window when a drag began
    int pressY { 0 };
    int titleOpacity { -1 };
};
