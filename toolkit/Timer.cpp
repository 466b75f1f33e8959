/*
 * Timers register with the application on construction and unregister on destruction. Each tick
 * adds frequency / frameRate to an accumulator and fires once it reaches 1: for example, 8 per
 * second at 60 fps fires about every 7.5 frames.
 */
#include "toolkit/Timer.h"

#include "toolkit/Application.h"

Timer::Timer()
{
    if (Application* app = Application::instance())
        app->addTimer(this);
}

Timer::~Timer()
{
    if (Application* app = Application::instance())
        app->removeTimer(this);
}

void Timer::start(int frequency, TimerMode mode)
{
    ticksPerSecond = frequency;
    singleShot = mode == TimerMode::SingleShot;
    increment = 0.0;
    accumulator = 0.0;
}

void Timer::stop()
{
    ticksPerSecond = 0;
    increment = 0.0;
    accumulator = 0.0;
}

void Timer::tick(float frameRate)
{
    if (frameRate == 0.0f)
        return;
    increment = double(ticksPerSecond) / double(frameRate);
    if (increment <= 0.0)
        return;
    accumulator += increment;
    if (accumulator < 1.0)
        return;
    // Stopped before the emit, so a slot can restart it.
    if (singleShot) {
        ticksPerSecond = 0;
        increment = 0.0;
        accumulator = 0.0;
    }
    // Keeps the fractional remainder for the next ticks.
    accumulator -= 1.0;
    // Last: a slot may destroy this timer.
    timeout.emit();
}
