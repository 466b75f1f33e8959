#pragma once

// The value model of a scroll bar: a range, a line and a page step and a
// value, with the proportional mapping between values and pixel positions
// along a track. Keeping the value in range is the owner's business.
class RangeControl {
public:
    RangeControl(int minimum, int maximum, int lineStep, int pageStep, int value);

    int minimum() const { return low; }
    int maximum() const { return high; }
    int lineStep() const { return line; }
    int pageStep() const { return page; }
    int value() const { return current; }

    // Position of a value on a track `span` pixels long, rounded to the
    // nearest pixel; 0 below the range, span above it.
    int positionFromValue(int value, int span) const;
    // The value at a position on the track, rounded to the nearest value.
    int valueFromPosition(int position, int span) const;

protected:
    void setRangeValues(int minimum, int maximum, int lineStep, int pageStep, int value);
    void storeValue(int value) { current = value; }

private:
    int low;
    int high;
    int line;
    int page;
    int current;
};
