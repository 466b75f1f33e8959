/*
 * Checks Button and the widgets built on it. For Button this covers sizing to its text, the
 * pressed, released and clicked order with its effect sound, frame styles and highlight drawing,
 * and the key focus frame. It also covers image placement with a colour key and deletion from
 * inside the clicked emission. PulseButton's brightness cycle, FocusChain stepping and ComboBox
 * popup placement and choosing by tap or key are covered too. The fixture installs an EffectLog as
 * the effect player for each test and removes it afterwards. Sequence records a button's three
 * signals as text, so their order and id can be compared in one list.
 */
#include "ToolkitFixture.h"

#include "Recorder.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/FocusChain.h"
#include "toolkit/ListBox.h"
#include "toolkit/PulseButton.h"
#include "toolkit/ScrollBar.h"

#include <QStringList>

#include <memory>

namespace {

class EffectLog : public EffectPlayer {
public:
    void playEffect(const QString& name) override { played << name; }
    QStringList played;
};

// A signal log that remembers the order of pressed, released and clicked.
class Sequence : public SlotHost {
public:
    void watch(Button& button)
    {
        connect(button.pressed, this, &Sequence::pressed);
        connect(button.released, this, &Sequence::released);
        connect(button.clicked, this, &Sequence::clicked);
    }
    void pressed(int id) { log << QStringLiteral("pressed %1").arg(id); }
    void released(int id) { log << QStringLiteral("released %1").arg(id); }
    void clicked(int id) { log << QStringLiteral("clicked %1").arg(id); }
    QStringList log;
};

class ButtonTest : public ToolkitTest {
protected:
    // The log is uninstalled in the destructor so no later test plays effects into a destroyed
    // object.
    ButtonTest() { effects::install(&sounds); }
    ~ButtonTest() override { effects::install(nullptr); }

