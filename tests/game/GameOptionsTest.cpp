// The Options command: the dialog on copies of the settings, and what Save
// applies (the settings, the music paused or resumed, the graphic set) and
// Cancel does not.

#include "tests/game/ScreensFixture.h"

#include "assets/Theme.h"
#include "game/OptionsDialog.h"
#include "sound/SoundPlayer.h"
#include "toolkit/ComboBox.h"

#include <mikmod.h>

namespace {

using Row = OptionsDialog::Row;

// Each test opens the Options dialog from the title screen through changeOptions, then reads the
// outcome from Settings::shared, the Theme pictures and the libmikmod player. The outcome is never
// read from the dialog itself.
class GameOptionsTest : public ScreensTest {
protected:
    // Opens the options, lets `choose` set the selectors once the dialog has
    // slid in, and closes it with Save or Cancel.
    void changeOptions(const std::function<void(OptionsDialog&)>& choose, bool save)
    {
        // The dialog runs a modal loop inside the click on the Options button, so the answer has
        // to be queued before that click. Posting Save or Cancel from inside the loop is what ends
        // it and lets click return.
        inModalFrame(6, [this, choose, save] {
            // If the top modal widget is not an OptionsDialog, ASSERT_NE leaves the lambda before
            // `choose` runs. That failure is then reported against the test.
            auto* options = dynamic_cast<OptionsDialog*>(app.modalTop());
            ASSERT_NE(options, nullptr);
            choose(*options);
            // The button is posted as an event rather than called, so the dialog closes through
            // its own event handling, as it would for a tap.
            post(save ? *options->saveButton() : *options->cancelButton());
        });
        click(GameButton::Options);
        // Whichever button closed it, the dialog must be gone and the title screen back by the
        // time click returns.
        EXPECT_EQ(app.modalTop(), nullptr);
        EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    }

    // All six rows are changed. The Save test shows what these indices mean: index 1 turns sounds,
    // music, the time limit and the abort prompt off and picks "Flags", and Speed index 0 gives a
    // timeoutValue of 18.
    static void chooseEverythingElse(OptionsDialog& options)
    {
        options.selector(Row::Sounds)->setCurrentItem(1);
        options.selector(Row::Music)->setCurrentItem(1);
        options.selector(Row::Speed)->setCurrentItem(0);
        options.selector(Row::TimeLimit)->setCurrentItem(1);
        options.selector(Row::PromptOnAbort)->setCurrentItem(1);
        options.selector(Row::GraphicSet)->setCurrentItem(1);
    }

