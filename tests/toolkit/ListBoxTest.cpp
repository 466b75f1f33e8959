/*
 * Tests for ListBox, driven through the fixture's queued stylus, key and wheel input. Each
 * `app.frame()` delivers what was queued, runs timers and paints. Recorders connected by
 * `makeList` catch the currentChanged, clicked and activated emissions, so each test can check the
 * signals together with the top item, the current item, the scroll bar's range and geometry, and
 * painted pixels. The row arithmetic throughout rests on the 7-pixel rows and 1-pixel border
 * described above the fixture.
 */
#include "ToolkitFixture.h"

#include "Probe.h"
#include "Recorder.h"
#include "toolkit/ListBox.h"
#include "toolkit/ScrollBar.h"

#include <memory>

namespace {

// Builds "Item 0" up to "Item count-1"; a count of zero or less gives an empty list.
QStringList numbered(int count)
{
    QStringList items;
    for (int k = 0; k < count; ++k)
        items << QStringLiteral("Item %1").arg(k);
    return items;
}

// Lists at (10, 10) with the built-in font: rows 7 pixels tall, border 1,
// so 30 pixels hold four rows.
class ListBoxTest : public ToolkitTest {
protected:
    // The recorders are connected only after the constructor returns, so nothing the constructor
    // emits is recorded.
    std::unique_ptr<ListBox> makeList(int items, int height = 30)
    {
        auto list = std::make_unique<ListBox>(numbered(items), 10, 10, 100, height);
        changes.listen(list->currentChanged);
        clicks.listen(list->clicked);
        activations.listen(list->activated);
        return list;
    }
    // Screen y of a point inside row `row` of a list at y 10 (local y 3 + 7 row).
    static int rowY(int row) { return 10 + 3 + 7 * row; }

    // Shared by every list one test makes, so a test with two lists sees both lists' emissions in
    // the same vectors.
    Recorder changes, clicks, activations;
};

// Ten items in 30 pixels: (30 - 2 border) / 7 gives four whole rows, so the bar is needed.
TEST_F(ListBoxTest, TenItemsInFourRowsShowTheScrollBar)
{
    auto list = makeList(10);
    EXPECT_EQ(list->visibleItemCount(), 4);
    ScrollBar* bar = list->scrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    // The maximum is the item count, not count minus page; the page step of 4 keeps the value from
    // passing 10 - 4 = 6.
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->pageStep(), 4);
    EXPECT_EQ(bar->lineStep(), 1);
    // Inside the 1-pixel border on the right: x = 100 - 1 - 11 = 88, y = 1, and the 28 pixels left
    // by the top and bottom borders.
    EXPECT_EQ(bar->geometry(), QRect(100 - 1 - 11, 1, 11, 28));
    EXPECT_EQ(app.focusWidget(), list.get()) << "a new list takes the focus";
}

TEST_F(ListBoxTest, ScrollBarOnlyWhenItemsDoNotFitUnlessAlways)
{
    auto list = makeList(3);
    EXPECT_FALSE(list->scrollBar()->isVisible());
    // 100 wide minus the two 1-pixel borders; a shown bar takes a further 11.
    EXPECT_EQ(list->itemWidth(), 98);
    list->setScrollBarAlways(true);
    EXPECT_TRUE(list->scrollBar()->isVisible());
    EXPECT_EQ(list->itemWidth(), 98 - 11);
    list->setScrollBarAlways(false);
    // Five items no longer fit in four rows, so the layout shows the bar again even with "always"
    // turned off.
    list->insertStringList({ "a", "b" });
    EXPECT_TRUE(list->scrollBar()->isVisible());
}

