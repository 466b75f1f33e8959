/*
 * Checks the toolkit's Application: top-level widgets ordered by layer and raise order, taps going
 * to the topmost widget under them, and keys going to the modal grab or the focus widget. It also
 * covers the bounded event queue, default fonts and the palette reaching widgets, invalidation,
 * and close or focus-loss events turned into signals. Input posted through the fixture helpers or
 * the shell entry points only waits in the queue until `app.frame()` hands it out. The flood test
 * builds its own headless Application and runs `exec` on one thread while another thread posts
 * input. A frame observer ends that run.
 */
#include "ToolkitFixture.h"

#include "Probe.h"
#include "Recorder.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

class ApplicationTest : public ToolkitTest { };

TEST_F(ApplicationTest, TopLevelWidgetsStayOrderedByLayerNewestLast)
{
    Probe game(0, 0, 240, 320);
    Probe dialog(10, 10, 100, 100);
    dialog.setLayer(3);
    Probe popup(0, 0, 50, 50);
    popup.setLayer(1);
    Probe first(0, 0, 40, 40);
    Probe second(20, 20, 40, 40);
    // setLayer raises: the popup went to the end.
    EXPECT_EQ(app.topLevelWidgets(), (std::vector<Widget*> { &game, &first, &second, &dialog, &popup }));

    // Re-adding puts the popup in its layer's place: after every layer-0 widget and before the
    // layer-3 dialog, so it is no longer last.
    app.addTopLevel(&popup); // re-inserted by its layer
    EXPECT_EQ(app.topLevelWidgets(), (std::vector<Widget*> { &game, &first, &second, &popup, &dialog }));
    // Raising moves a widget to the end whatever its layer, so `first` ends up after the dialog.
    app.raise(&first);
    EXPECT_EQ(app.topLevelWidgets().back(), &first);
}

TEST_F(ApplicationTest, EqualLayersLaterIsPaintedOnTopAndTakesTheTap)
{
    Probe first(0, 0, 40, 40);
    first.setColor(ColorRole::Background, Qt::red);
    Probe second(20, 20, 40, 40);
    second.setColor(ColorRole::Background, Qt::green);
    tap(30, 30);
    app.frame();
    EXPECT_EQ(at(30, 30), seen(Qt::green));
    EXPECT_EQ(second.downs.size(), 1u);
    EXPECT_TRUE(first.downs.empty());
    // The second widget spans x and y 20..59, so 59 is its last pixel and 60 lies outside both
    // widgets.
    EXPECT_EQ(app.topLevelAt(59, 59), &second);
    EXPECT_EQ(app.topLevelAt(60, 60), nullptr);
}

TEST_F(ApplicationTest, KeysGoToTheModalTopElseTheFocusWidget)
{
    Probe game(0, 0, 240, 320);
    game.setAcceptsFocus(true);
    Probe dialog(10, 10, 100, 100);
    app.setFocusWidget(&game);
    app.postKey(4, true);
    app.frame();
    EXPECT_EQ(game.presses, std::vector<int> { 4 });

    // While the dialog holds the grab it receives keys and taps, even a tap far outside its own
    // rectangle.
    app.grab(&dialog);
    app.postKey(5, true);
    press(200, 300); // taps anywhere go to the dialog
    app.frame();
    EXPECT_EQ(dialog.presses, std::vector<int> { 5 });
    EXPECT_EQ(dialog.downs.size(), 1u);
    EXPECT_EQ(game.presses.size(), 1u);

    // Releasing only takes effect for the widget on top of the modal stack.
    app.releaseGrab(&game); // not on top: nothing
    EXPECT_EQ(app.modalTop(), &dialog);
    app.releaseGrab(&dialog);
    game.setAcceptsFocus(false);
    app.postKey(6, true);
    app.frame();
    EXPECT_EQ(game.presses.size(), 1u) << "a focus widget that takes no focus gets no keys";
}

TEST_F(ApplicationTest, TapOutsideEveryWidgetOrOnADisabledOneIsDropped)
{
    Probe small(0, 0, 10, 10);
    tap(100, 100);
    app.frame();
    small.setEnabled(false);
    tap(5, 5);
    app.frame();
    EXPECT_TRUE(small.downs.empty());
    // The dropped taps are still taken off the queue; only delivery is skipped.
    EXPECT_EQ(app.queuedEventCount(), 0u);
}

