// The instructions and credits screens with their texts and inline
// pictures, and the welcome dialog of a first run.

#include "tests/game/ScreensFixture.h"

#include "assets/Theme.h"
#include "game/GameTexts.h"
#include "game/WelcomeDialog.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PulseButton.h"
#include "toolkit/Text.h"

#include <QDir>
#include <QFile>

namespace {

TEST_F(ScreensTest, InstructionsShowTheirTextWithPicturesDealtAnewOnEveryEntry)
{
    displayReady();
    frames(1);
    click(GameButton::Instructions);
    TextView& view = textView();
    const Theme& theme = *Theme::instance();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.text(), GameTexts::instructions());
    EXPECT_TRUE(view.text().startsWith("\nKubrix is an arcade puzzler.\n\nYour task is to eliminate all of the "));
    // The text as it was, then the game's own sections on the controls
    // (the hint's price among them) and on what the objects do.
    EXPECT_TRUE(view.text().contains("Have fun and good luck !\n\nControls:\n"));
    EXPECT_TRUE(view.text().contains("A hint costs 32 points of the score shown"));
    EXPECT_TRUE(view.text().contains("\nObjects:\n\n|E  An elevator"));
    for (const char* line : { "\n|E  An elevator ", "\n|F  A fire pit ", "\n|D  A damaged platform ", "\n|T  A trap door " })
        EXPECT_TRUE(view.text().contains(line)) << line << ": a line with its picture";

    // The board's own pictures; the fire pit and the damaged platform are
    // strips of 20-pixel frames.
    const struct {
        char key;
        ImageId image;
        bool animated;
    } icons[] = {
        { 'B', ImageId::Red, false },  { 'E', ImageId::Elevator, false },    { 'F', ImageId::Fire, true },
        { 'D', ImageId::BrokenWall, true }, { 'S', ImageId::Step, false }, { 'T', ImageId::TrapDoor, false },
        { 'M', ImageId::Demo, false }, { 'C', ImageId::Clock, false },
    };
    for (const auto& expected : icons) {
        const Icon* icon = view.icon(QLatin1Char(expected.key));
        ASSERT_NE(icon, nullptr) << expected.key;
        ASSERT_NE(theme.image(expected.image), nullptr) << expected.key;
        EXPECT_EQ(&icon->image(), theme.image(expected.image)) << expected.key;
        EXPECT_EQ(icon->frameWidth(), expected.animated ? 20 : icon->image().width()) << expected.key;
        EXPECT_EQ(icon->frameCount() > 1, expected.animated) << expected.key;
    }
    // The fire burns while the screen is shown (8 frames a second).
    const int fireFrame = view.icon('F')->currentFrame();
    frames(7);
    EXPECT_NE(view.icon('F')->currentFrame(), fireFrame);

    // Coming back after the pictures changed builds them again.
    click(GameButton::TextBack);
    view.addIcon(QLatin1Char('B'), Icon(theme.image(ImageId::Wall), Ownership::Borrowed));
    click(GameButton::Instructions);
    EXPECT_EQ(&view.icon('B')->image(), theme.image(ImageId::Red));
}

TEST_F(ScreensTest, TheCreditsNameTheLibrariesWithoutAddressesAndHideTheDemoButton)
{
    displayReady();
    frames(1);
    click(GameButton::Credits);
    TextView& view = textView();
    EXPECT_EQ(view.text(), GameTexts::credits(Settings::userLevelsFolder()));
    EXPECT_TRUE(view.text().contains("put in ~/data/kubrix/levels/ are offered")) << "the player's own sets, from home";
    EXPECT_TRUE(view.text().startsWith("\nCredits:\n---"));
    for (const char* library : { "SDL2", "libmikmod", "Qt 6" })
        EXPECT_TRUE(view.text().contains(QLatin1String(library))) << library;
    for (const char* address : { "http", "www.", "@", ".com", ".org", ".net" })
        EXPECT_FALSE(view.text().contains(QLatin1String(address))) << address;
    // The dash lines fit the rows of the view: none wraps.
    const QString dashes = view.text().section(QLatin1Char('\n'), 2, 2) + QLatin1Char('\n');
    int dashRows = 0;
    for (int row = 0; row < view.count(); ++row) {
        if (view.itemText(row).startsWith(QLatin1Char('-'))) {
            ++dashRows;
            EXPECT_EQ(view.itemText(row), dashes) << row;
        }
    }
    EXPECT_EQ(dashRows, 2);

    EXPECT_FALSE(game->button(GameButton::Demo)->isVisible());
    EXPECT_TRUE(game->button(GameButton::TextBack)->isVisible());
    // With the focus on the game widget C does nothing here and B goes back.
    app.setFocusWidget(game);
    key(HardwareKey::C);
    EXPECT_EQ(game->currentScreen(), GameScreen::CreditsScreen);
    key(HardwareKey::B);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    // The instructions show the demo button again.
    click(GameButton::Instructions);
    EXPECT_TRUE(game->button(GameButton::Demo)->isVisible());
}

class WelcomeTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Settings::shared().firstTime = true;
    }

    // Taps the dialog's button once it has slid in; keeps what it showed.
    void answerWith(std::function<const Button*(const WelcomeDialog&)> button)
    {
        inModalFrame(1, [this] { slideStart = welcome()->geometry().topLeft(); });
        inModalFrame(6, [this, button] {
            opened = welcome()->geometry().topLeft();
            message = welcome()->messageView()->text();
            post(*button(*welcome()));
        });
    }
    WelcomeDialog* welcome() const
    {
        auto* dialog = dynamic_cast<WelcomeDialog*>(app.modalTop());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    QPoint slideStart;
    QPoint opened;
    QString message;
};

TEST_F(WelcomeTest, AFirstRunIsGreetedAFifthOfASecondAfterSetUpAndCloseLeavesTheMenu)
{
    displayReady();
    answerWith([](const WelcomeDialog& dialog) { return dialog.closeButton(); });
    frames(5);
    EXPECT_EQ(app.presented, 0) << "too early";
    frames(7);
    ASSERT_GT(app.presented, 0) << "no welcome";

    // In from the left edge, in five steps, to the middle of the screen.
    EXPECT_EQ(slideStart.y(), 65);
    EXPECT_LT(slideStart.x(), 0);
    EXPECT_EQ(opened, QPoint(20, 65));
    EXPECT_EQ(message, "Welcome to Kubrix !\n\nPress 'Demo Game' to see a demonstration of gameplay or press "
                       "'Close' to dismiss this dialog.");
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_TRUE(game->button(GameButton::Play)->isVisible());
    EXPECT_EQ(app.modalTop(), nullptr);

    // Once only.
    const int presented = app.presented;
    frames(100);
    EXPECT_EQ(app.presented, presented);
}

TEST_F(WelcomeTest, ItsDemoButtonStartsTheDemonstrationWithTheInstructionsBehindIt)
{
    ASSERT_TRUE(writeDemo(demos(), 1, 1, levelOneSolution));
    displayReady();
    answerWith([](const WelcomeDialog& dialog) { return dialog.demoButton(); });
    frames(12);
    ASSERT_GT(app.presented, 0) << "no welcome";
    EXPECT_EQ(game->currentScreen(), GameScreen::DemoScreen);
    EXPECT_EQ(game->currentLevelNumber(), 1);
    EXPECT_EQ(game->gameBoard()->levelNumber, 1);
    EXPECT_TRUE(game->button(GameButton::TextBack)->isVisible());
    EXPECT_TRUE(game->button(GameButton::Demo)->isVisible());
    EXPECT_FALSE(textView().isVisible());

    frames(5);
    click(GameButton::TextBack);
    EXPECT_EQ(game->currentScreen(), GameScreen::TitleScreen);
    EXPECT_FALSE(game->gameTimer()->isActive());
}

// A first run left at once, its settings unwritable: the welcome slid in
// over "Unable to save settings.".
TEST_F(WelcomeTest, NoWelcomeOverWhatTheQuitSays)
{
    // A folder where the file should be.
    QFile::remove(SettingsStore::standardPath());
    ASSERT_TRUE(QDir().mkpath(SettingsStore::standardPath()));
    displayReady();
    bool welcomed = false;
    QString told;
    app.onPresent = [&] {
        for (Widget* open : app.modalStack())
            welcomed = welcomed || dynamic_cast<WelcomeDialog*>(open);
        if (auto* box = dynamic_cast<MessageBox*>(app.modalTop()); box && app.presented >= 30) {
            told = box->line(0)->text();
            box->done(0);
        }
        if (app.presented > 5000)
            app.requestQuit();
    };
    click(GameButton::Quit);
    QDir(SettingsStore::standardPath()).removeRecursively();
    EXPECT_EQ(told, QStringLiteral("Unable to save settings."));
    EXPECT_FALSE(welcomed);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(ScreensTest, NoWelcomeOnceTheGameHasBeenQuit)
{
    displayReady();
    frames(30);
    EXPECT_EQ(app.presented, 0);
}

} // namespace
