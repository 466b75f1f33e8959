/*
 * Holds an integer range with line and page steps, and converts between values and positions along
 * a span, rounding to the nearest in 64-bit arithmetic.
 */
#include "toolkit/RangeControl.h"

#include <cstdint>

RangeControl::RangeControl(int minimum, int maximum, int lineStep, int pageStep, int value)
    : low(minimum)
    , high(maximum)
    , line(lineStep)
    , page(pageStep)
    , current(value)
{
}

void RangeControl::setRangeValues(int minimum, int maximum, int lineStep, int pageStep, int value)
{
    low = minimum;
    high = maximum;
    line = lineStep;
    page = pageStep;
    current = value;
}

int RangeControl::positionFromValue(int value, int span) const
{
    if (span <= 0 || value < low || high <= low)
        return 0;
    if (value > high)
        return span;
    const std::int64_t range = std::int64_t(high) - low;
    const std::int64_t offset = std::int64_t(value) - low;
    // Rounds offset * span / range to the nearest: over 0..10 with span 100, value 3 gives (600 +
    // 10) / 20 = 30. Values below the range, or an empty range, give 0.
    return int((2 * offset * span + range) / (2 * range));
}

int RangeControl::valueFromPosition(int position, int span) const
{
    if (span <= 0 || position <= 0)
        return low;
    if (position >= span)
        return high;
    const std::int64_t range = std::int64_t(high) - low;
    // The inverse mapping, also rounded: position 35 of 100 over 0..10 gives 0 + (700 + 100) / 200
    // = 4. Positions at or past either end give that end of the range.
    return int(low + (2 * std::int64_t(position) * range + span) / (2 * std::int64_t(span)));
}
