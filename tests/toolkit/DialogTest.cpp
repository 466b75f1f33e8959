/*
 * Tests the toolkit's modal dialogs, message boxes, sliding dialogs and windows by scripting what
 * happens in each frame of their loops. DialogTest hooks the application's present callback so
 * that the action stored under the current frame count runs once that frame has been shown. Tests
 * fill `script`, call exec, and then check the returned answer, the frame count, the modal stack,
 * the top-level widgets and screen pixels. Tests that run several boxes in a loop clear `script`
 * and reset `app.presented` before each one, so frame numbers start again at 1. ProbeDialog
 * records which keys and stylus downs reach a dialog.
 */
#include "ToolkitFixture.h"

#include "Probe.h"
#include "toolkit/AnimatedDialog.h"
#include "toolkit/Button.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// Runs modal loops on a script: the action for frame n runs when the loop
// presents its n-th frame (1 is the first). A loop still running after 500
// frames is ended by a quit request, so a broken dialog fails instead of
// hanging the test.
class DialogTest : public ToolkitTest {
protected:
    DialogTest()
    {
        // Runs after every presented frame. `app.presented` is the running frame count, and it
        // keeps counting through nested loops, so one script can reach inner dialogs too.
        app.onPresent = [this] {
            const auto action = script.find(app.presented);
            if (action != script.end())
                action->second();
            // This check comes after the scripted action, so an entry for a late frame still runs
            // before the loop is told to quit.
            if (app.presented > 500)
                app.requestQuit();
        };
    }
    // Presses and releases in one frame of the modal loop.
    std::function<void()> tapAt(int x, int y)
    {
        // Captures `this`, so the returned action must only run while the fixture is alive.
        return [this, x, y] { tap(x, y); };
    }
    std::function<void()> keyAt(HardwareKey key)
    {
        return [this, key] {
            // The key is pressed and then released within the same action. No key is left held, so
            // a held key can't start repeating into later frames.
            app.postKey(int(key), true);
            app.postKey(int(key), false);
        };
    }

    // Keyed by frame number. Frames with no entry do nothing. Entries stay until cleared, so they
    // apply again to a later exec in the same test.
    std::map<int, std::function<void()>> script;
};

// A dialog that records the keys and taps that reach it.
class ProbeDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Does not call the base handler, so the dialog's own key handling is bypassed and every key
    // that reaches it is only recorded.
    void keyPressEvent(KeyEvent& event) override { keys.push_back(event.keyIndex); }
    void stylusDownEvent(PointerEvent& event) override
    {
        ++downs;
        // Counts first and then forwards, so normal press handling still runs.
        Dialog::stylusDownEvent(event);
    }
    std::vector<int> keys;
    int downs { 0 };
};

TEST_F(DialogTest, MessageBoxReturnsTheIndexOfTheButtonTapped)
{
    struct Case {
        int button;
    };
    for (const int chosen : { 0, 1 }) {
        SCOPED_TRACE(chosen);
        MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Save the game?"), 10, 105, 220, 110, TitleBar::Shown,
                       { QStringLiteral("Yes"), QStringLiteral("No") });
        script.clear();
        app.presented = 0;
        // The tap in frame 2 lands inside the chosen button, 2 pixels in from its corner, past the
        // border.
        script[2] = [&] {
            Button* button = box.button(chosen);
            tap(button->absoluteX() + 2, button->absoluteY() + 2);
        };
        EXPECT_EQ(box.exec(), chosen);
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(box.isRunning());
        EXPECT_TRUE(app.modalStack().empty());
        EXPECT_EQ(app.presented, 3) << "the tap of frame 2 is delivered and answered in frame 3";
    }
}

// The dialog covers (50, 50) to (150, 150), so a tap at (5, 300) lands on the screen behind it.
TEST_F(DialogTest, TapOutsideTheBoxGoesToTheBoxAndChangesNothing)
{
    ProbeDialog dialog(QStringLiteral("Probe"), 50, 50, 100, 100, TitleBar::Shown);
    Probe game(0, 0, 240, 320);
    game.setAcceptsFocus(true);
    app.setFocusWidget(&game);
    script[1] = tapAt(5, 300);
    // Only a press is posted here, with no release, so exactly one key event is expected.
    script[2] = [&] { app.postKey(4, true); };
    script[3] = [&] { dialog.done(9); };
    EXPECT_EQ(dialog.exec(), 9);
    EXPECT_EQ(dialog.downs, 1);
    EXPECT_TRUE(game.downs.empty());
    EXPECT_EQ(dialog.keys, std::vector<int> { 4 }) << "keys go to the dialog, not the focus widget";
    EXPECT_TRUE(game.presses.empty());
}