// The drag ends at y 45, below the list's bottom edge at 10 + 30 = 40, so holding there
// auto-scrolls.
TEST_F(ListBoxTest, HoldingTheStylusBelowScrollsOneRowEverySixFrames)
{
    auto list = makeList(10);
    press(20, rowY(0));
    drag(20, 10 + 35);
    // Counting starts after this frame, so the first scroll falls on frame 1 and the next ones 6
    // frames apart.
    app.frame(); // the press and the move arrive
    std::vector<int> scrolledOn;
    for (int frame = 1; frame <= 40; ++frame) {
        const int before = list->topItem();
        app.frame();
        if (list->topItem() != before)
            scrolledOn.push_back(frame);
    }
    // Six steps take the top item from 0 to 6 = 10 - 4. After frame 31 the list cannot scroll
    // further, so frames 32 to 40 add nothing.
    EXPECT_EQ(scrolledOn, (std::vector<int> { 1, 7, 13, 19, 25, 31 }));
    EXPECT_EQ(list->topItem(), 6);
    // The current item follows the bottom row: 6 + 4 - 1 = 9.
    EXPECT_EQ(list->currentItem(), 9) << "the last visible row";
    EXPECT_EQ(list->scrollBar()->value(), 6);
    EXPECT_TRUE(changes.values.empty()) << "auto-scrolling moves the current item silently";
    release(20, 10 + 35);
    app.frame();
    // The release lands outside the list, so clicked reports -1 instead of a row.
    EXPECT_EQ(clicks.values, std::vector<int> { -1 });
}

// Y 5 is above the list's top edge at 10. In 8 frames the list scrolls twice, from 6 to 4.
TEST_F(ListBoxTest, HoldingTheStylusAboveScrollsBackUp)
{
    auto list = makeList(10);
    list->ensureVisible(9);
    EXPECT_EQ(list->topItem(), 6);
    press(20, rowY(1));
    drag(20, 5);
    frames(8);
    EXPECT_EQ(list->topItem(), 4);
    EXPECT_EQ(list->currentItem(), 4) << "scrolling up keeps the top row current";
}

TEST_F(ListBoxTest, HeldDownKeyMovesOnAsTheApplicationRepeatsIt)
{
    auto list = makeList(6);
    app.postKey(int(HardwareKey::Down), true);
    std::vector<int> movedOn;
    // The loop starts at frame 0 because the press was queued before the loop, so the move it
    // causes lands in that first frame.
    for (int frame = 0; frame <= 40; ++frame) {
        const int before = list->currentItem();
        app.frame();
        if (list->currentItem() != before)
            movedOn.push_back(frame);
    }
    // With six items the current item stops at 5 after five moves, so no move appears after frame
    // 25.
    EXPECT_EQ(movedOn, (std::vector<int> { 0, 13, 17, 21, 25 })) << "at once, then a quarter second later, then 12 a second";
    EXPECT_EQ(list->currentItem(), 5);
    EXPECT_EQ(changes.values, (std::vector<int> { 1, 2, 3, 4, 5 }));
    // Keeping item 5 on the bottom row puts the top at 5 - 4 + 1 = 2.
    EXPECT_EQ(list->topItem(), 2) << "the list followed the current item";
    app.postKey(int(HardwareKey::Down), false);
    app.postKey(int(HardwareKey::Up), true);
    app.frame();
    // Releasing Down and pressing Up in the same frame moves the current item up once at once,
    // from 5 to 4.
    EXPECT_EQ(list->currentItem(), 4);
}

TEST_F(ListBoxTest, TapSelectsAndClicksReleaseOutsideClicksMinusOne)
{
    auto list = makeList(3);
    tap(20, rowY(2));
    app.frame();
    EXPECT_EQ(changes.values, std::vector<int> { 2 });
    EXPECT_EQ(clicks.values, std::vector<int> { 2 });
    // Once the stylus is up, the list has nothing left on the modal stack.
    EXPECT_TRUE(app.modalStack().empty());

    press(20, rowY(1));
    // The release is far outside the list, yet it still reaches the list and is reported as -1.
    release(200, 200); // the list holds the capture
    app.frame();
    EXPECT_EQ(clicks.values, (std::vector<int> { 2, -1 }));
    EXPECT_EQ(list->currentItem(), 1);
}

