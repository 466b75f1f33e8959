#include "platform/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

// Time that moves only when the test (or a sleep) moves it. `oversleep`
// makes every sleep wake that much late, as a busy system does.
class FakeClock final : public FrameClock {
public:
    TimePoint now() const override { return time; }
    void sleepUntil(TimePoint when) override
    {
        if (when > time)
            time = when + oversleep;
    }
    void work(std::chrono::nanoseconds duration) { time += duration; }

    TimePoint time { TimePoint() + 1000s };
    std::chrono::nanoseconds oversleep { 0 };
};

class FrameTimerTest : public ::testing::Test {
protected:
    // Runs frames that each take `work`, returning the wake-up times
    // relative to the start.
    std::vector<std::chrono::milliseconds> run(int frames, std::chrono::nanoseconds work,
                                               std::vector<FrameWait>* results = nullptr)
    {
        std::vector<std::chrono::milliseconds> wakes;
        for (int k = 0; k < frames; ++k) {
            clock.work(work);
            const FrameWait result = timer.waitForNextFrame();
            if (results)
                results->push_back(result);
            wakes.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(clock.time - start));
        }
        return wakes;
    }

    FakeClock clock;
    FrameTimer timer { clock };
    FakeClock::TimePoint start { clock.time };
};

TEST_F(FrameTimerTest, ShortFramesWaitForTheirSlotsEnd)
{
    timer.start(50);
    std::vector<FrameWait> results;
    EXPECT_EQ(run(3, 5ms, &results), (std::vector { 20ms, 40ms, 60ms }));
    EXPECT_EQ(results, (std::vector { FrameWait::OnTime, FrameWait::OnTime, FrameWait::OnTime }));
}

TEST_F(FrameTimerTest, LateWakeUpsAreMadeUpByTheNextSlot)
{
    timer.start(50);
    clock.oversleep = 3ms;
    EXPECT_EQ(run(3, 5ms), (std::vector { 23ms, 43ms, 63ms }));
}

TEST_F(FrameTimerTest, OverrunIsReportedAndTheScheduleStartsAfresh)
{
    timer.start(50);
    std::vector<FrameWait> results;
    std::vector<std::chrono::milliseconds> wakes = run(1, 30ms, &results);
    const std::vector<std::chrono::milliseconds> next = run(2, 5ms, &results);
    wakes.insert(wakes.end(), next.begin(), next.end());
    // No catching up after the long frame: the next slots run from 30 ms.
    EXPECT_EQ(wakes, (std::vector { 30ms, 50ms, 70ms }));
    EXPECT_EQ(results, (std::vector { FrameWait::Overrun, FrameWait::OnTime, FrameWait::OnTime }));
}

TEST_F(FrameTimerTest, MeasuresTheActualRateOverEachSecond)
{
    timer.start(50);
    EXPECT_FLOAT_EQ(timer.actualFrameRate(), 50.0f); // nominal until a second has passed
    run(50, 1ms);
    EXPECT_FLOAT_EQ(timer.actualFrameRate(), 50.0f);
    run(40, 25ms); // every frame overruns its 20 ms slot
    EXPECT_FLOAT_EQ(timer.actualFrameRate(), 40.0f);
}

TEST_F(FrameTimerTest, UnpacedFramesNeverWait)
{
    timer.start(50, false);
    std::vector<FrameWait> results;
    EXPECT_EQ(run(3, 1ms, &results), (std::vector { 1ms, 2ms, 3ms }));
    EXPECT_EQ(results, (std::vector { FrameWait::OnTime, FrameWait::OnTime, FrameWait::OnTime }));
}

} // namespace