// The inner exec in frame 1 comes back at once with 0, and the outer loop keeps running until
// `done(3)` in frame 2.
TEST_F(DialogTest, ExecOnARunningDialogReturnsZeroAtOnce)
{
    Dialog dialog(QStringLiteral("Twice"), 50, 50, 100, 100, TitleBar::Shown);
    int inner = -5;
    script[1] = [&] { inner = dialog.exec(); };
    script[2] = [&] { dialog.done(3); };
    EXPECT_EQ(dialog.exec(), 3);
    EXPECT_EQ(inner, 0);
}

TEST_F(DialogTest, AskCentresTheBoxOnTheScreen)
{
    QRect seenGeometry;
    int seenOpacity = 0;
    script[1] = [&] {
        // `ask` creates the box itself, so the top of the modal stack is the only way to reach it.
        Widget* box = app.modalTop();
        seenGeometry = box->geometry();
        seenOpacity = box->opacity();
        Button* yes = static_cast<MessageBox*>(box)->button(0);
        tap(yes->absoluteX() + 1, yes->absoluteY() + 1);
    };
    // The -1 coordinates centre the box: (240 - 220) / 2 = 10 and (320 - 110) / 2 = 105 on the 240
    // by 320 screen. 164 is the opacity the box is expected to have.
    const int answer = MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Really?"), -1, -1, 220, 110,
                                       { QStringLiteral("Yes"), QStringLiteral("No") }, ButtonWidths::Equal, 164, -1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(seenGeometry, QRect(10, 105, 220, 110));
    EXPECT_EQ(seenOpacity, 164);
    EXPECT_TRUE(app.topLevelWidgets().empty()) << "the box is destroyed after the answer";
}

TEST_F(DialogTest, MessageBoxLaysOutLinesAndButtons)
{
    MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Line one\nLine two"), 10, 105, 220, 110, TitleBar::Shown,
                   { QStringLiteral("Yes"), QStringLiteral("No") }, ButtonWidths::Equal);
    script[1] = [&] { box.done(0); };
    box.exec();
    // Client (1, 8) .. (218, 108) under a 7-pixel title bar; buttons 11 tall;
    // text area 101 - 12 - (6 + 11) = 72, two lines of 36.
    ASSERT_EQ(box.lineCount(), 2);
    EXPECT_EQ(box.line(0)->geometry(), QRect(3, 14, 214, 36));
    EXPECT_EQ(box.line(1)->geometry(), QRect(3, 50, 214, 36));
    EXPECT_EQ(box.line(1)->text(), QStringLiteral("Line two"));
    // With equal widths, both buttons take the width of the wider label plus 10.
    const int widest = std::max(textWidth(u"Yes", nullptr), textWidth(u"No", nullptr)) + 10;
    Button* yes = box.button(0);
    Button* no = box.button(1);
    EXPECT_EQ(box.button(2), nullptr);
    // The 214-pixel client row is split into two 107-pixel slots starting at x 3, and each button
    // is centred in its slot. The row's y is 14 + 72 + 6 = 92.
    EXPECT_EQ(yes->geometry(), QRect(3 + (107 - widest) / 2, 92, widest, 11));
    EXPECT_EQ(no->geometry(), QRect(3 + 107 + (107 - widest) / 2, 92, widest, 11));
    // Only the first button starts with a white highlight.
    EXPECT_EQ(yes->color(ColorRole::Highlight), QColor(255, 255, 255));
    EXPECT_NE(no->color(ColorRole::Highlight), QColor(255, 255, 255));
}

TEST_F(DialogTest, MessageBoxWithoutButtonsHasNoButtonRow)
{
    // "\nwait\n" splits into an empty line, "wait" and another empty line. The empty button list
    // leaves the whole client height to the text.
    MessageBox box(QStringLiteral("Note"), QStringLiteral("\nwait\n"), 0, 0, 100, 50, TitleBar::None, {});
    script[1] = [&] { box.done(0); };
    box.exec();
    ASSERT_EQ(box.lineCount(), 3) << "empty lines are kept";
    // No title bar: client (1, 1) .. (98, 48), text area 48 - 12 = 36.
    EXPECT_EQ(box.line(2)->geometry(), QRect(3, 1 + 6 + 24, 94, 12));
}

