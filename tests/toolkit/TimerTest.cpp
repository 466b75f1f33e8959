/*
 * Checks the Timer that the application ticks once per frame: a started timer emits timeout,
 * connected here to Counter slots, and firingPattern records for each frame whether it fired. The
 * patterns imply 50 frames a second, with at most one firing per frame, so frequencies of 50 and
 * above fire every frame and lower ones spread their firings out. Later tests cover single-shot
 * mode, stopped timers, frames with no top-level widget, changes to the timer list during a tick,
 * and timers that outlive the application.
 */
#include "ToolkitFixture.h"

#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Counter : public SlotHost {
public:
    void count()
    {
        // action runs inside the timeout, which lets a test create or destroy timers while the
        // application is ticking them.
        ++fired;
        if (action)
            action();
    }
    int fired { 0 };
    std::function<void()> action;
};

// Which of the first `frames` frames the timer fires on, as a string of
// '1' (fired) and '.' (did not).
std::string firingPattern(Application& app, Timer& timer, int frames)
{
    Counter counter;
    connect(timer.timeout, &counter, &Counter::count);
    std::string pattern;
    for (int k = 0; k < frames; ++k) {
        // Each call ticks once; comparing the count before and after shows whether this frame
        // fired.
        const int before = counter.fired;
        app.tickTimers();
        pattern += counter.fired > before ? '1' : '.';
    }
    return pattern;
}

class TimerTest : public ToolkitTest { };

TEST_F(TimerTest, FiresAtMostOncePerFrameOnTheNominalRate)
{
    struct Case {
        int frequency;
        std::string pattern;
    };
    // At 50 frames a second, 25 Hz fires on every second frame starting with the second, 30 Hz
    // fires on three frames in five (30 / 50 = 0.6), and 8 Hz first fires on frame 7, since one
    // firing takes 50 / 8 = 6.25 frames.
    const Case cases[] = {
        { 25, ".1.1.1.1.1" },
        { 30, ".1.1.11.1.11.1.11.1." }, // three frames out of five
        { 50, "1111111111" },
        { 200, "1111111111" },
        { 8, "......1....." },
    };
    for (const Case& c : cases) {
        Timer timer;
        timer.start(c.frequency);
        EXPECT_EQ(firingPattern(app, timer, int(c.pattern.size())), c.pattern) << c.frequency;
    }
}

TEST_F(TimerTest, EightPerSecondAveragesSixAndAQuarterFrames)
{
    Timer timer;
    timer.start(8);
    Counter counter;
    connect(timer.timeout, &counter, &Counter::count);
    for (int k = 0; k < 100; ++k)
        app.tickTimers();
    // 100 frames at 6.25 frames per firing give 16 firings.
    EXPECT_EQ(counter.fired, 16);
}

TEST_F(TimerTest, SingleShotFiresOnceThenStaysStopped)
{
    Timer timer;
    timer.start(100, TimerMode::SingleShot);
    EXPECT_EQ(firingPattern(app, timer, 5), "1....");
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, StoppedTimerNeverFires)
{
    Timer timer;
    timer.start(50);
    timer.stop();
    EXPECT_EQ(firingPattern(app, timer, 3), "...");
    Timer never;
    EXPECT_EQ(firingPattern(app, never, 3), "...");
}

TEST_F(TimerTest, DirectTickAtZeroFrameRateDoesNothing)
{
    Timer timer;
    timer.start(50);
    Counter counter;
    connect(timer.timeout, &counter, &Counter::count);
    // Nothing fires when zero is passed as the frame rate; at 50, a 50 Hz timer fires once.
    timer.tick(0.0f);
    EXPECT_EQ(counter.fired, 0);
    timer.tick(50.0f);
    EXPECT_EQ(counter.fired, 1);
}

TEST_F(TimerTest, FramesWithoutTopLevelWidgetsTickNothing)
{
    Timer timer;
    timer.start(50);
    Counter counter;
    connect(timer.timeout, &counter, &Counter::count);
    app.frame();
    EXPECT_EQ(counter.fired, 0);
    // A widget with no parent is top-level, and once one exists each frame ticks the timers.
    Widget top(0, 0, 10, 10);
    app.frame();
    EXPECT_EQ(counter.fired, 1);
}

TEST_F(TimerTest, TimersDestroyedOrCreatedWhileTheListIsTicked)
{
    auto before = std::make_unique<Timer>();
    auto self = std::make_unique<Timer>();
    auto after = std::make_unique<Timer>();
    std::unique_ptr<Timer> created;
    for (Timer* timer : { before.get(), self.get(), after.get() })
        timer->start(50);
    Counter beforeCount, selfCount, afterCount, createdCount;
    connect(before->timeout, &beforeCount, &Counter::count);
    connect(self->timeout, &selfCount, &Counter::count);
    connect(after->timeout, &afterCount, &Counter::count);
    // Timers tick in the order they were made, so before has already fired this frame, self is
    // destroyed inside its own timeout, and after must still get its tick.
    selfCount.action = [&] {
        before.reset(); // already ticked this frame
        self.reset();   // the timer whose timeout is running
        created = std::make_unique<Timer>();
        created->start(50);
        connect(created->timeout, &createdCount, &Counter::count);
    };
    app.tickTimers();
    EXPECT_EQ(selfCount.fired, 1);
    EXPECT_EQ(afterCount.fired, 1) << "a later timer still ticks in the same frame";
    selfCount.action = nullptr;
    app.tickTimers();
    EXPECT_EQ(beforeCount.fired, 1);
    EXPECT_EQ(afterCount.fired, 2);
    // The timer created mid-tick may or may not have fired in that first frame, so the test asks
    // for at least one firing.
    EXPECT_GE(createdCount.fired, 1);
    created.reset();
    after.reset(); // removing outside a tick erases at once
    app.tickTimers();
}

TEST(TimerLifetimeTest, TimersOutlivingTheApplicationLeaveItAlone)
{
    std::unique_ptr<Timer> survivor;
    {
        TestApplication app;
        survivor = std::make_unique<Timer>();
        survivor->start(50);
    }
    // No application now: timers made and destroyed touch no list (ASan).
    ASSERT_EQ(Application::instance(), nullptr);
    // This timer is started when no application exists, and the next application never fires it.
    Timer orphan;
    orphan.start(50);
    EXPECT_TRUE(survivor->isActive()) << "a timer keeps its own state";
    survivor.reset();

    // The next application ticks its own timers only.
    TestApplication next;
    Counter counter;
    connect(orphan.timeout, &counter, &Counter::count);
    next.tickTimers();
    EXPECT_EQ(counter.fired, 0);
}

} // namespace
