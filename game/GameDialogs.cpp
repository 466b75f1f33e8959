// The game widget's own dialogs: the welcome of a first run and the options.

#include "game/GameWidget.h"

#include "assets/Theme.h"
#include "game/OptionsDialog.h"
#include "game/WelcomeDialog.h"
#include "persistence/Settings.h"
#include "sound/SoundPlayer.h"
#include "toolkit/TextView.h"

void GameWidget::showWelcome()
{
    int answer = 0;
    {
        WelcomeDialog welcome(10, 10, 200, 190);
        answer = welcome.exec(false);
    }
    requestFullRepaint();
    if (answer == WelcomeDialog::startDemo) {
        // With the instructions behind it, "Go Back" leads to the menu.
        setScreen(GameScreen::InstructionsScreen);
        setScreen(GameScreen::DemoScreen);
    }
}

void GameWidget::showOptions()
{
    Settings& settings = Settings::shared();
    bool playSounds = settings.playSounds;
    bool playMusic = settings.playMusic;
    bool progressSaving = settings.progressSaving;
    bool timeLimit = settings.timeLimit;
    int timeoutValue = settings.timeoutValue;
    QString theme = settings.theme;
    int answer = 0;
    {
        // The level set is chosen on the setting itself.
        OptionsDialog options(settings.currentLevelName, theme, playSounds, playMusic, progressSaving, timeLimit,
                              timeoutValue, 10, 10, 232, 280);
        answer = options.exec(false);
    }
    requestFullRepaint();
    if (answer != OptionsDialog::saved)
        return;

    settings.playSounds = playSounds;
    settings.playMusic = playMusic;
    settings.progressSaving = progressSaving;
    settings.timeLimit = timeLimit;
    settings.timeoutValue = timeoutValue;
    // Paused or resumed where it is, never restarted.
    if (SoundPlayer* sound = SoundPlayer::instance())
        sound->setMusicOn(settings.playMusic);

    if (theme == settings.theme)
        return;
    settings.theme = theme;
    Theme* pictures = Theme::instance();
    if (!pictures)
        return;
    if (!pictures->loadGraphicSet(theme)) {
        settings.theme = QStringLiteral("Default");
        pictures->loadGraphicSet(settings.theme);
    }
    // They showed pictures of the set just discarded.
    textView->clearIcons();
}
