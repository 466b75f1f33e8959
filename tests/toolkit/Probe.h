/*
 * Widget that records each stylus, key, paint, polish, resize and move event it receives, so tests
 * can check what the toolkit delivers to a widget, where, and how often. Stylus events are stored
 * in widget-local coordinates, key events by key index, and the others as counts.
 */
#pragma once

#include "toolkit/Painter.h"
#include "toolkit/Widget.h"

#include <QPoint>

#include <vector>

// A widget that records what reaches it.
class Probe : public Widget {
public:
    using Widget::Widget;

    void paintEvent(Painter& painter) override
    {
        ++paints;
        // Overwritten on each paint, so it tells only whether the latest paint was one the widget
        // asked for itself.
        lastPaintSelfRequested = painter.selfRequested();
    }
    void stylusDownEvent(PointerEvent& event) override { downs.push_back({ event.localX, event.localY }); }
    void stylusMoveEvent(PointerEvent& event) override { moves.push_back({ event.localX, event.localY }); }
    void stylusUpEvent(PointerEvent& event) override { ups.push_back({ event.localX, event.localY }); }
    void keyPressEvent(KeyEvent& event) override { presses.push_back(event.keyIndex); }
    void keyReleaseEvent(KeyEvent& event) override { releases.push_back(event.keyIndex); }
    void polish() override { ++polishes; }
    void resizeEvent() override { ++resizes; }
    void moveEvent() override { ++moved; }

    int paints { 0 };
    bool lastPaintSelfRequested { false };
    int polishes { 0 };
    int resizes { 0 };
    int moved { 0 };
    std::vector<QPoint> downs, moves, ups;
    std::vector<int> presses, releases;
};
