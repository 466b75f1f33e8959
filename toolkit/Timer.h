#pragma once

#include "toolkit/Signal.h"

enum class TimerMode { Repeating, SingleShot };

// A frame-driven timer: the application ticks it once per frame with the
// nominal frame rate, and it emits `timeout` `frequency` times per second on
// average, at most once per frame.
class Timer : public SlotHost {
public:
    Timer();
    ~Timer() override;

    Signal0 timeout;

    void start(int frequency, TimerMode mode = TimerMode::Repeating);
    void stop();
    void tick(float frameRate);

    int frequency() const { return ticksPerSecond; }
    bool isActive() const { return ticksPerSecond != 0; }
    bool isSingleShot() const { return singleShot; }

private:
    double increment { 0.0 };   // frequency / frame rate, set at each tick
    double accumulator { 0.0 }; // fraction of a tick gathered so far
    bool singleShot { false };
    int ticksPerSecond { 0 };   // 0: stopped
};
