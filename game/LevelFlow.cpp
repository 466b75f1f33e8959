// The game on the play screen: starting a game and its levels, placing the
// board, driving it from the game timer and handing it the player's taps;
// the end of a level, restarting, pausing and leaving it; saving and
// restoring games; and the questions the game asks.

#include "game/GameWidget.h"

#include "assets/CelebrationDialog.h"
#include "assets/Theme.h"
#include "base/Os.h"
#include "engine/Board.h"
#include "game/SavedGamesList.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/SavedGame.h"
#include "persistence/Settings.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextView.h"

namespace {

constexpr int firstLevel = 1;
constexpr int lowestBoardTop = 24; // keeps the board below the status line
constexpr unsigned retryPenalty = 32; // points of the finished levels a restart or a retry costs

enum SaveAnswer { SaveAndLeave = 0, JustQuit = 1, CancelAbort = 2 };

} // namespace

void GameWidget::startGameTimer()
{
    timer->start(Settings::shared().timeoutValue, false);
}

void GameWidget::startNewGame()
{
    levelNumber = firstLevel;
    demoPlayback = DemoPlayback();
    board->score = 0;
    gameScore = 0;
    startGameTimer();
    requestFullRepaint();
}

void GameWidget::startLevel(bool reshuffle)
{
    if (reshuffle)
        Theme::instance()->shuffleBlockImages();
    status.reset();
    gameScore += unsigned(board->score);

    const Settings& settings = Settings::shared();
    const bool loaded = settings.currentLevelName.isEmpty()
        ? loadBuiltInLevel(*board, builtInLevelSet(), levelNumber)
        : loadLevelFile(*board, settings.programFolder + QStringLiteral("levels/") + settings.currentLevelName
                                    + QStringLiteral(".levels"),
                        levelNumber);
    if (!loaded) {
        setScreen(GameScreen::TitleScreen);
        tell(QStringLiteral("Unable to load game levels."));
        return;
    }
    placeBoard();
    board->setState(BoardState::Playing); // the level's intro runs first
    startGameTimer();
    requestFullRepaint();
}

void GameWidget::placeBoard()
{
    const int cell = Board::cellSize;
    boardOriginX = (width() - cell * board->width) / 2;
    boardOriginY = std::max((height() - cell * board->height) / 2, lowestBoardTop);
}

void GameWidget::gameTick()
{
    if (screen == GameScreen::DemoScreen) {
        demoTick();
        return;
    }
    if (screen != GameScreen::PlayScreen || !board->step())
        return;
    update(true);
    if (board->state != BoardState::Over)
        return;
    if (!board->completed) {
        levelFailed();
    } else if (levelNumber < board->levelCount) {
        levelCompleted();
        ++levelNumber;
        startLevel(true);
    } else {
        gameCompleted();
    }
}

void GameWidget::tapBoard(int x, int y, bool fromKeys)
{
    if (board->tap(x - boardOriginX, y - boardOriginY, fromKeys))
        update(true);
}

int GameWidget::ask(const QString& text, const QString& button1, const QString& button2, const QString& button3)
{
    const QRect area = geometry();
    const int w = area.right() - area.left();
    const int h = area.bottom() - area.top();
    MessageBox box(QStringLiteral("Kubrix"), text, (w - 219) / 2, (h - 109) / 2, 220, 110, true, button1, button2,
                   button3, true, nullptr);
    box.setOpacity(164);
    if (const Theme* theme = Theme::instance()) {
        box.setHighlightFont(theme->font(ImageId::WhiteBlueText), false);
        for (int k = 0; k < box.lineCount(); ++k)
            box.line(k)->setFont(theme->font(ImageId::WhiteText), false);
    }
    const int answer = box.exec(false);
    // The box leaves its picture behind on the widget.
    requestFullRepaint();
    return answer;
}

void GameWidget::tell(const QString& text)
{
    ask(text, QStringLiteral("OK"), QString(), QString());
}

void GameWidget::togglePause()
{
    Button* pauseButton = button(GameButton::Pause);
    if (paused) {
        paused = false;
        pauseButton->setText(QStringLiteral("Pause"));
        button(GameButton::Restart)->show();
        button(GameButton::Abort)->show();
        startGameTimer();
    } else {
        pauseButton->setText(QStringLiteral("Resume"));
        button(GameButton::Restart)->hide();
        button(GameButton::Abort)->hide();
        timer->stop();
        paused = true;
    }
    requestFullRepaint();
}

