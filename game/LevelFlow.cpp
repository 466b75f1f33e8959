// The game on the play screen: starting a game and its levels, placing the
// board, driving it from the game timer and handing it the player's taps;
// and the questions the game asks.

#include "game/GameWidget.h"

#include "assets/Theme.h"
#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/Settings.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/MessageBox.h"

namespace {

constexpr int firstLevel = 1;
constexpr int lowestBoardTop = 24; // keeps the board below the status line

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

// The rest of the level flow and the saved games.

void GameWidget::abortGame() { }
void GameWidget::askRestart() { }
void GameWidget::togglePause() { }
void GameWidget::levelFailed() { }
void GameWidget::levelCompleted() { }
void GameWidget::gameCompleted() { }
void GameWidget::askDeleteSavedGame() { }
void GameWidget::loadSelectedSavedGame() { }
