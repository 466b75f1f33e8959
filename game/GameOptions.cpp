/*
 * Runs the options dialog on local copies of the settings and writes them back only when the
 * answer is saved.
 */
#include "game/GameOptions.h"

#include "assets/Theme.h"
#include "game/OptionsDialog.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

GameOptions::Outcome GameOptions::edit()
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
        answer = options.exec();
    }
    // Cancel or any other answer leaves every setting untouched.
    if (answer != OptionsDialog::saved)
        return Outcome::Unchanged;

    settings.playSounds = playSounds;
    settings.playMusic = playMusic;
    settings.progressSaving = progressSaving;
    settings.timeLimit = timeLimit;
    settings.timeoutValue = timeoutValue;
    if (SoundPlayer* sound = SoundPlayer::instance())
        sound->setMusicOn(settings.playMusic);

    // An unchanged theme needs no reload and reports a plain save.
    if (theme == settings.theme)
        return Outcome::Saved;
    settings.theme = theme;
    Theme* pictures = Theme::instance();
    if (!pictures)
        return Outcome::Saved;
    // A set that fails to load is replaced by Default, and the outcome is still NewGraphicSet.
    if (!pictures->loadGraphicSet(theme)) {
        settings.theme = QStringLiteral("Default");
        pictures->loadGraphicSet(settings.theme);
    }
    return Outcome::NewGraphicSet;
}
