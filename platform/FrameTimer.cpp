/*
 * Paces a loop on a clock: start sets the period and resets the schedule, and each
 * waitForNextFrame sleeps to the end of the current slot and moves it on by exactly one period, or
 * restarts it at the current time when unpaced or late; every call also counts a frame toward the
 * once-a-second rate.
 */
#include "platform/FrameTimer.h"

#include <thread>

namespace {

class SteadyClock final : public FrameClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
};

} // namespace

FrameClock& FrameClock::steady()
{
    static SteadyClock clock;
    return clock;
}

void FrameTimer::start(int framesPerSecond, bool pacedFrames)
{
    // Example: 50 gives 20,000,000 ns; 0 or a negative rate is taken as 1.
    period = std::chrono::nanoseconds(1'000'000'000LL / (framesPerSecond > 0 ? framesPerSecond : 1));
    paced = pacedFrames;
    slotStart = windowStart = clock->now();
    framesInWindow = 0;
    measuredRate = float(framesPerSecond);
}

FrameWait FrameTimer::waitForNextFrame()
{
    const FrameClock::TimePoint slotEnd = slotStart + period;
    FrameClock::TimePoint now = clock->now();
    FrameWait result = FrameWait::OnTime;
    if (!paced) {
        slotStart = now;
    } else if (now > slotEnd) {
        slotStart = now;
        result = FrameWait::Overrun;
    } else {
        clock->sleepUntil(slotEnd);
        slotStart = slotEnd;
        now = clock->now();
    }
    measure(now);
    return result;
}

void FrameTimer::measure(FrameClock::TimePoint now)
{
    ++framesInWindow;
    const auto elapsed = now - windowStart;
    if (elapsed >= std::chrono::seconds(1)) {
        measuredRate = float(double(framesInWindow) / std::chrono::duration<double>(elapsed).count());
        windowStart = now;
        framesInWindow = 0;
    }
}
