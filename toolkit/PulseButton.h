/*
 * Declares an image button whose picture pulses, driven by its own timer.
 */
#pragma once

#include "toolkit/Button.h"
#include "toolkit/Timer.h"

// An image button whose picture glows up and down without end.
class PulseButton : public Button {
public:
    PulseButton(int id, const Surface* image, Ownership ownership, int x, int y, int width, int height,
                Widget* parent = nullptr, ButtonStyles style = ButtonStyle::Plain);

    int pulseValue() const { return pulse; } // 0 .. 255

protected:
    void drawContents(const QRect& rect, Painter& painter) override;

private:
    void pulseStep();

    int pulse { 0 };
    // Direction of the next step; it flips at 255 and again at 0.
    bool rising { true };
    Timer pulseTimer;
    // Interval passed to pulseTimer.start in the constructor.
    int pulseFrequency { 30 };
};
