/*
 * Turns arrow presses, page-area presses, slider drags, wheel notches and programmatic changes
 * into a value kept in range, then repaints. Each path stores the raw value first and then runs
 * clampValue, so the stored value is clamped before anything reads it. The slider's place and
 * length come from RangeControl's value-to-pixel mapping over the span between the two arrows.
 * lineUp, lineDown, pageUp and pageDown are emitted before their step is applied; valueChanged is
 * emitted only from drag moves.
 */
#include "toolkit/ScrollBar.h"

#include "toolkit/Application.h"
#include "toolkit/Painter.h"

#include <algorithm>

ScrollBar::ScrollBar(int x, int y, int width, int height, int minimum, int maximum, int lineStep, int pageStep,
                     int value, Widget* parent)
    : Widget(x, y, width, height, parent)
    , RangeControl(minimum, maximum, lineStep, pageStep, value)
{
    setBorderWidth(1);
    clampValue();
}

// The upper bound is applied first and the lower bound second, so the minimum wins when the range
// is shorter than a page. For example, with range 0..100 and page 20, a value of 95 becomes 80;
// with maximum 10 and page 20, the value first becomes -10 and then 0.
void ScrollBar::clampValue()
{
    int v = value();
    if (v + pageStep() > maximum())
        v = maximum() - pageStep();
    if (v < minimum())
        v = minimum();
    storeValue(v);
}

void ScrollBar::setValue(int v)
{
    // An unchanged request neither clamps nor repaints.
    if (v == value())
        return;
    storeValue(v);
    clampValue();
    update();
}

void ScrollBar::setModel(int minimum, int maximum, int lineStep, int pageStep, int value)
{
    setRangeValues(minimum, maximum, lineStep, pageStep, value);
    clampValue();
    update();
}

int ScrollBar::span() const
{
    // This is the track length between the arrows. For example, height 100, border 1 and arrows 7
    // give 100 - 2 - 14 = 84 pixels.
    return height() - 2 * borderWidth() - 2 * arrowHeight();
}

QRect ScrollBar::trackRect() const
{
    const int b = borderWidth();
    return QRect(QPoint(b, b + arrowHeight()), QPoint(width() - 1 - b, height() - 1 - b - arrowHeight()));
}

int ScrollBar::sliderTop() const
{
    return borderWidth() + arrowHeight() + positionFromValue(value(), span());
}

int ScrollBar::sliderLength() const
{
    // The page step goes through the same mapping as a value does, so the slider's length shows
    // the page's share of the range.
    return positionFromValue(pageStep(), span());
}

QRect ScrollBar::sliderRect() const
{
    const int b = borderWidth();
    // The slider is one pixel narrower than the track on each side, and the intersection keeps it
    // from painting over the arrows.
    return QRect(QPoint(b + 1, sliderTop()), QPoint(width() - 2 - b, sliderTop() + sliderLength() - 1))
        .intersected(trackRect());
}

void ScrollBar::step(int delta)
{
    storeValue(value() + delta);
    clampValue();
    update();
}

void ScrollBar::stepLineUp()
{
    lineUp.emit();
    step(-lineStep());
}

void ScrollBar::stepLineDown()
{
    lineDown.emit();
    step(lineStep());
}

void ScrollBar::wheelEvent(PointerEvent& event)
{
    // Positive notches step up and negative ones step down, one line per notch, and each notch
    // emits its own signal.
    for (int k = 0; k < event.wheelSteps; ++k)
        stepLineUp();
    for (int k = 0; k > event.wheelSteps; --k)
        stepLineDown();
}

void ScrollBar::stylusDownEvent(PointerEvent& event)
{
    // A press on the border is ignored.
    if (!contentRect().contains(event.localX, event.localY))
        return;
    const int y = event.localY;
    const int b = borderWidth();
    if (y < b + arrowHeight()) {
        pressedArrow = Arrow::Up;
        stepLineUp();
    } else if (y > height() - b - arrowHeight()) {
        pressedArrow = Arrow::Down;
        stepLineDown();
    } else if (y >= sliderTop() && y < sliderTop() + sliderLength()) {
        dragging = true;
        Application::instance()->grab(this);
        // Keeps the pressed point of the slider under the stylus while dragging, because
        // stylusMoveEvent subtracts this offset again.
        dragOffset = y - sliderTop();
        update();
    } else if (y < sliderTop()) {
        pageUp.emit();
        step(-pageStep());
    } else {
        pageDown.emit();
        step(pageStep());
    }
}

void ScrollBar::stylusMoveEvent(PointerEvent& event)
{
    if (!dragging)
        return;
    // Converts the stylus y into the slider's would-be top within the track. For example, with
    // border 1, arrows 7, dragOffset 3 and localY 40, the position is 29. valueChanged is emitted
    // even when the clamped value is unchanged.
    storeValue(valueFromPosition(event.localY - arrowHeight() - borderWidth() - dragOffset, span()));
    clampValue();
    valueChanged.emit(value());
    update();
}

void ScrollBar::stylusUpEvent(PointerEvent&)
{
    // A release ends either the drag or the arrow highlight; a release after a page press changes
    // nothing.
    if (dragging) {
        Application::instance()->releaseGrab(this);
        dragging = false;
        update();
    } else if (pressedArrow != Arrow::None) {
        pressedArrow = Arrow::None;
        update();
    }
}

void ScrollBar::paintEvent(Painter& painter)
{
    const int b = borderWidth();
    const int arrowX = (width() - 1 - 7) / 2;
    const QColor idle = color(ColorRole::Foreground);
    const QColor lit = color(ColorRole::HighlightedText);
    // The pressed arrow and the slider being dragged are drawn in the highlight colour, and
    // everything else in the foreground colour.
    painter.setPen(pressedArrow == Arrow::Up ? lit : idle);
    painter.drawUpArrow(arrowX, b + 1);
    painter.setPen(pressedArrow == Arrow::Down ? lit : idle);
    painter.drawDownArrow(arrowX, height() - 6 - b);
    const QRect slider = sliderRect();
    painter.setBrush(dragging ? lit : idle);
    painter.fillRect(slider.x(), slider.y(), slider.width(), slider.height());
}