TEST_F(DialogTest, SlidesInFromTheLeftAndOutToTheRight)
{
    // In the trace, the slide in takes five steps and the slide out takes five more.
    AnimatedDialog dialog(QStringLiteral("Slide"), 10, 100, 220, 100, TitleBar::Shown);
    dialog.setTransition(SlideEdge::Left, SlideEdge::Right, 5, 50);
    // Before exec, the dialog sits one full width (220) off the left edge, where its slide in
    // starts.
    EXPECT_EQ(dialog.x(), -220);
    std::vector<int> xs;
    // Replaces the fixture's callback, so `script` is not used here. This callback has its own
    // quit guard at frame 100.
    app.onPresent = [&] {
        xs.push_back(dialog.x());
        // Frames 5 to 7 show the dialog at rest at x 10. After `done` in frame 7 it moves 46 per
        // step: 56, 102, 148, 194, 240. On the way in, -220 + 46 = -174 becomes -173 after adding
        // a half and truncating.
        if (app.presented == 7)
            dialog.done(2);
        if (app.presented > 100)
            app.requestQuit();
    };
    EXPECT_EQ(dialog.exec(), 2);
    // Rounded by adding a half and truncating toward zero.
    // The frame of the last tick still paints and presents before the loop ends.
    EXPECT_EQ(xs, (std::vector<int> { -173, -127, -81, -35, 10, 10, 10, 56, 102, 148, 194, 240, 240 }));
    EXPECT_EQ(dialog.x(), 240) << "exec returned only after the last step";
    EXPECT_EQ(dialog.y(), 100);
}

TEST_F(DialogTest, RandomEdgesComeFromTheSharedGenerator)
{
    AnimatedDialog dialog(QStringLiteral("Slide"), 10, 100, 220, 100, TitleBar::Shown);
    dialog.setTransition(SlideEdge::Random, SlideEdge::None, 5, 50);
    // A random entry edge puts the dialog one full width or height beyond one of the screen's four
    // sides (240 by 320).
    const bool offScreen = dialog.x() == -220 || dialog.x() == 240 || dialog.y() == -100 || dialog.y() == 320;
    EXPECT_TRUE(offScreen) << dialog.x() << "," << dialog.y();
    script[10] = [&] { dialog.done(1); };
    EXPECT_EQ(dialog.exec(), 1);
    // With no exit edge, the dialog ends at its resting position (10, 100).
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(10, 100));
}

TEST_F(DialogTest, ModalLoopEndsWhenTheProgramIsAskedToQuit)
{
    // A plain top-level widget, so the test can check it is the only one left after the box is
    // gone.
    Widget game(0, 0, 240, 320);
    // A quit request in frame 3 ends the loop of `ask` before any button is tapped.
    script[3] = [&] { app.requestQuit(); };
    const int answer = MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Quit?"), -1, -1, 220, 110,
                                       { QStringLiteral("Yes"), QStringLiteral("No") }, ButtonWidths::Equal, -1, -1);
    EXPECT_EQ(answer, Dialog::noAnswer);
    EXPECT_EQ(app.presented, 3);
    EXPECT_TRUE(app.modalStack().empty());
    EXPECT_EQ(app.topLevelWidgets(), std::vector<Widget*> { &game });
}