    EffectLog sounds;
    Sequence sequence;
};

TEST_F(ButtonTest, AutoSizedTextButtonFitsItsText)
{
    auto font = blockFont(3, 11, rgb(0, 0, 0));
    app.setDefaultFont(font.get());
    // A width and height of -1 ask the button to size itself from its text.
    Button button(1, QStringLiteral("Quit"), 10, 10, -1, -1, nullptr, ButtonStyle::Bevel);
    EXPECT_EQ(button.borderWidth(), 1);
    // The bevel button is the text width plus 10, and its height is the font's 11 plus 4.
    EXPECT_EQ(button.width(), (4 * 3 + 3) + 10);
    EXPECT_EQ(button.height(), 15);
    Button label(2, QStringLiteral("A"), 0, 0, -1, -1);
    EXPECT_EQ(label.width(), 3 + 1 + 8) << "one character measures one pixel more";
    EXPECT_EQ(label.height(), 11 + 5) << "without a border: room for the key focus above and below";
    // Sized once: a later font change keeps the size.
    auto big = blockFont(5, 20, rgb(0, 0, 0));
    // The size is worked out once, at construction.
    button.setFont(big.get());
    EXPECT_EQ(button.height(), 15);
}

TEST_F(ButtonTest, ClickPlaysTheEffectAndEmitsReleasedThenClicked)
{
    Button button(7, QStringLiteral("OK"), 10, 10, 40, 20, nullptr, ButtonStyle::Bevel);
    sequence.watch(button);
    press(20, 20);
    app.frame();
    EXPECT_TRUE(button.isDown());
    EXPECT_EQ(button.frameStyle(), FrameStyle::Sunken);
    // While pressed, the button is the modal top, so the release reaches it wherever it lands.
    EXPECT_EQ(app.modalTop(), &button);
    drag(200, 200); // sliding off and back changes nothing
    // 49 and 29 are the last pixels of a 40 x 20 box at (10, 10): 10 + 40 - 1 and 10 + 20 - 1.
    release(49, 29); // the corner is inside
    app.frame();
    EXPECT_EQ(sequence.log, QStringList({ "pressed 7", "released 7", "clicked 7" }));
    EXPECT_EQ(sounds.played, QStringList({ "button" }));
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(button.frameStyle(), FrameStyle::Raised);
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(ButtonTest, ReleaseOutsideOnlyPresses)
{
    Button button(3, QStringLiteral("OK"), 10, 10, 40, 20);
    sequence.watch(button);
    press(20, 20);
    // A release outside ends the tracking without a click or a sound, so the later release is
    // ignored.
    release(100, 100);
    release(20, 20); // no longer tracking
    app.frame();
    EXPECT_EQ(sequence.log, QStringList({ "pressed 3" }));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(ButtonTest, FlatHighlightDownFrameLightsWhilePressed)
{
    Button button(1, QStringLiteral("Go"), 10, 10, 40, 20, nullptr,
                  ButtonStyle::Bevel | ButtonStyle::HighlightDown);
    button.setFrameStyle(FrameStyle::Flat);
    button.setColor(ColorRole::Highlight, Qt::yellow);
    button.setColor(ColorRole::Dark, Qt::darkGreen);
    app.frame();
    // Unpressed, the flat frame's corner shows the Dark colour; pressed, the whole button, corners
    // included, shows Highlight.
    EXPECT_EQ(at(10, 10), seen(Qt::darkGreen));
    press(20, 20);
    app.frame();
    EXPECT_EQ(at(10, 10), seen(Qt::yellow));
    EXPECT_EQ(at(49, 29), seen(Qt::yellow));
    EXPECT_EQ(button.frameStyle(), FrameStyle::Flat) << "flat frames do not sink";
    release(20, 20);
    app.frame();
    EXPECT_EQ(at(10, 10), seen(Qt::darkGreen));
    // The highlight is drawn over the button without changing its Dark colour.
    EXPECT_EQ(button.color(ColorRole::Dark), QColor(Qt::darkGreen));
}

// The menu's buttons have no border: their key focus frame is their edge,
// and it must not run through the letters (descenders reach the cell's
// bottom row).
TEST_F(ButtonTest, TheKeyFocusFrameOfABorderlessButtonClearsItsText)
{
    auto font = blockFont(3, 11, rgb(0, 0, 255));
    app.setDefaultFont(font.get());
    app.setDefaultHighlightFont(font.get());
    Button button(1, QStringLiteral("y"), 10, 10, -1, -1);
    button.setKeyFocus(true);
    // Posting a key marks the keys as in use, which is when the key focus frame is drawn.
    app.postKey(int(HardwareKey::Down), true); // the keys are in use
    app.frame();
    const Rgb white = seen(QColor(255, 255, 255));
    const int middle = 10 + button.width() / 2;
    const int bottom = 10 + button.height() - 1;
    EXPECT_EQ(at(middle, 10), white) << "the frame's top";
    EXPECT_EQ(at(middle, bottom), white) << "the frame's bottom";
    EXPECT_NE(at(middle, 12), rgb(0, 0, 255));
    EXPECT_NE(at(middle, bottom - 1), rgb(0, 0, 255)) << "a blank row between the letters and the frame";
    EXPECT_EQ(at(middle, 13), rgb(0, 0, 255)) << "the letter's top row";
    EXPECT_EQ(at(middle, bottom - 2), rgb(0, 0, 255)) << "its bottom row";
}

TEST_F(ButtonTest, PressedTextUsesTheHighlightFontAndShifts)
{
    auto font = blockFont(3, 5, rgb(0, 0, 255));
    auto bold = blockFont(3, 5, rgb(255, 0, 0));
    Button button(1, QStringLiteral("I"), 10, 10, 11, 11, nullptr, ButtonStyle::ShiftDown);
    button.setFont(font.get());
    button.setHighlightFont(bold.get());
    app.frame();
    // 3 wide in a 11 x 11 box: x = 10 + (10 - 3 + 1) / 2 = 14, y = 10 + (10 - 5 + 1) / 2 + 1 = 14.
    EXPECT_EQ(at(14, 14), rgb(0, 0, 255));
    // The pixel left of the text is not in the text colour, so the text starts exactly at 14.
    EXPECT_NE(at(13, 14), rgb(0, 0, 255));
    press(15, 15);
    app.frame();
    // Pressed, ShiftDown moves the text one pixel right and one down, and it is drawn with the
    // highlight font's red.
    EXPECT_EQ(at(15, 15), rgb(255, 0, 0));
    EXPECT_NE(at(14, 15), rgb(255, 0, 0)) << "moved one pixel right";
}

TEST_F(ButtonTest, ImageIsCentredColourKeyed)
{
    auto* image = new Surface(4, 2);
    image->fill(rgb(255, 0, 0));
    image->setPixel(0, 0, rgb(0, 0, 0));
    image->setColorKey(rgb(0, 0, 0));
    // Owned means the button deletes the image, which is why replacing it with text frees it.
    Button button(1, image, Ownership::Owned, 10, 10, 10, 6);
    button.setColor(ColorRole::Background, Qt::white);
    app.frame();
    // x = 10 + (9 - 4 + 1) / 2 = 13, y = 10 + (5 - 2 + 1) / 2 = 12
    EXPECT_EQ(at(13, 12), seen(Qt::white)) << "keyed pixel";
    EXPECT_EQ(at(14, 12), rgb(255, 0, 0));
    EXPECT_EQ(at(16, 13), rgb(255, 0, 0));
    EXPECT_EQ(at(17, 13), seen(Qt::white));
    button.setText(QStringLiteral("text")); // the owned image goes (ASan)
    EXPECT_EQ(button.image(), nullptr);
}

TEST_F(ButtonTest, ButtonDestroyedByItsOwnClickedSlot)
{
    auto* owner = new Widget(0, 0, 100, 100);
    auto* button = new Button(4, QStringLiteral("Close"), 10, 10, 40, 20, owner);
    class Closer : public SlotHost {
    public:
        // Deletes the button from inside its own clicked emission.
        void close(int) { delete victim; }
        Widget* victim { nullptr };
    } closer;
    closer.victim = button;
    connect(button->clicked, &closer, &Closer::close);
    sequence.watch(*button);
    tap(20, 20);
    app.frame(); // no use of the dead button (ASan)
    // The emission ends with its button: the later slot is not called.
    EXPECT_EQ(sequence.log, QStringList({ "pressed 4", "released 4" }));
    EXPECT_TRUE(app.modalStack().empty());
    // The deleted button has left its owner's child list.
    EXPECT_TRUE(owner->children().empty());
    delete owner;
}

TEST_F(ButtonTest, PulseRisesAndFallsInStepsOfThirty)
{
    PulseButton button(1, new Surface(4, 4), Ownership::Owned, 0, 0, 10, 10);
    std::vector<int> values { button.pulseValue() };
    // The loop collects each new pulse value and stops at 22 values or 60 frames.
    for (int frame = 0; frame < 60 && values.size() < 22; ++frame) {
        app.frame();
        if (button.pulseValue() != values.back())
            values.push_back(button.pulseValue());
    }
    // The pulse climbs by 30 to 240, is clamped at 255, falls by 30 from there to 15, is clamped
    // at 0, and then climbs again.
    const std::vector<int> expected { 0, 30, 60, 90, 120, 150, 180, 210, 240, 255, 225,
                                      195, 165, 135, 105, 75, 45, 15, 0, 30, 60, 90 };
    EXPECT_EQ(values, expected);
}

TEST_F(ButtonTest, PulseChangesOnThreeFramesOutOfFiveAndRestsWhileHidden)
{
    PulseButton button(1, new Surface(4, 4), Ownership::Owned, 0, 0, 10, 10);
    int changes = 0;
    for (int frame = 0; frame < 25; ++frame) {
        const int before = button.pulseValue();
        app.frame();
        changes += button.pulseValue() != before;
    }
    // About 15 changes in 25 frames is the three-in-five rate; ±1 allows for where in the cycle
    // the count starts.
    EXPECT_NEAR(changes, 15, 1);
    button.hide();
    const int resting = button.pulseValue();
    frames(10);
    EXPECT_EQ(button.pulseValue(), resting);
}

TEST_F(ButtonTest, PulseBrightensTheImage)
{
    auto* image = new Surface(2, 2);
    image->fill(rgb(0, 0, 128));
    PulseButton button(1, image, Ownership::Owned, 0, 0, 2, 2);
    app.frame();
    const Rgb plain = at(0, 0);
    frames(4);
    ASSERT_GT(button.pulseValue(), 0);
    // The blue channel grows with the pulse, so the image is drawn brighter than its plain 128.
    EXPECT_GT(blueOf(at(0, 0)), blueOf(plain));
}

TEST_F(ButtonTest, AFocusChainPassesOverHiddenAndDisabledButtons)
{
    std::vector<std::unique_ptr<Button>> owned;
    std::vector<Button*> buttons;
    for (int k = 0; k < 4; ++k) {
        owned.push_back(std::make_unique<Button>(k, QStringLiteral("B%1").arg(k), 10, 10 + 20 * k, 40, 15));
        buttons.push_back(owned.back().get());
    }
    // The default ends stop at the last button; `wrapping` goes round.
    FocusChain stopping(buttons);
    FocusChain wrapping(buttons, FocusChain::Ends::Wrap);
    buttons[0]->hide();
    buttons[2]->setEnabled(false);
    // Button 0 is hidden and button 2 disabled, so focus starts on button 1.
    EXPECT_EQ(stopping.focused(), buttons[1]) << "the first that can take it";
    EXPECT_TRUE(stopping.next());
    EXPECT_EQ(stopping.focused(), buttons[3]);
    EXPECT_FALSE(stopping.next());
    EXPECT_EQ(stopping.focused(), buttons[3]);
    // From button 1 the wrapping chain goes to 3 and then round to 1; going back from 1 wraps to
    // 3.
    EXPECT_TRUE(wrapping.next());
    EXPECT_TRUE(wrapping.next());
    EXPECT_EQ(wrapping.focused(), buttons[1]) << "round again";
    EXPECT_TRUE(wrapping.previous());
    EXPECT_EQ(wrapping.focused(), buttons[3]);
    // Only the button the chain has focused holds key focus.
    EXPECT_TRUE(buttons[3]->hasKeyFocus());
    EXPECT_FALSE(buttons[1]->hasKeyFocus());

    buttons[1]->hide();
    buttons[3]->hide();
    // Once no button can take focus, `focused` is null and stepping fails.
    EXPECT_EQ(stopping.focused(), nullptr);
    EXPECT_FALSE(stopping.previous());
}

class ComboBoxTest : public ButtonTest {
protected:
    std::unique_ptr<ComboBox> makeCombo(int y, int popupHeight = 40)
    {
        // Positional arguments: items, id, x 100, the given y, a 60 x 20 box, and a 60-wide popup
        // of the given height, with no parent.
        return std::make_unique<ComboBox>(QStringList({ "Yes", "No", "Maybe" }), 1, 100, y, 60, 20, 60, popupHeight,
                                          nullptr, ButtonStyle::Bevel | ButtonStyle::HighlightDown);
    }
};

TEST_F(ComboBoxTest, PopupOpensBelowOrAboveWhenThereIsNoRoom)
{
    auto low = makeCombo(290);
    tap(110, 295);
    app.frame();
    ListBox* popup = low->popupList();
    EXPECT_TRUE(popup->isVisible());
    // Below the box the popup would end at 310 + 40 = 350, past the 320-pixel screen. It opens
    // above at 290 - 40 = 250 instead, on layer 1 as the modal top.
    EXPECT_EQ(popup->geometry(), QRect(100, 250, 60, 40));
    EXPECT_EQ(popup->layer(), 1);
    EXPECT_EQ(app.modalTop(), popup);
    EXPECT_EQ(app.topLevelWidgets().back(), popup);

    auto high = makeCombo(100);
    // Moving the popup first shows that its place is worked out again on each opening: it opens
    // below at 100 + 20 = 120.
    high->popupList()->move(0, 0);
    // The low popup holds the capture: close it first with a tap outside.
    tap(10, 10);
    app.frame();
    EXPECT_FALSE(popup->isVisible());
    tap(110, 105);
    app.frame();
    EXPECT_EQ(high->popupList()->geometry(), QRect(100, 120, 60, 40));
}

TEST_F(ComboBoxTest, APopupTallerThanTheScreenFitsOnItAndScrolls)
{
    QStringList items;
    for (int k = 0; k < 40; ++k)
        items << QString::number(k);
    constexpr int rowHeight = 7;
    ComboBox combo(items, 1, 100, 210, 60, 20, 60, 40 * rowHeight + 2);
    combo.setCurrentItem(39);
    tap(110, 215);
    app.frame();
    ListBox* popup = combo.popupList();
    ASSERT_TRUE(popup->isVisible());
    // More room above than below: whole rows from the top of the screen down to the box.
    EXPECT_EQ(popup->geometry(), QRect(100, 5, 60, 29 * rowHeight + 2));
    EXPECT_TRUE(popup->scrollBar()->isVisible());
    // It opens scrolled so that item 39, the current choice, is the last visible row.
    EXPECT_EQ(popup->topItem() + popup->visibleItemCount() - 1, 39) << "the choice is in sight";

    // The first item is reached through the scroll bar.
    const QRect bar = popup->scrollBar()->mapRect();
    // Each tap near the top of the bar scrolls up. The loop is bounded at 40 taps in case the top
    // is never reached.
    for (int k = 0; k < 40 && popup->topItem() > 0; ++k) {
        tap(bar.center().x(), bar.top() + 2);
        app.frame();
    }
    ASSERT_EQ(popup->topItem(), 0);
    // The popup's top at 5, its 1-pixel border, and 3 pixels into the first row.
    tap(110, 5 + 1 + 3);
    app.frame();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo.currentItem(), 0);

    // Closed, it keeps the size it was given, for a place with more room.
    EXPECT_EQ(popup->height(), 40 * rowHeight + 2);
}

TEST_F(ComboBoxTest, ChoosingAnItemClosesThePopupAndFreesTheScreen)
{
    auto combo = makeCombo(100);
    EXPECT_EQ(combo->currentItem(), 0);
    // A tap is a press and a release. The press opens the popup, and the release then lands on the
    // popup without choosing.
    tap(110, 105); // opens; the release lands on the popup and is ignored
    app.frame();
    ListBox* popup = combo->popupList();
    ASSERT_TRUE(popup->isVisible());
    // The popup's top, its border, two rows of 7, and 3 pixels into the third row, which is item
    // 2.
    const int rowTwo = popup->absoluteY() + 1 + 7 * 2 + 3;
    tap(110, rowTwo);
    app.frame();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo->currentItem(), 2);
    EXPECT_FALSE(combo->isDown());
    EXPECT_TRUE(app.modalStack().empty()) << "neither the popup nor the combo box keeps the capture";

    Button other(9, QStringLiteral("Other"), 10, 200, 40, 20);
    sequence.watch(other);
    tap(20, 210);
    app.frame();
    // A full click on another button shows that nothing kept the capture.
    EXPECT_EQ(sequence.log, QStringList({ "pressed 9", "released 9", "clicked 9" }));
}

TEST_F(ComboBoxTest, TapOutsideTheOpenPopupKeepsTheChoice)
{
    auto combo = makeCombo(100);
    combo->setCurrentItem(1);
    tap(110, 105);
    app.frame();
    // The popup spans y 120..159, so 300 is outside it.
    tap(110, 300); // far below the popup's rows
    app.frame();
    EXPECT_FALSE(combo->popupList()->isVisible());
    EXPECT_EQ(combo->currentItem(), 1);
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(ComboBoxTest, KeysOpenTheListChooseInItAndCloseItUnchanged)
{
    auto combo = makeCombo(100);
    ListBox* popup = combo->popupList();
    const auto key = [&](HardwareKey k, bool pressed) {
        app.postKey(int(k), pressed);
        app.frame();
    };
    // `trigger` opens the list as an A press would, so the A release that follows must be ignored.
    combo->trigger();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(app.modalTop(), popup);
    key(HardwareKey::A, false); // the release of the A that opened it
    EXPECT_TRUE(popup->isVisible());
    key(HardwareKey::Down, true);
    key(HardwareKey::Down, false);
    key(HardwareKey::A, true);
    key(HardwareKey::A, false);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo->currentItem(), 1);
    EXPECT_TRUE(app.modalStack().empty());

    combo->trigger();
    key(HardwareKey::Down, true);
    key(HardwareKey::Down, false);
    // B closes the list and keeps the choice. It also moves the list's own current item back from
    // 2 to the combo's choice.
    key(HardwareKey::B, true);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo->currentItem(), 1) << "B keeps the choice";
    EXPECT_EQ(popup->currentItem(), 1) << "and the list opens on it next time";
    EXPECT_FALSE(combo->isDown());
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(ComboBoxTest, StepChoiceStopsAtTheEnds)
{
    auto combo = makeCombo(100);
    std::vector<int> choices;
    for (const int step : { -1, 1, 1, 1, -1 }) {
        combo->stepChoice(step);
        choices.push_back(combo->currentItem());
    }
    // Stepping is clamped: -1 at item 0 stays at 0, and +1 at item 2 stays at 2. The popup never
    // opens.
    EXPECT_EQ(choices, (std::vector<int> { 0, 1, 2, 2, 1 }));
    EXPECT_FALSE(combo->popupList()->isVisible());
}

TEST_F(ComboBoxTest, ShowsTheChosenTextAndAnArrow)
{
    auto font = blockFont(3, 5, rgb(0, 0, 255));
    app.setDefaultFont(font.get());
    auto combo = makeCombo(100);
    combo->setColor(ColorRole::Foreground, Qt::red);
    app.frame();
    // Text box (1 + 4, 1) .. (43, 18): the text starts at x 105 and sits at
    // y 100 + 1 + (17 - 5 + 1) / 2 + 1 = 108.
    EXPECT_EQ(at(105, 108), rgb(0, 0, 255));
    // The arrow: 9 wide at row (20 - 5) / 2 = 7, from x 60 - 12 - 1 = 47.
    EXPECT_EQ(at(147, 107), seen(Qt::red));
    EXPECT_EQ(at(155, 107), seen(Qt::red));
    EXPECT_EQ(at(151, 111), seen(Qt::red));
    // Each arrow row narrows by one pixel at both ends, so four rows down from the row spanning
    // 147..155 only x 151 is left.
    EXPECT_NE(at(150, 111), seen(Qt::red));
}

TEST_F(ComboBoxTest, EmptyComboBoxHasNoChoice)
{
    ComboBox combo(QStringList(), 1, 0, 0, 60, 20, 60, 40);
    // With no items there is no choice, shown as -1, and the frame after it must draw without one.
    EXPECT_EQ(combo.currentItem(), -1);
    app.frame();
}

} // namespace
