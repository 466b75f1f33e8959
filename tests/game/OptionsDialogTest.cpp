// The options dialog on its own: what it shows for the caller's values, its
// layout and slides, and what Save and Cancel write back.

#include "game/OptionsDialog.h"

#include "settings/Settings.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/ListBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

using Row = OptionsDialog::Row;

// Each test gets a temporary program folder and a script of actions keyed by the count of
// presented frames; the dialog's own event loop presents frames, and onPresent plays the script.
class OptionsDialogTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The shared settings point at the temporary folder, with a trailing slash, so the dialog
        // reads level sets from this test's own levels folder.
        Settings::shared().programFolder = folder.path() + QLatin1Char('/');
        // This runs once per presented frame. It looks up the current frame count in the script
        // and runs the action stored there, if there is one.
        app.onPresent = [this] {
            const auto action = script.find(app.presented);
            if (action != script.end())
                action->second();
            if (app.presented > 500)
                app.requestQuit(); // a dialog nobody answers fails instead of hanging
        };
    }

    // The file is left empty: the dialog lists level sets by file name alone, as the later tests
    // show with empty files.
    void addLevelSet(const QString& fileName)
    {
        QDir().mkpath(folder.path() + QStringLiteral("/levels"));
        QFile file(folder.path() + QStringLiteral("/levels/") + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<OptionsDialog> makeDialog()
    {
        // The caller's seven values go in by reference and are only written back on Save. The last
        // two numbers match the 232 x 280 size that the layout test checks.
        return std::make_unique<OptionsDialog>(levelName, theme, sounds, music, prompt, limit, speed, 10, 10, 232,
                                               280);
    }

    // Runs the dialog; `choose` acts once it has slid in, then `answer` is
    // tapped. Returns exec()'s result.
    int run(OptionsDialog& dialog, const std::function<void()>& choose, Button* answer)
    {
        // The actions are scheduled relative to the frames already presented. If presented is 100,
        // the choice runs at frame 106, once the dialog has slid in, and the answer is tapped at
        // frame 107.
        const int first = app.presented;
        script[first + 6] = choose;
        script[first + 7] = [this, answer] { tapOn(*answer); };
        return dialog.exec();
    }

    // The tap lands on the centre of the widget's rectangle in screen coordinates.
    void tapOn(const Widget& widget) { tap(widget.mapRect().center().x(), widget.mapRect().center().y()); }

    // These are the texts of the selector's popup list, in list order, as the dialog filled it.
    static QStringList items(const ComboBox& box)
    {
        QStringList texts;
        for (int k = 0; k < box.popupList()->count(); ++k)
            texts << box.popupList()->itemText(k);
        return texts;
    }

    QTemporaryDir folder;
    std::map<int, std::function<void()>> script;
    // The caller's values.
    QString levelName;
    QString theme { QStringLiteral("Default") };
    bool sounds { true };
    bool music { true };
    bool prompt { true };
    bool limit { true };
    int speed { 40 };
};

TEST_F(OptionsDialogTest, OpensOnTheCallersValues)
{
    addLevelSet(QStringLiteral("Extra.levels"));
    // The chosen array holds one expected current item per row, indexed by Row in caption order:
    // sounds, music, speed, limit, prompt, graphic set, level set.
    struct Case {
        const char* what;
        std::function<void()> values;
        std::array<int, OptionsDialog::rowCount> chosen;
    };
    // Speed 40 opens on item 3 ("Fast"), 18 on item 0 and 50 on item 4. The case-changed names
    // "flags" and "extra" match nothing, so both rows fall back to item 0.
    const Case cases[] = {
        { "defaults", [] {}, { 0, 0, 3, 0, 0, 0, 0 } },
        { "everything off",
          [&] {
              sounds = music = prompt = limit = false;
              speed = 18;
              theme = QStringLiteral("Letters");
              levelName = QStringLiteral("Extra");
          },
          { 1, 1, 0, 1, 1, 2, 1 } },
        { "a speed not offered and names in other case",
          [&] {
              speed = 35;
              theme = QStringLiteral("flags");
              levelName = QStringLiteral("extra");
          },
          { 1, 1, 0, 1, 1, 0, 0 } },
        { "the fastest speed", [&] { speed = 50; }, { 1, 1, 4, 1, 1, 0, 0 } },
    };
    for (const Case& c : cases) {
        // The cases are not reset between iterations, so each one builds on the values the
        // previous one left. That is why the last two cases still expect the yes/no rows on item
        // 1.
        c.values();
        const auto dialog = makeDialog();
        for (int row = 0; row < OptionsDialog::rowCount; ++row)
            EXPECT_EQ(dialog->selector(Row(row))->currentItem(), c.chosen[std::size_t(row)]) << c.what << " row " << row;
    }
}

TEST_F(OptionsDialogTest, SevenCaptionedSelectorsCentredAndLaidOut)
{
    const auto dialog = makeDialog();
    // Geometry is checked after relayout, with the dialog not yet shown.
    dialog->relayout();
    // Centred on the 240 x 320 screen; it starts below the bottom edge.
    EXPECT_EQ(dialog->title(), "Game Options");
    EXPECT_EQ(dialog->geometry().size(), QSize(232, 280));
    // x 4 centres the 232-wide dialog on the 240-wide screen, since (240 - 232) / 2 = 4. y 320 is
    // the screen's bottom edge, the point the slide starts from.
    EXPECT_EQ(dialog->geometry().topLeft(), QPoint(4, 320));
    EXPECT_EQ(dialog->opacity(), 144);

    const char* const captions[] = { "Play Sound Effects:", "Play Music:",      "Game Speed:", "Time/Moves Limit:",
                                     "Prompt on Abort:",    "Graphic Set:",     "Levels Set:" };
    const QStringList yesNo { "Yes", "No" };
    const QStringList rowItems[] = { yesNo, yesNo, { "Very Slow", "Slow", "Normal", "Fast", "Very Fast" },
                                     { "Enabled", "Disabled" }, yesNo, { "Default", "Flags", "Letters" },
                                     { "Default" } };
    for (int row = 0; row < OptionsDialog::rowCount; ++row) {
        const Button& caption = *dialog->caption(Row(row));
        const ComboBox& box = *dialog->selector(Row(row));
        EXPECT_EQ(caption.text(), captions[row]);
        // Rows are 30 pixels apart. Row 0's caption sits at (4, 30) and row 6's at (4, 210).
        EXPECT_EQ(caption.geometry().topLeft(), QPoint(4, 30 + 30 * row)) << row;
        EXPECT_EQ(items(box), rowItems[row]) << row;
        const int width = row == int(Row::LevelSet) ? 135 : 88;
        // Each selector is right-aligned 10 pixels in from the dialog's edge and sits 2 pixels
        // above its caption. Row 0 gives x = 232 - 10 - 88 = 134, y = 28. The wider level-set row
        // 6 gives x = 87, y = 208.
        EXPECT_EQ(box.geometry(), QRect(232 - 10 - width, 28 + 30 * row, width, 20)) << row;
        EXPECT_EQ(box.opacity(), -1);
    }
    EXPECT_EQ(dialog->saveButton()->geometry(), QRect(10, 245, 60, 20));
    // Cancel mirrors Save: 232 - 10 - 60 = 162.
    EXPECT_EQ(dialog->cancelButton()->geometry(), QRect(162, 245, 60, 20));
    EXPECT_EQ(dialog->saveButton()->text(), "Save");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
}

TEST_F(OptionsDialogTest, SaveWritesEveryChoiceAfterSlidingInAndOut)
{
    addLevelSet(QStringLiteral("Extra.levels"));
    const auto dialog = makeDialog();
    QPoint opened;
    const int result = run(
        *dialog,
        [&] {
            opened = dialog->geometry().topLeft();
            dialog->selector(Row::Sounds)->setCurrentItem(1);
            dialog->selector(Row::Music)->setCurrentItem(1);
            dialog->selector(Row::Speed)->setCurrentItem(2);
            dialog->selector(Row::TimeLimit)->setCurrentItem(1);
            dialog->selector(Row::PromptOnAbort)->setCurrentItem(1);
            dialog->selector(Row::GraphicSet)->setCurrentItem(2);
            dialog->selector(Row::LevelSet)->setCurrentItem(1);
        },
        dialog->saveButton());

    // Frame 6 sees the dialog at its resting place, 20 pixels down from the top edge.
    EXPECT_EQ(opened, QPoint(4, 20));
    EXPECT_EQ(result, OptionsDialog::saved);
    // It left through the bottom edge before exec() returned.
    EXPECT_EQ(dialog->geometry().top(), 320);
    EXPECT_FALSE(sounds);
    EXPECT_FALSE(music);
    // Speed item 2 ("Normal") is written as 30.
    EXPECT_EQ(speed, 30);
    EXPECT_FALSE(limit);
    EXPECT_FALSE(prompt);
    EXPECT_EQ(theme, "Letters");
    // The level-set list is Default followed by Extra, so item 1 writes the name of the file
    // without its extension.
    EXPECT_EQ(levelName, "Extra");
}

TEST_F(OptionsDialogTest, CancelWritesNothing)
{
    addLevelSet(QStringLiteral("Extra.levels"));
    levelName = QStringLiteral("Extra");
    const auto dialog = makeDialog();
    const int result = run(
        *dialog,
        [&] {
            for (int row = 0; row < OptionsDialog::rowCount; ++row)
                dialog->selector(Row(row))->setCurrentItem(0);
            dialog->selector(Row::Sounds)->setCurrentItem(1);
        },
        dialog->cancelButton());
    // Cancel makes exec() return 0, not OptionsDialog::saved.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(sounds);
    EXPECT_TRUE(music);
    EXPECT_EQ(speed, 40);
    EXPECT_EQ(theme, "Default");
    EXPECT_EQ(levelName, "Extra");
}

TEST_F(OptionsDialogTest, ASpeedNotOfferedOpensOnVerySlowAndSaveStoresIt)
{
    speed = 35;
    const auto dialog = makeDialog();
    EXPECT_EQ(run(*dialog, [] {}, dialog->saveButton()), OptionsDialog::saved);
    // An unoffered speed is not kept. Saving without touching the row writes item 0's speed, 18,
    // in place of 35.
    EXPECT_EQ(speed, 18);
}

TEST_F(OptionsDialogTest, LevelSetsAreTheLevelsFilesAndEveryDefaultIsTheBuiltInSet)
{
    // Listed by name; the extension's case does not matter; folders and
    // other files are not level sets.
    addLevelSet(QStringLiteral("Default.levels"));
    addLevelSet(QStringLiteral("Puzzles.LEVELS"));
    addLevelSet(QStringLiteral("notes.txt"));
    QDir().mkpath(folder.path() + QStringLiteral("/levels/folder.levels"));
    levelName = QStringLiteral("Puzzles");
    {
        const auto dialog = makeDialog();
        // "Default" appears twice: first the built-in set, then the file Default.levels.
        // "Puzzles.LEVELS" is listed as "Puzzles", while notes.txt and the directory named
        // folder.levels are left out.
        EXPECT_EQ(items(*dialog->selector(Row::LevelSet)), (QStringList { "Default", "Default", "Puzzles" }));
        EXPECT_EQ(dialog->selector(Row::LevelSet)->currentItem(), 2);
    }
    for (const int chosen : { 0, 1 }) {
        levelName = QStringLiteral("Puzzles");
        const auto dialog = makeDialog();
        run(*dialog, [&] { dialog->selector(Row::LevelSet)->setCurrentItem(chosen); }, dialog->saveButton());
        // Both the built-in entry and the Default.levels file save as an empty level name.
        EXPECT_EQ(levelName, "") << chosen;
    }
}

TEST_F(OptionsDialogTest, ThePlayersOwnSetsAreListedOnceBesideTheShippedOnes)
{
    addLevelSet(QStringLiteral("Tactics.levels"));
    addLevelSet(QStringLiteral("Shipped.levels"));
    const QString own = Settings::userLevelsFolder();
    ASSERT_TRUE(QDir().mkpath(own));
    for (const char* name : { "Tactics.levels", "Mine.levels" }) {
        QFile file(own + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto dialog = makeDialog();
    // Tactics exists in both folders but appears once, and the merged names follow the built-in
    // Default in sorted order.
    EXPECT_EQ(items(*dialog->selector(Row::LevelSet)), (QStringList { "Default", "Mine", "Shipped", "Tactics" }));
    QDir(own).removeRecursively();
}

TEST_F(OptionsDialogTest, ChoosingWithTheStylusThroughThePopup)
{
    const auto dialog = makeDialog();
    const ComboBox& box = *dialog->selector(Row::Music);
    const int first = app.presented;
    // Frame 6 opens the popup, frame 8 picks from it and frame 10 saves. The gaps leave frames for
    // the popup to appear and close.
    script[first + 6] = [&] { tapOn(box); };
    // The popup opens below the selector; its second row is "No".
    script[first + 8] = [&] {
        const QRect popup = box.popupList()->mapRect();
        const int row = box.popupList()->itemHeight();
        // This aims at the middle of row 1, just past the list's 1-pixel border. With an item
        // height of 16, the tap lands at top + 1 + 16 + 8.
        tap(popup.center().x(), popup.top() + 1 + row + row / 2);
    };
    script[first + 10] = [&] { tapOn(*dialog->saveButton()); };
    EXPECT_EQ(dialog->exec(), OptionsDialog::saved);
    EXPECT_FALSE(music);
    EXPECT_TRUE(sounds);
}

TEST_F(OptionsDialogTest, EveryRowSaveAndCancelByKeys)
{
    using K = HardwareKey;
    const struct {
        const char* what;
        std::vector<HardwareKey> keys;
        int result;
        bool sounds, music;
        int speed;
        QString theme;
    } cases[] = {
        { "A on the first row opens its list, down, A takes No; B cancels",
          { K::A, K::Down, K::A, K::B }, 0, true, true, 40, "Default" },
        { "right steps a row's choice, down to Save, A",
          { K::Right, K::Down, K::Right, K::Right, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::A },
          OptionsDialog::saved, false, false, 40, "Default" },
        { "the speed's list: up, A; left on Cancel goes to Save",
          { K::Down, K::Down, K::A, K::Up, K::A, K::Down, K::Down, K::Down, K::Right, K::Down, K::Down, K::Down,
            K::Left, K::A },
          OptionsDialog::saved, true, true, 30, "Flags" },
        { "B closes an open list unchanged",
          { K::Down, K::A, K::Down, K::B, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::A },
          OptionsDialog::saved, true, true, 40, "Default" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog writes through to these fields, so each case starts again from the same
        // values.
        sounds = music = true;
        speed = 40;
        theme = QStringLiteral("Default");
        const auto dialog = makeDialog();
        // Clearing drops the previous case's frame numbers. app.presented keeps counting across
        // cases, so the new frames are later ones.
        script.clear();
        // Once it has slid in, a key (press and release) every other frame.
        int frame = app.presented + 6;
        for (const HardwareKey key : c.keys) {
            script[frame] = [this, key] { app.postKey(int(key), true); };
            script[frame + 1] = [this, key] { app.postKey(int(key), false); };
            frame += 2;
        }
        EXPECT_EQ(dialog->exec(), c.result);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(speed, c.speed);
        EXPECT_EQ(theme, c.theme);
        // Whichever way a case ends, no popup list or dialog is left on the modal stack.
        EXPECT_TRUE(app.modalStack().empty());
    }
}

TEST_F(OptionsDialogTest, OnlyTheFirstAnswerCounts)
{
    // Cancel tapped while the dialog slides out after Save: the values are
    // written and Save stands, as the caller must apply what was written.
    const auto dialog = makeDialog();
    const int first = app.presented;
    script[first + 6] = [&] {
        dialog->selector(Row::Sounds)->setCurrentItem(1);
        // Save is answered at frame 6, and a second answer, Cancel, arrives at frame 7 while the
        // dialog slides out. exec() still returns saved and the sounds choice is written.
        dialog->done(OptionsDialog::saved);
    };
    script[first + 7] = [&] { dialog->done(0); };
    EXPECT_EQ(dialog->exec(), OptionsDialog::saved);
    EXPECT_FALSE(sounds);
}

} // namespace