    // The music state is read from the player itself, so the tests see what is really audible and
    // not just what the settings claim.
    static bool musicPaused() { return Player_Paused(); }
};

TEST_F(GameOptionsTest, CancelLeavesTheSettingsTheMusicAndThePicturesAsTheyWere)
{
    displayReady();
    frames(1);
    // The whole settings object is copied, so after Cancel each relevant field can be compared
    // with its earlier value.
    const Settings before = Settings::shared();
    // The red block picture's address is kept. Finding the same pointer afterwards shows that the
    // graphic set was not reloaded.
    const Surface* red = Theme::instance()->image(ImageId::Red);
    const bool paused = musicPaused();
    changeOptions(chooseEverythingElse, false);

    const Settings& after = Settings::shared();
    EXPECT_EQ(after.playSounds, before.playSounds);
    EXPECT_EQ(after.playMusic, before.playMusic);
    EXPECT_EQ(after.timeoutValue, before.timeoutValue);
    EXPECT_EQ(after.timeLimit, before.timeLimit);
    EXPECT_EQ(after.progressSaving, before.progressSaving);
    EXPECT_EQ(after.theme, before.theme);
    EXPECT_EQ(after.currentLevelName, before.currentLevelName);
    EXPECT_EQ(Theme::instance()->image(ImageId::Red), red);
    EXPECT_EQ(musicPaused(), paused);
}

TEST_F(GameOptionsTest, SaveTakesTheChoicesOverAndLoadsTheNewGraphicSet)
{
    displayReady();
    frames(1);
    changeOptions(chooseEverythingElse, true);

    const Settings& settings = Settings::shared();
    EXPECT_FALSE(settings.playSounds);
    EXPECT_FALSE(settings.playMusic);
    EXPECT_EQ(settings.timeoutValue, 18);
    EXPECT_FALSE(settings.timeLimit);
    EXPECT_FALSE(settings.progressSaving);
    EXPECT_EQ(settings.theme, "Flags");
    // The expected count is the number of Flags_*.png files in the data folder. The test therefore
    // follows whatever pictures are shipped, not a fixed number.
    const int flags = int(QDir(QStringLiteral(KUBRIX_DATA_DIR "/themes")).entryList({ "Flags_*.png" }).size());
    EXPECT_EQ(Theme::instance()->setPictureCount(), flags);
    EXPECT_NE(Theme::instance()->image(ImageId::Red), nullptr);
    // The new speed drives the next game.
    click(GameButton::Play);
    // The game timer's frequency is the saved timeoutValue. This ties the Speed choice to the
    // clock of the next game.
    EXPECT_EQ(game->gameTimer()->frequency(), 18);
}

TEST_F(GameOptionsTest, TheMusicIsPausedOrResumedNeverRestarted)
{
    displayReady();
    frames(1);
    // Pausing and the module checks need a loaded module, and none exists without an audio output.
    if (!SoundPlayer::instance()->musicAvailable())
        GTEST_SKIP() << "libmikmod found no output";
    struct Case {
        const char* what;
        bool playingBefore;
        std::vector<int> choices; // Music selector indices, in order (0 "Yes", 1 "No")
        bool pausedAfter;
    };
    // Only the last choice of each case decides the outcome. For example, {1, 0} turns the music
    // off and then on again before Save, so the music ends up playing and is not paused.
    const Case cases[] = {
        { "off and on again while open", true, { 1, 0 }, false },
        { "turned off", true, { 1 }, true },
        { "left off", false, { 1 }, true },
        { "turned on", false, { 0 }, false },
    };
    for (const Case& c : cases) {
        Settings::shared().playMusic = c.playingBefore;
        // The setting and the player are both set, so each case starts with them in agreement,
        // whatever the previous case left behind.
        SoundPlayer::instance()->setMusicOn(c.playingBefore);
        ASSERT_EQ(musicPaused(), !c.playingBefore) << c.what;
        // The loaded module is remembered here. Finding the same module after Save shows that the
        // music was paused or resumed, not loaded again.
        const MODULE* song = Player_GetModule();
        ASSERT_NE(song, nullptr);
        changeOptions(
            [&](OptionsDialog& options) {
                for (const int choice : c.choices)
                    options.selector(Row::Music)->setCurrentItem(choice);
            },
            true);
        EXPECT_EQ(musicPaused(), c.pausedAfter) << c.what;
        EXPECT_EQ(Player_GetModule(), song) << c.what << ": the same song goes on";
        EXPECT_EQ(Settings::shared().playMusic, !c.pausedAfter) << c.what;
    }
}

TEST_F(GameOptionsTest, TheSameGraphicSetIsNotLoadedAgain)
{
    displayReady();
    frames(1);
    const Surface* red = Theme::instance()->image(ImageId::Red);
    // Only the Sounds row changes. The graphic set row keeps the current set, so Save must not
    // replace the red picture.
    changeOptions([](OptionsDialog& options) { options.selector(Row::Sounds)->setCurrentItem(1); }, true);
    EXPECT_EQ(Theme::instance()->image(ImageId::Red), red);
}

TEST_F(GameOptionsTest, AGraphicSetThatCannotBeLoadedFallsBackToDefault)
{
    // A program folder whose themes hold the default set only.
    const QString program = folder.path() + QStringLiteral("/program");
    // Only the default pictures are linked into the themes folder. Choosing index 1 (Flags)
    // therefore finds none of its files. Symbolic links reuse the real common data and sounds
    // without copying them.
    QDir().mkpath(program + QStringLiteral("/themes"));
    ASSERT_TRUE(QFile::link(QStringLiteral(KUBRIX_DATA_DIR "/common"), program + QStringLiteral("/common")));
    ASSERT_TRUE(QFile::link(QStringLiteral(KUBRIX_DATA_DIR "/sounds"), program + QStringLiteral("/sounds")));
    const QDir themes(QStringLiteral(KUBRIX_DATA_DIR "/themes"));
    const QStringList defaults = themes.entryList({ "Default_*.png" });
    for (const QString& file : defaults)
        ASSERT_TRUE(QFile::link(themes.filePath(file), program + QStringLiteral("/themes/") + file));
    // The folder is set before the display opens, so every load in this test reads from the
    // reduced folder.
    Settings::shared().programFolder = program + QLatin1Char('/');

    displayReady();
    frames(1);
    // The instructions are opened and left first, so the text view has taken its icons from the
    // current set before the set is discarded.
    click(GameButton::Instructions);
    click(GameButton::TextBack);
    changeOptions([](OptionsDialog& options) { options.selector(Row::GraphicSet)->setCurrentItem(1); }, true);
    // The failed load falls back to "Default": the setting, the picture count and the red picture
    // all come from the default set.
    EXPECT_EQ(Settings::shared().theme, "Default");
    EXPECT_EQ(Theme::instance()->setPictureCount(), int(defaults.size()));
    EXPECT_NE(Theme::instance()->image(ImageId::Red), nullptr);
    // The instructions' pictures of the discarded set are gone with it.
    EXPECT_EQ(textView().icon(QLatin1Char('B')), nullptr);
    // Opening the instructions again builds icon 'B' anew from the reloaded set. Its image is then
    // the very Surface the Theme gives for red.
    click(GameButton::Instructions);
    EXPECT_EQ(&textView().icon(QLatin1Char('B'))->image(), Theme::instance()->image(ImageId::Red));
}

} // namespace