void GameWidget::chargeRetry()
{
    board->score = 0;
    gameScore = gameScore < retryPenalty ? 0 : gameScore - retryPenalty;
}

void GameWidget::askRestart()
{
    timer->stop();
    if (ask(QStringLiteral("Restart current level ?"), QStringLiteral("Yes"), QStringLiteral("No"), QString()) == 0) {
        chargeRetry();
        startLevel(false);
    }
    // "No" plays on where the level was; a level that could not be loaded
    // again has left the play screen.
    if (screen == GameScreen::PlayScreen)
        startGameTimer();
}

void GameWidget::levelFailed()
{
    timer->stop();
    const QString message = board->moveLimited ? QStringLiteral("Sorry - Out of Moves !")
                                               : QStringLiteral("Sorry - Out of Time !");
    if (ask(message, QStringLiteral("Again"), QStringLiteral("Quit"), QString()) == 0) {
        chargeRetry();
        startLevel(false);
    } else {
        setScreen(GameScreen::TitleScreen);
    }
}

void GameWidget::levelCompleted()
{
    timer->stop();
    celebration->showMessage(QString::asprintf("* Level %d completed *", levelNumber), true);
    requestFullRepaint();
    startGameTimer();
}

void GameWidget::gameCompleted()
{
    timer->stop();
    tell(QStringLiteral("*** Game Completed ***"));
    setScreen(GameScreen::TitleScreen);
}

void GameWidget::abortGame()
{
    timer->stop();
    if (!Settings::shared().progressSaving) {
        setScreen(GameScreen::TitleScreen);
        return;
    }
    switch (ask(QStringLiteral("Save the current game ?"), QStringLiteral("Yes"), QStringLiteral("Just Quit"),
                QStringLiteral("Cancel"))) {
    case SaveAndLeave:
        if (!saveCurrentGame(savedGamesList->unusedFileName(tickCount()))) {
            // The level goes on, so the game is not lost with the save.
            tell(QStringLiteral("Unable to save game."));
            startGameTimer();
            break;
        }
        setScreen(GameScreen::TitleScreen);
        break;
    case JustQuit:
        setScreen(GameScreen::TitleScreen);
        break;
    case CancelAbort:
        startGameTimer();
        break;
    default:
        break; // the program is ending
    }
}

bool GameWidget::saveCurrentGame(const QString& fileName)
{
    // A board still flying its pieces in is saved as it will stand: a saved
    // game resumes in play, with no intro to put the pieces in place.
    Board standing = *board;
    while (standing.state == BoardState::Intro)
        standing.step();
    return saveGame(standing, savedGamesList->folderPath() + fileName, int(gameScore),
                    Settings::shared().currentLevelName);
}

void GameWidget::loadSavedGame(const QString& path)
{
    Settings& settings = Settings::shared();
    // Restored aside, so a game that cannot be restored leaves the board,
    // the score and the level set as they were.
    Board restored = *board;
    int savedGameScore = 0;
    QString levelSetName;
    if (!::loadSavedGame(restored, path, &savedGameScore, builtInLevelSet(),
                         settings.programFolder + QStringLiteral("levels/"), &levelSetName)) {
        tell(QStringLiteral("Unable to load saved game."));
        return;
    }
    *board = std::move(restored);
    gameScore = unsigned(savedGameScore);
    const QString previousLevelSet = settings.currentLevelName;
    settings.currentLevelName = levelSetName;

    // The play screen without a new game.
    showOnly(playGroup);
    textView->hide();
    savedGamesList->hide();
    Application::instance()->setFocusWidget(this);
    screen = GameScreen::PlayScreen;
    levelNumber = board->levelNumber;
    demoPlayback = DemoPlayback();
    placeBoard();
    requestFullRepaint();

    if (levelSetName != previousLevelSet) {
        tell(levelSetName.isEmpty() ? QStringLiteral("Switching to default levels set.")
                                    : QStringLiteral("Switching to \n'%1' levels set.").arg(levelSetName));
    }
    startGameTimer();
}

void GameWidget::askDeleteSavedGame()
{
    if (savedGamesList->count() == 0)
        return;
    if (ask(QStringLiteral("Delete Selected Game ?"), QStringLiteral("Yes"), QStringLiteral("No"), QString()) == 0)
        savedGamesList->deleteSelected();
}

void GameWidget::loadSelectedSavedGame()
{
    const QString path = savedGamesList->selectedPath();
    if (!path.isEmpty())
        loadSavedGame(path);
}