TEST_F(ApplicationTest, WithoutTopLevelWidgetsInputWaitsAndNothingIsDrawn)
{
    // With no top-level widget, a frame hands out no events and draws nothing, so the key stays
    // queued.
    screen.clearModified();
    app.postKey(0, true);
    app.frame();
    EXPECT_EQ(app.queuedEventCount(), 1u);
    EXPECT_FALSE(screen.modified());
}

TEST_F(ApplicationTest, ACloseRequestWithNothingToAnswerItEndsTheRunOnTheNextFrame)
{
    app.closeRequested(); // as the window thread does on SIGTERM
    EXPECT_FALSE(app.quitRequested()) << "taken up on the frame thread";
    app.frame();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(ApplicationTest, ACloseRequestReachesItsSlotOnceOnTheNextFrame)
{
    Recorder quitCommand;
    quitCommand.listen(app.closeRequest);
    app.closeRequested();
    app.frame();
    app.frame();
    EXPECT_EQ(quitCommand.pokes, 1);
    EXPECT_FALSE(app.quitRequested()) << "the slot decides";
}

TEST_F(ApplicationTest, OverloadedQueueKeepsTheNewest1025InOrder)
{
    // The queue keeps the newest 1025 of 2000 points, so x runs from 2000 - 1025 = 975 to 1999
    // with the oldest dropped.
    for (int k = 0; k < 2000; ++k)
        app.postPointer(PointerAction::Move, k, 0);
    EXPECT_EQ(app.queuedEventCount(), 1025u);
    Probe top(0, 0, 240, 320);
    // The grab matters because most of these x values lie beyond the 240-pixel-wide screen, where
    // no widget would take them.
    app.grab(&top); // receives every point
    app.frame();
    ASSERT_EQ(top.moves.size(), 1025u);
    EXPECT_EQ(top.moves.front().x(), 2000 - 1025);
    EXPECT_EQ(top.moves.back().x(), 1999);
    EXPECT_TRUE(std::is_sorted(top.moves.begin(), top.moves.end(),
                               [](QPoint a, QPoint b) { return a.x() < b.x(); }));
}

TEST_F(ApplicationTest, DefaultFontsReachTopLevelWidgetsAndTheirDirectChildren)
{
    auto font = blockFont(2, 4, rgb(0, 0, 0));
    auto bold = blockFont(3, 4, rgb(0, 0, 0));
    Probe top(0, 0, 100, 100);
    Probe child(0, 0, 50, 50, &top);
    Probe grandchild(0, 0, 10, 10, &child);
    // Propagated reaches the top-level widget and its direct children only, so the grandchild
    // keeps a null font.
    app.setDefaultFont(font.get(), FontScope::Propagated);
    app.setDefaultHighlightFont(bold.get(), FontScope::Propagated);
    EXPECT_EQ(top.font(), font.get());
    EXPECT_EQ(child.font(), font.get());
    EXPECT_EQ(child.highlightFont(), bold.get());
    EXPECT_EQ(grandchild.font(), nullptr);
    EXPECT_EQ(app.defaultFont(), font.get());

    Probe later(0, 0, 10, 10);
    EXPECT_EQ(later.font(), font.get()) << "new top-level widgets copy the default";
}

TEST_F(ApplicationTest, PaletteChangesReachWidgetsMadeAfterwards)
{
    // Index 1 shows up as the background and index 0 as the foreground. Dark is never set; the
    // check pins the value derived for this palette.
    app.setPaletteColor(1, QColor(0, 0, 0));
    app.setPaletteColor(0, QColor(0, 150, 255));
    Probe top(0, 0, 10, 10);
    Probe child(0, 0, 5, 5, &top);
    EXPECT_EQ(child.color(ColorRole::Background), QColor(0, 0, 0));
    EXPECT_EQ(child.color(ColorRole::Foreground), QColor(0, 150, 255));
    EXPECT_EQ(child.color(ColorRole::Dark), QColor(64, 64, 64));
}

TEST_F(ApplicationTest, InvalidateMarksVisibleIntersectingWidgets)
{
    Probe left(0, 0, 100, 100);
    Probe right(150, 0, 50, 50);
    Probe hidden(0, 0, 100, 100);
    // The frames draw all three widgets clean, and after `hide` only the visible ones can be
    // marked by invalidation.
    app.frame();
    hidden.hide();
    app.frame();
    // The rectangle 90..109 overlaps `left` (0..99) but not `right` (150..199) or the hidden
    // widget.
    app.invalidate(QRect(90, 90, 20, 20));
    EXPECT_TRUE(left.isDirty());
    EXPECT_FALSE(right.isDirty());
    EXPECT_FALSE(hidden.isDirty());
    EXPECT_EQ(app.screenRect(), QRect(0, 0, 240, 320));
}

TEST_F(ApplicationTest, ShellInputBecomesQueuedEvents)
{
    Probe top(0, 0, 240, 320);
    top.setAcceptsFocus(true);
    app.setFocusWidget(&top);
    const KeyList keys;
    app.keyDown(keys.right, keys);
    app.keyUp(keys.right, keys);
    // Key codes not in the list map to index 0, the same index as up, so this arrives as a press
    // of 0.
    app.keyDown(0x41, keys); // not a hardware key: arrives as up
    app.stylusDown(5, 6);
    app.stylusMove(7, 8);
    app.stylusUp(9, 10);
    app.stylusDoubleTap(9, 10); // posts nothing
    // Six events: three keys plus the stylus down, move and up. The double tap adds none.
    EXPECT_EQ(app.queuedEventCount(), 6u);
    app.frame();
    EXPECT_EQ(top.presses, (std::vector<int> { 3, 0 }));
    EXPECT_EQ(top.releases, std::vector<int> { 3 });
    EXPECT_EQ(top.downs, std::vector<QPoint> { QPoint(5, 6) });
    EXPECT_EQ(top.moves, std::vector<QPoint> { QPoint(7, 8) });
    EXPECT_EQ(top.ups, std::vector<QPoint> { QPoint(9, 10) });
}

TEST(KeyIndexTest, KeyListIsSearchedLeftRightUpDownThenTheButtons)
{
    KeyList keys;
    // Indices are up 0, down 1, left 2 and right 3, with the buttons after (start is 7). The
    // search runs left, right, up, down and then the buttons, so a code listed twice resolves to
    // the key searched first.
    EXPECT_EQ(Application::keyIndexOf(keys.up, keys), 0);
    EXPECT_EQ(Application::keyIndexOf(keys.start, keys), 7);
    EXPECT_EQ(Application::keyIndexOf(0x41, keys), 0);
    keys.up = keys.left; // one code listed twice
    EXPECT_EQ(Application::keyIndexOf(keys.left, keys), 2);
    keys.a = keys.down;
    EXPECT_EQ(Application::keyIndexOf(keys.down, keys), 1);
}

// Input is posted on the window thread while the frame thread takes it; a
// flood while frames run loses only what the queue's limit drops, oldest
// first. scripts/tsan runs this under ThreadSanitizer.
TEST(ApplicationFloodTest, AHundredThousandEventsWhileFramesRunArriveInOrderTheLastOneToo)
{
    constexpr int flood = 100000;
    AppConfig config;
    config.display.headless = true;
    // Unpaced frames run back to back, so frames keep taking the queue while the window thread
    // posts.
    config.pacedFrames = false;
    Application app(config);
    Probe top(0, 0, 240, 320);
    app.grab(&top); // receives every point, wherever it lies

    std::atomic<bool> posted { false };
    std::atomic<bool> runEnded { false };
    std::atomic<int> frames { 0 };
    std::thread window([&] {
        // `runEnded` lets this thread leave its wait if `exec` returns before any frame has run.
        while (frames == 0 && !runEnded) // the flood starts once frames run
            std::this_thread::yield();
        for (int k = 0; k < flood; ++k) {
            app.stylusMove(k, 0);
            if (k % 1000 == 0) // let frames run in between, as a real window thread does
                std::this_thread::yield();
        }
        posted = true;
    });
    // Every event is queued before the frame after `posted` takes the queue.
    class QuitAfterTheFlood : public FrameObserver {
    public:
        QuitAfterTheFlood(std::atomic<bool>& posted, std::atomic<int>& frames) : posted(posted), frames(frames) { }
        void frameStarting(AppShell& shell, int) override
        {
            ++frames;
            // Quitting on the second frame that sees `posted`, not the first, means one whole
            // frame takes the queue after the last event was posted.
            if (posted && ++framesAfter == 2)
                shell.requestQuit();
        }

    private:
        std::atomic<bool>& posted;
        std::atomic<int>& frames;
        int framesAfter { 0 };
    } observer(posted, frames);
    app.setFrameObserver(&observer);
    EXPECT_EQ(app.exec(), 0);
    // Set after `exec` returns so the window thread can never wait forever.
    runEnded = true;
    window.join();

    ASSERT_FALSE(top.moves.empty());
    EXPECT_GE(top.moves.size(), Application::queueLimit);
    EXPECT_EQ(top.moves.back().x(), flood - 1);
    EXPECT_TRUE(std::is_sorted(top.moves.begin(), top.moves.end(),
                               [](QPoint a, QPoint b) { return a.x() < b.x(); }));
    // No two neighbours are equal, so no point arrived twice.
    EXPECT_EQ(std::adjacent_find(top.moves.begin(), top.moves.end()), top.moves.end()) << "none twice";
}

TEST(ApplicationLifetimeTest, DestructorDeletesTheRemainingTopLevelWidgets)
{
    class Tracked : public Widget {
    public:
        // Each Tracked adds one to the shared count and takes one away when destroyed, so `alive`
        // counts the widgets still in existence.
        Tracked(int& count, Widget* parent = nullptr) : Widget(0, 0, 10, 10, parent), alive(count) { ++alive; }
        ~Tracked() override { --alive; }
        int& alive;
    };
    int alive = 0;
    std::unique_ptr<Tracked> child;
    {
        Surface screen(240, 320);
        TestApplication app;
        app.openWithoutDisplay(screen);
        auto* top = new Tracked(alive);
        new Tracked(alive); // another top-level widget
        // The child belongs to the unique_ptr, not to the Application. Destroying the app deletes
        // the two top-level widgets and detaches this child, leaving one alive and parentless.
        child = std::make_unique<Tracked>(alive, top);
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(Application::instance(), &app);
    }
    EXPECT_EQ(alive, 1) << "children belong to their creator";
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_EQ(child->parentWidget(), nullptr);
    child.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(ApplicationTest, KeysInUseFollowsTheLastInputAndEachChangeRepaintsTheScreen)
{
    Probe game(0, 0, 240, 320);
    game.setAcceptsFocus(true);
    app.setFocusWidget(&game);
    app.frame();
    EXPECT_FALSE(app.keysInUse());
    // `paints` is cumulative, counted from one paint after the first frame. It goes up only when
    // `keysInUse` flips: a key gives 2, a second key leaves it at 2, a tap gives 3, the wheel
    // leaves it at 3, and a key again gives 4.
    const struct {
        const char* what;
        std::function<void()> input;
        bool keys;
        int paints;
    } steps[] = {
        { "a key", [&] { app.postKey(int(HardwareKey::Left), true); }, true, 2 },
        { "another key", [&] { app.postKey(int(HardwareKey::Left), false); }, true, 2 },
        { "a tap", [&] { tap(5, 5); }, false, 3 },
        { "the wheel", [&] { app.postPointer(PointerAction::Wheel, 5, 5, 1); }, false, 3 },
        { "a key again", [&] { app.postKey(int(HardwareKey::A), true); }, true, 4 },
    };
    for (const auto& step : steps) {
        step.input();
        app.frame();
        EXPECT_EQ(app.keysInUse(), step.keys) << step.what;
        EXPECT_EQ(game.paints, step.paints) << step.what;
    }
}

TEST_F(ApplicationTest, WindowEventsReachTheirSignalsAndTheProgramLeavesOnce)
{
    Probe game(0, 0, 240, 320);
    Recorder closes, focusLosses;
    closes.listen(app.closeRequest);
    focusLosses.listen(app.focusLost);
    // The window manager's close and a signal may both come for one ending.
    app.closeRequested();
    // A second request before the frame is merged with the first, so the slot hears one close.
    app.closeRequested();
    app.windowDeactivated();
    app.frame();
    EXPECT_EQ(closes.pokes, 1);
    EXPECT_EQ(focusLosses.pokes, 1);
    EXPECT_FALSE(app.quitRequested()) << "the receiver leaves by its own Quit path";
    EXPECT_FALSE(app.keysInUse()) << "window events are no input";
    // A receiver that stayed (its player chose to go back) hears the next.
    app.closeRequested();
    app.frame();
    EXPECT_EQ(closes.pokes, 2);
}

} // namespace
