#pragma once

#include "toolkit/RangeControl.h"
#include "toolkit/Signal.h"
#include "toolkit/Widget.h"

// A vertical scroll bar: an arrow at each end, page areas above and below
// a slider that can be dragged. The value stays within minimum ..
// maximum - pageStep.
class ScrollBar : public Widget, public RangeControl {
public:
    ScrollBar(int x, int y, int width, int height, int minimum, int maximum, int lineStep, int pageStep, int value,
              Widget* parent = nullptr);

    Signal0 lineDown;
    Signal0 lineUp;
    Signal0 pageDown;
    Signal0 pageUp;
    Signal1 valueChanged; // while the slider is dragged

    // Stores a different value, kept in range, and repaints.
    void setValue(int value);
    // Sets the whole model at once, kept in range, and repaints.
    void setModel(int minimum, int maximum, int lineStep, int pageStep, int value);

    virtual int arrowHeight() const { return 7; }
    virtual QRect trackRect() const;
    virtual int sliderTop() const;
    int sliderLength() const;
    QRect sliderRect() const;
    bool isDragging() const { return dragging; }

protected:
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    void stylusMoveEvent(PointerEvent& event) override;
    void stylusUpEvent(PointerEvent& event) override;
    // As many lines as notches turned, as the arrows step them.
    void wheelEvent(PointerEvent& event) override;

private:
    enum class Arrow { None, Up, Down };

    int span() const;
    void clampValue();
    void step(int delta);
    void stepLineUp();
    void stepLineDown();

    Arrow pressedArrow { Arrow::None };
    bool dragging { false };
    int dragOffset { 0 }; // stylus y within the slider when the drag began
};