TEST_F(DialogTest, ACloseRequestIsTakenUpInsideAModalLoop)
{
    Dialog dialog(QStringLiteral("Question"), 50, 50, 100, 100, TitleBar::Shown);
    // A close request in frame 2 ends the loop with noAnswer and also leaves the program marked to
    // quit.
    script[2] = [&] { app.closeRequested(); };
    EXPECT_EQ(dialog.exec(), Dialog::noAnswer);
    EXPECT_EQ(app.presented, 2);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(DialogTest, DialogDestroyedByItsOwnSlot)
{
    // Its slot deletes the message box while the box's own loop is still running.
    class Closer : public SlotHost {
    public:
        void close(int) { delete box; }
        MessageBox* box { nullptr };
    } closer;
    for (const bool answered : { true, false }) {
        SCOPED_TRACE(answered ? "answered" : "closed unanswered");
        closer.box = new MessageBox(QStringLiteral("Kubrix"), QStringLiteral("Gone?"), 10, 105, 220, 110,
                                    TitleBar::Shown, { QStringLiteral("Yes"), QStringLiteral("No") });
        Button* no = closer.box->button(1);
        // With the box's own connection removed, only Closer reacts to the tap, so the box dies
        // without an answer.
        if (!answered)
            no->clicked.slotDisconnect(closer.box); // no done(): destroyed unanswered
        // In the answered case, the box's own slot still answers 1 and Closer then deletes the
        // box. In both cases exec must return without touching the deleted box.
        connect(no->clicked, &closer, &Closer::close);
        script.clear();
        app.presented = 0;
        // `no` is copied into the action because the loop variable changes with each case.
        script[2] = [&, no] { tap(no->absoluteX() + 1, no->absoluteY() + 1); };
        EXPECT_EQ(closer.box->exec(), answered ? 1 : Dialog::noAnswer); // the box dies inside (ASan)
        EXPECT_TRUE(app.modalStack().empty());
        EXPECT_TRUE(app.topLevelWidgets().empty());
    }
    // One more frame runs after both boxes are gone, so that frame also runs without them.
    app.frame();
}

TEST_F(DialogTest, DialogsNest)
{
    Dialog outer(QStringLiteral("Outer"), 0, 0, 200, 200, TitleBar::Shown);
    Button open(1, QStringLiteral("Open"), 10, 20, 60, 20, &outer);
    class Asker : public SlotHost {
    public:
        void ask(int)
        {
            answer = MessageBox::ask(QStringLiteral("Inner"), QStringLiteral("Sure?"), 10, 210, 200, 100,
                                     { QStringLiteral("Yes"), QStringLiteral("No") }, ButtonWidths::Fitted, -1, -1);
        }
        int answer { -5 };
    } asker;
    connect(open.clicked, &asker, &Asker::ask);
    // The tap at (15, 25) hits the Open button. Its clicked slot runs `ask`, which starts an inner
    // loop while the outer loop is still in frame 1.
    script[1] = tapAt(15, 25);
    script[3] = [&] {
        // The button that opened it still holds its press beneath.
        EXPECT_EQ(app.modalStack().size(), 3u);
        auto* inner = static_cast<MessageBox*>(app.modalTop());
        Button* no = inner->button(1);
        tap(no->absoluteX() + 1, no->absoluteY() + 1);
    };
    // Frame 5 comes after the inner box has answered in frame 4, so this ends the outer loop.
    script[5] = [&] { outer.done(7); };
    EXPECT_EQ(outer.exec(), 7);
    EXPECT_EQ(asker.answer, 1);
    EXPECT_TRUE(app.modalStack().empty());
}

TEST_F(DialogTest, DialogClosedByATimerWhileAButtonIsHeldFreesTheCapture)
{
    Dialog dialog(QStringLiteral("Busy"), 0, 0, 200, 200, TitleBar::Shown);
    Button held(1, QStringLiteral("Held"), 10, 20, 60, 20, &dialog);
    // The stylus is pressed on the button and never released.
    script[1] = [&] { press(15, 25); };
    // The dialog closes while the button still holds the press. The tap that follows must reach
    // the widget behind, which shows the stylus capture was let go.
    script[3] = [&] { dialog.done(4); };
    EXPECT_EQ(dialog.exec(), 4);
    EXPECT_TRUE(app.modalStack().empty());
    Probe game(0, 0, 240, 320);
    tap(100, 300);
    app.frame();
    EXPECT_EQ(game.downs.size(), 1u) << "input reaches the screen again";
}

TEST_F(DialogTest, CapturedBackgroundIsKeptAndRestored)
{
    Widget game(0, 0, 240, 320);
    game.setColor(ColorRole::Background, Qt::blue);
    // This frame paints the blue background that the dialog will capture.
    app.frame();
    Dialog dialog(QStringLiteral("Over"), 20, 20, 100, 100, TitleBar::Shown);
    QColor gameColourDuringLoop;
    script[1] = [&] {
        game.setColor(ColorRole::Background, Qt::red); // not repainted while the dialog runs
    };
    script[3] = [&] {
        // (200, 200) lies outside the dialog, which covers (20, 20) to (120, 120). It still shows
        // the captured blue even though the widget turned red in frame 1.
        gameColourDuringLoop = QColor(redOf(at(200, 200)), greenOf(at(200, 200)), blueOf(at(200, 200)));
        EXPECT_EQ(at(60, 60), seen(dialog.color(ColorRole::Background)));
        dialog.done(0);
    };
    dialog.exec(Backdrop::Captured);
    EXPECT_EQ(gameColourDuringLoop, QColor(Qt::blue));
    // The widget is red by now, so finding blue here means the captured picture was put back
    // rather than repainted.
    EXPECT_EQ(at(60, 60), seen(Qt::blue)) << "the picture behind the dialog is back";
}

TEST_F(DialogTest, WindowIsDraggedByItsTitleBarAndRaisedByAnyPress)
{
    Window back(QStringLiteral("Back"), 20, 20, 100, 80, TitleBar::Shown);
    Window front(QStringLiteral("Front"), 130, 20, 100, 80, TitleBar::Shown);
    EXPECT_EQ(back.layer(), 3);
    EXPECT_EQ(back.titleBarRect(), QRect(1, 1, 98, 7));
    EXPECT_EQ(back.clientRect(), QRect(QPoint(1, 8), QPoint(98, 78)));
    // The drag moves the pointer by (30, 50), so the window moves from (20, 20) to (50, 70).
    press(30, 23); // the title bar, 10 and 3 into the window
    drag(60, 73);
    release(60, 73);
    app.frame();
    EXPECT_EQ(back.geometry().topLeft(), QPoint(50, 70));
    // The last top-level widget is the topmost, so pressing a window raises it.
    EXPECT_EQ(app.topLevelWidgets().back(), &back);
    EXPECT_TRUE(app.modalStack().empty());

    // A press in the client area raises the window but does not move it. The drag comes after the
    // release, so it changes nothing.
    tap(150, 60); // the client area of the other window
    drag(10, 10);
    app.frame();
    EXPECT_EQ(front.geometry().topLeft(), QPoint(130, 20));
    EXPECT_EQ(app.topLevelWidgets().back(), &front);
}

TEST_F(DialogTest, WindowPaintsItsTitleBarAndClient)
{
    auto bold = blockFont(2, 5, rgb(255, 255, 0));
    Window window(QStringLiteral("T"), 0, 0, 40, 30, TitleBar::Shown);
    window.setHighlightFont(bold.get());
    window.setColor(ColorRole::Highlight, Qt::blue);
    window.setColor(ColorRole::Background, Qt::gray);
    app.frame();
    EXPECT_EQ(at(30, 3), seen(Qt::blue)) << "title bar";
    // Title at x 1 + 4, y 1 + (6 - 5 + 1) / 2 + 1 = 3, cut at the bar's bottom (row 7).
    EXPECT_EQ(at(5, 3), rgb(255, 255, 0));
    EXPECT_EQ(at(5, 7), rgb(255, 255, 0));
    EXPECT_EQ(at(20, 20), seen(Qt::gray)) << "client";
}

TEST_F(DialogTest, MessageBoxAnswersByKeys)
{
    using K = HardwareKey;
    // Each key is pressed in its own frame, and the answer is the index of the button expected to
    // end the box. In these cases, B picks "Cancel", "No", "Quit", "Close" or a lone button, and
    // it does nothing when none of these is present.
    const struct {
        const char* what;
        QStringList labels;
        std::vector<HardwareKey> keys;
        int answer;
    } cases[] = {
        { "A presses the first", { "Yes", "No" }, { K::A }, 0 },
        { "right, A", { "Yes", "No" }, { K::Right, K::A }, 1 },
        { "down, down, A", { "Yes", "Just Quit", "Cancel" }, { K::Down, K::Down, K::A }, 2 },
        { "up goes back", { "Yes", "Just Quit", "Cancel" }, { K::Down, K::Down, K::Up, K::A }, 1 },
        { "right stops at the last", { "Yes", "No" }, { K::Right, K::Right, K::Right, K::A }, 1 },
        { "left stops at the first", { "Yes", "No" }, { K::Left, K::A }, 0 },
        { "B: Cancel before No", { "Yes", "Just Quit", "Cancel" }, { K::B }, 2 },
        { "B: No", { "Yes", "No" }, { K::B }, 1 },
        { "B: Quit", { "Again", "Quit" }, { K::B }, 1 },
        { "B: Close", { "Demo", "Close" }, { K::B }, 1 },
        { "B: the only button", { "OK" }, { K::B }, 0 },
        { "B, C and start do nothing without a way back", { "Yes", "Maybe" }, { K::B, K::C, K::Start, K::Right, K::A }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Well?"), 10, 105, 220, 110, TitleBar::Shown, c.labels,
                       ButtonWidths::Equal);
        script.clear();
        app.presented = 0;
        for (std::size_t k = 0; k < c.keys.size(); ++k)
            script[int(k) + 1] = keyAt(c.keys[k]);
        EXPECT_EQ(box.exec(), c.answer);
        EXPECT_EQ(app.presented, int(c.keys.size()) + 1) << "answered by the last key";
    }
}

TEST_F(DialogTest, KeysAnswerTheInnermostOfNestedBoxes)
{
    MessageBox outer(QStringLiteral("Kubrix"), QStringLiteral("Outer"), 10, 105, 220, 110, TitleBar::Shown,
                     { QStringLiteral("Yes"), QStringLiteral("No") });
    int inner = -5;
    // The inner box opens in frame 1. Right in frame 2 and A in frame 3 answer it with Cancel,
    // which is index 1.
    script[1] = [&] {
        inner = MessageBox::ask(QStringLiteral("Kubrix"), QStringLiteral("Inner"), -1, -1, 220, 110,
                                { QStringLiteral("OK"), QStringLiteral("Cancel") }, ButtonWidths::Equal, -1, -1);
    };
    script[2] = keyAt(HardwareKey::Right);
    script[3] = keyAt(HardwareKey::A);
    // Frame 4 closes the inner loop. B then reaches only the outer box, which answers No (1).
    script[5] = keyAt(HardwareKey::B);
    EXPECT_EQ(outer.exec(), 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(DialogTest, TheKeyFocusShowsOnlyWhileTheKeysAreInUse)
{
    MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Well?"), 10, 105, 220, 110, TitleBar::Shown,
                   { QStringLiteral("Yes"), QStringLiteral("No") });
    const Rgb white = seen(QColor(255, 255, 255));
    // The top-left pixel inside each button's border.
    const auto frameOn = [&](int k) {
        const Button* button = box.button(k);
        return at(button->absoluteX() + 1, button->absoluteY() + 1) == white;
    };
    std::vector<std::pair<bool, bool>> seenFrames;
    const auto look = [&] { seenFrames.push_back({ frameOn(0), frameOn(1) }); };
    // At first no button shows the white frame. After Right is pressed, the second button shows it
    // in frame 2.
    script[1] = [&] {
        look();
        app.postKey(int(HardwareKey::Right), true);
    };
    script[2] = [&] {
        look();
        // A tap means the stylus is in use, which hides the key focus again by frame 3.
        tap(5, 5); // outside the box: the stylus is in use again
    };
    script[3] = [&] {
        look();
        box.done(0);
    };
    box.exec();
    EXPECT_EQ(seenFrames, (std::vector<std::pair<bool, bool>> { { false, false }, { false, true }, { false, false } }));
}

// A menu beneath a dialog keeps its focused button, but only the dialog's
// focus is drawn: two white frames at once would leave the player guessing.
TEST_F(DialogTest, OnlyTheTopDialogShowsItsKeyFocus)
{
    Probe menu(0, 0, 240, 320);
    Button play(1, QStringLiteral("Play"), 20, 20, 60, 15, &menu);
    play.setKeyFocus(true);
    // Using a key makes the key focus visible, so the Play button's white frame shows before the
    // box opens.
    app.postKey(int(HardwareKey::Down), true); // the keys are in use
    app.postKey(int(HardwareKey::Down), false);
    app.frame();
    const Rgb white = seen(QColor(255, 255, 255));
    ASSERT_EQ(at(20, 20), white);
    MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Well?"), 10, 105, 220, 110, TitleBar::Shown,
                   { QStringLiteral("Yes"), QStringLiteral("No") });
    std::vector<bool> menuFrame;
    script[1] = [&] { menuFrame.push_back(at(20, 20) == white); };
    script[2] = keyAt(HardwareKey::A);
    box.exec();
    app.frame();
    menuFrame.push_back(at(20, 20) == white);
    EXPECT_EQ(menuFrame, (std::vector<bool> { false, true })) << "hidden under the box, back after it";
}

TEST_F(DialogTest, TheFocusWidgetComesBackWhenTheDialogEnds)
{
    Probe game(0, 0, 240, 320);
    game.setAcceptsFocus(true);
    app.setFocusWidget(&game);
    MessageBox box(QStringLiteral("Kubrix"), QStringLiteral("Well?"), 10, 105, 220, 110, TitleBar::Shown,
                   { QStringLiteral("OK") });
    // A combo box's list takes the focus and drops it when it closes.
    script[1] = [&] { app.setFocusWidget(nullptr); };
    script[2] = keyAt(HardwareKey::A);
    EXPECT_EQ(box.exec(), 0);
    EXPECT_EQ(app.focusWidget(), &game);
}

} // namespace