TEST_F(ListBoxTest, ActionKeyReleaseActivatesTheCurrentItem)
{
    auto list = makeList(3);
    list->setCurrentItem(2);
    app.postKey(int(HardwareKey::A), true);
    // Press and release are queued together, so one frame delivers both and the release activates.
    app.postKey(int(HardwareKey::A), false);
    app.frame();
    EXPECT_EQ(activations.values, std::vector<int> { 2 });
    EXPECT_TRUE(changes.values.empty()) << "setCurrentItem emits nothing";
}

TEST_F(ListBoxTest, OnlyAnActionKeyPressedOnTheListActivatesAndBDismisses)
{
    auto list = makeList(3);
    Recorder dismissals;
    dismissals.listen(list->dismissed);
    // The release of an A that went down elsewhere (the one that opened a
    // combo box's list) chooses nothing.
    app.postKey(int(HardwareKey::A), false);
    // Down moves the current item from 0 to 1, which is why the A released later activates item 1.
    app.postKey(int(HardwareKey::Down), true);
    app.postKey(int(HardwareKey::A), true);
    app.postKey(int(HardwareKey::Down), false);
    app.frame();
    EXPECT_TRUE(activations.values.empty());
    app.postKey(int(HardwareKey::A), false);
    app.postKey(int(HardwareKey::B), true);
    app.frame();
    EXPECT_EQ(activations.values, std::vector<int> { 1 });
    EXPECT_EQ(dismissals.pokes, 1);
}

TEST_F(ListBoxTest, TheWheelScrollsTheRowsAndOnTheScrollBarItsLines)
{
    auto list = makeList(10);
    // Moving the focus away shows that the wheel reaches the list without the focus.
    Probe elsewhere(0, 200, 240, 100);
    elsewhere.setAcceptsFocus(true);
    app.setFocusWidget(&elsewhere);
    // 10 + 100 - 6 = 104 falls inside the bar, which spans absolute x 98 to 108.
    const int barX = 10 + 100 - 6;
    const struct {
        const char* what;
        int x, y, steps;
        int top;
    } turns[] = {
        { "a notch down over the rows", 20, rowY(1), -1, 1 },
        { "two more", 20, rowY(0), -2, 3 },
        { "past the end", 20, rowY(3), -20, 6 },
        { "up over the scroll bar", barX, 25, 2, 4 },
        { "down over the scroll bar", barX, 25, -1, 5 },
        { "past the top", 20, rowY(0), 9, 0 },
    };
    for (const auto& turn : turns) {
        app.postPointer(PointerAction::Wheel, turn.x, turn.y, turn.steps);
        app.frame();
        EXPECT_EQ(list->topItem(), turn.top) << turn.what;
        EXPECT_EQ(list->scrollBar()->value(), turn.top) << turn.what;
    }
    EXPECT_EQ(list->currentItem(), 0) << "the wheel moves the rows, not the choice";
    EXPECT_TRUE(changes.values.empty());
    EXPECT_EQ(app.focusWidget(), &elsewhere) << "nor the keys";
}

TEST_F(ListBoxTest, RemovingTheCurrentLastItemMovesToTheNewLast)
{
    auto list = makeList(4);
    list->setCurrentItem(3);
    // The removed item was the current last one, so the current item moves to the new last one, 2.
    list->removeItem(3);
    EXPECT_EQ(list->currentItem(), 2);
    // An index past the end is ignored and the count stays 3.
    list->removeItem(7); // no such item
    EXPECT_EQ(list->count(), 3);
    list->removeItem(0);
    list->setCurrentItem(1);
    list->removeItem(1);
    EXPECT_EQ(list->currentItem(), 0) << "one item left";
    list->clear();
    EXPECT_EQ(list->count(), 0);
    // After clear the current item reads 0, not -1, and item 0 has empty text.
    EXPECT_EQ(list->currentItem(), 0);
    EXPECT_EQ(list->itemText(0), QString());
}

