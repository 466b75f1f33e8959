#pragma once

#include <chrono>

// The time source of the frame timer; tests replace it with a clock of their
// own so that pacing can be checked without waiting.
class FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~FrameClock() = default;
    virtual TimePoint now() const = 0;
    virtual void sleepUntil(TimePoint when) = 0;

    // The steady clock and a real sleep.
    static FrameClock& steady();
};

enum class FrameWait {
    OnTime,  // waited for the start of the next slot
    Overrun, // the frame took longer than its slot; the next one starts now
};

// Paces a loop at a fixed number of frames per second. Slots are laid end to
// end from the start, so sleeping late on one frame is made up on the next
// and the mean interval stays on the rate; after an overrun the schedule
// starts afresh rather than rushing to catch up.
class FrameTimer {
public:
    explicit FrameTimer(FrameClock& clock = FrameClock::steady()) : clock(&clock) { }

    // Without pacing every wait returns at once (headless runs that only
    // want the frames, not the timing); the rate is still measured.
    void start(int framesPerSecond, bool paced = true);
    FrameWait waitForNextFrame();

    // Frames per second over the last full second; the nominal rate until a
    // second has passed.
    float actualFrameRate() const { return measuredRate; }

private:
    void measure(FrameClock::TimePoint now);

    FrameClock* clock;
    std::chrono::nanoseconds period { std::chrono::milliseconds(20) };
    bool paced { true };
    FrameClock::TimePoint slotStart {};
    FrameClock::TimePoint windowStart {};
    int framesInWindow { 0 };
    float measuredRate { 50.0f };
};
