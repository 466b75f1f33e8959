#include "ToolkitFixture.h"

#include "Probe.h"
#include "toolkit/Dialog.h"

#include <memory>
#include <vector>

namespace {

// A widget whose arrows repeat, as a menu's or a cursor's would.
class ArrowProbe : public Probe {
public:
    using Probe::Probe;
    bool repeatsKey(const KeyEvent& event) const override { return event.keyIndex <= int(HardwareKey::Right); }
};

class KeyRepeatTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        screenWidget.setAcceptsFocus(true);
        app.setFocusWidget(&screenWidget);
    }
    // The frames (0: the one delivering the press) on which a press of the key arrived.
    std::vector<int> pressFrames(int frameCount, HardwareKey key)
    {
        std::vector<int> arrived;
        for (int frame = 0; frame < frameCount; ++frame) {
            const std::size_t before = screenWidget.presses.size();
            app.frame();
            for (std::size_t k = before; k < screenWidget.presses.size(); ++k) {
                if (screenWidget.presses[k] == int(key))
                    arrived.push_back(frame);
            }
        }
        return arrived;
    }

    ArrowProbe screenWidget { 0, 0, 240, 320 };
};

TEST_F(KeyRepeatTest, AHeldArrowRepeatsAfterAQuarterSecondThenTwelveTimesASecond)
{
    app.postKey(int(HardwareKey::Right), true);
    const std::vector<int> arrived = pressFrames(13 + 51, HardwareKey::Right); // a quarter second, then a second
    ASSERT_GE(arrived.size(), 2u);
    EXPECT_EQ(arrived[0], 0);
    // At 50 frames a second: 250 ms is the 13th frame after the press.
    EXPECT_EQ(arrived[1], 13);
    const auto inLastSecond = std::count_if(arrived.begin(), arrived.end(), [](int f) { return f > 13 && f <= 13 + 50; });
    EXPECT_EQ(inLastSecond, 12);
    EXPECT_TRUE(screenWidget.releases.empty()) << "a repeat is a press, never a release";
}

TEST_F(KeyRepeatTest, ReleaseOrAnotherKeyEndsTheRepeatAndOnlyRepeatingKeysRepeat)
{
    app.postKey(int(HardwareKey::Down), true);
    frames(20);
    app.postKey(int(HardwareKey::Down), false);
    EXPECT_TRUE(pressFrames(40, HardwareKey::Down).empty()) << "let go";

    app.postKey(int(HardwareKey::Left), true);
    frames(20);
    app.postKey(int(HardwareKey::A), true); // a second key while the first is held
    EXPECT_TRUE(pressFrames(40, HardwareKey::Left).empty()) << "the newer key took over";
    EXPECT_EQ(screenWidget.presses.back(), int(HardwareKey::A)) << "A does not repeat";
    app.postKey(int(HardwareKey::A), false);
    app.postKey(int(HardwareKey::Left), false);
    frames(1);
}

TEST_F(KeyRepeatTest, AKeyHeldWhenADialogOpensDoesNotReachIt)
{
    class KeyDialog : public Dialog {
    public:
        using Dialog::Dialog;
        void keyPressEvent(KeyEvent& event) override { keys.push_back(event.keyIndex); }
        std::vector<int> keys;
    };
    app.postKey(int(HardwareKey::Right), true);
    frames(5);
    KeyDialog dialog(20, 20, 100, 100);
    app.onPresent = [&] {
        if (app.presented == 60) // a second of the held key inside the dialog
            dialog.done(0);
    };
    dialog.exec();
    EXPECT_TRUE(dialog.keys.empty());
    const std::size_t pressesBefore = screenWidget.presses.size();
    frames(40);
    EXPECT_EQ(screenWidget.presses.size(), pressesBefore) << "nor does it start again after the dialog";
}

TEST_F(KeyRepeatTest, AWidgetGoneWhileItsKeyIsHeldTakesTheRepeatAlong)
{
    auto list = std::make_unique<ArrowProbe>(0, 0, 100, 100);
    list->setAcceptsFocus(true);
    app.setFocusWidget(list.get());
    app.postKey(int(HardwareKey::Up), true);
    frames(2);
    list.reset();
    // A widget made now may well take the gone one's place in memory.
    auto next = std::make_unique<ArrowProbe>(0, 0, 100, 100);
    next->setAcceptsFocus(true);
    app.setFocusWidget(next.get());
    frames(40);
    EXPECT_TRUE(next->presses.empty());
}

} // namespace