TEST_F(ListBoxTest, KeysWithNothingToMoveToDoNothing)
{
    // With no items, Down and Up change nothing and the current item stays 0.
    auto empty = makeList(0);
    app.postKey(int(HardwareKey::Down), true);
    app.postKey(int(HardwareKey::Up), true);
    frames(10);
    EXPECT_EQ(empty->currentItem(), 0);

    // The newer list takes the focus when it is created, as the first test checks, so the keys
    // below go to it.
    auto list = makeList(3);
    list->clearSelection();
    app.postKey(int(HardwareKey::Up), true);
    frames(10);
    EXPECT_EQ(list->currentItem(), -1) << "no selection: up goes nowhere";
    EXPECT_EQ(list->topItem(), 0);
}

TEST_F(ListBoxTest, HitTestKnowsTheRowsAndBeyond)
{
    auto list = makeList(3);
    struct Case {
        int y;
        int item;
    };
    const Case cases[] = { { 0, -2 }, { 1, 0 }, { 5, 0 }, { 6, 1 }, { 19, 2 }, { 20, -1 }, { 26, -1 }, { 27, -3 } };
    // All sixteen events are queued before the single frame. currentChanged fires only on a
    // change, so taps on the row that is already current add nothing.
    for (const Case& c : cases) {
        press(20, 10 + c.y);
        release(20, 10 + c.y);
    }
    app.frame();
    // Rows 0 and 1 become current through the taps; -2, -1 and -3 leave it.
    EXPECT_EQ(changes.values, (std::vector<int> { 1, 2 }));
}

TEST_F(ListBoxTest, ScrollBarMovesTheRows)
{
    auto list = makeList(10);
    ScrollBar* bar = list->scrollBar();
    // The bar's local position plus the list's absolute one: 10 + 88 + 5 = 103 across, 10 + 1 = 11
    // at the top.
    const int barX = list->absoluteX() + bar->x() + 5;
    const int barTop = list->absoluteY() + bar->y();
    // Both taps are queued before one frame. The up tap changes nothing at top 0, and the down
    // arrow then moves one line, to 1.
    tap(barX, barTop + 3); // the up arrow at the top: nothing to scroll
    tap(barX, barTop + 28 - 3); // the down arrow
    app.frame();
    EXPECT_EQ(list->topItem(), 1);
    EXPECT_EQ(bar->value(), 1);
    // Paging adds the page step of 4: 1 + 4 = 5.
    tap(barX, barTop + 28 - 9); // below the slider: a page down
    app.frame();
    EXPECT_EQ(list->topItem(), 5);
    EXPECT_EQ(bar->value(), 5);
    tap(barX, barTop + 3);
    app.frame();
    EXPECT_EQ(list->topItem(), 4);
}

TEST_F(ListBoxTest, DraggingTheSliderScrollsTheRows)
{
    auto list = makeList(10);
    ScrollBar* bar = list->scrollBar();
    Recorder values;
    values.listen(bar->valueChanged);
    const int barX = list->absoluteX() + bar->x() + 5;
    const int barTop = list->absoluteY() + bar->y();
    // The slider starts at 8 below the bar's top, after the up arrow, and ends at 8 + 12 = 20 at
    // the top of the down arrow. Its length is 12 * 4 / 10 = 4.8, rounded to 5.
    EXPECT_EQ(bar->sliderTop(), 8);
    EXPECT_EQ(bar->sliderLength(), 5); // 4 of 10 on a 12-pixel track
    press(barX, barTop + 10);
    // Pressing inside the slider, at 10, and moving 6 pixels gives 6 * 10 / 12 = 5, so the value
    // becomes 5 and the list follows.
    drag(barX, barTop + 16);
    app.frame();
    EXPECT_TRUE(bar->isDragging());
    // While dragging, the bar sits on top of the modal stack, so further stylus events go to it.
    EXPECT_EQ(app.modalTop(), bar);
    EXPECT_EQ(values.values, std::vector<int> { 5 });
    EXPECT_EQ(list->topItem(), 5);
    drag(barX, barTop + 100); // far below: the value stops at 10 - 4
    release(barX, barTop + 100);
    app.frame();
    // The value is clamped to maximum minus page, 10 - 4 = 6. The release then ends the drag and
    // empties the modal stack.
    EXPECT_EQ(bar->value(), 6);
    EXPECT_EQ(list->topItem(), 6);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(ListBoxTest, PagingNeverLeavesTheRowsAboveTheList)
{
    // Two items with the bar forced on. A page down from 0 would put the top item past the last
    // item.
    auto list = makeList(2);
    list->setScrollBarAlways(true);
    ScrollBar* bar = list->scrollBar();
    tap(list->absoluteX() + bar->x() + 5, list->absoluteY() + bar->y() + 20); // below the slider
    app.frame();
    // The top item stays at 0, because two items fill less than one page.
    EXPECT_EQ(list->topItem(), 0);
    app.frame(); // paints rows 0 and 1 only
}

TEST_F(ListBoxTest, EnsureVisibleScrollsJustEnough)
{
    auto list = makeList(10);
    list->ensureVisible(5);
    // An item below the shown rows becomes the top row, not the bottom one.
    EXPECT_EQ(list->topItem(), 5);
    list->ensureVisible(8);
    EXPECT_EQ(list->topItem(), 5) << "already shown";
    list->ensureVisible(2);
    EXPECT_EQ(list->topItem(), 2);
    list->ensureVisible(9);
    // Item 9 as the top would leave three empty rows, so the top is lowered to 10 - 4 = 6.
    EXPECT_EQ(list->topItem(), 6) << "lowered to leave no empty rows";
    list->clearSelection();
    // After clearSelection, -1 leaves the scroll position as it was.
    list->ensureVisible(-1);
    EXPECT_EQ(list->topItem(), 6) << "nothing selected";
}

TEST_F(ListBoxTest, PaintsTheCurrentRowHighlighted)
{
    auto list = makeList(3);
    list->setCurrentItem(1);
    app.frame();
    const QColor highlight = list->color(ColorRole::Highlight);
    const QColor background = list->color(ColorRole::Background);
    // Local y 1 + 7 + 3 = 11 falls inside row 1, the current row. x 10 + 97 is near the right
    // edge, past any text.
    EXPECT_EQ(at(10 + 99 - 2, 10 + 1 + 7 + 3), seen(highlight));
    EXPECT_EQ(at(10 + 99 - 2, 10 + 1 + 3), seen(background));
    // Local y 24 lies below the third and last row, which ends at 1 + 21.
    EXPECT_EQ(at(10 + 50, 10 + 1 + 7 * 3 + 2), seen(background)) << "below the rows";
    // The text of the first row in the foreground colour, after the 4-pixel offset.
    bool inked = false;
    // The text starts 4 pixels inside the border. Any foreground pixel on row 0's line between x
    // 15 and 39 counts as ink.
    for (int x = 10 + 1 + 4; x < 10 + 30; ++x)
        inked = inked || at(x, 10 + 1 + 3) == seen(list->color(ColorRole::Foreground));
    EXPECT_TRUE(inked);
}

TEST_F(ListBoxTest, VisibleRowsSizeTheListToTheFont)
{
    // A font whose rows are 9 pixels tall, as the heights below show.
    auto font = blockFont(3, 9, rgb(0, 0, 0));
    auto list = makeList(10);
    list->setVisibleRows(3);
    // Height = rows * row height + 2 border pixels: 3 * 7 + 2 = 23.
    EXPECT_EQ(list->height(), 3 * 7 + 2);
    list->setFont(font.get());
    EXPECT_EQ(list->height(), 3 * 9 + 2) << "the font change resizes the list";
    EXPECT_EQ(list->visibleItemCount(), 3);
}

TEST_F(ListBoxTest, ShowingAgainLaysOutTheScrollBar)
{
    auto list = makeList(10);
    list->hide();
    EXPECT_FALSE(list->scrollBar()->isVisible());
    list->show();
    EXPECT_TRUE(list->scrollBar()->isVisible());
    // Two items fit in four rows. Showing the list shows its bar, and then the layout hides the
    // bar again.
    auto fitting = makeList(2);
    fitting->hide();
    fitting->show();
    EXPECT_FALSE(fitting->scrollBar()->isVisible()) << "shown with the list, hidden again by the layout";
}

} // namespace
