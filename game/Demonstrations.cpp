// The demonstration screen: the computer plays the built-in levels from the
// recordings in the program's demos folder, one after another, and starts
// over at the first when the next one cannot be played.

#include "game/GameWidget.h"

#include "assets/Theme.h"
#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"
#include "persistence/Settings.h"
#include "toolkit/TextView.h"
#include "toolkit/Timer.h"

namespace {

// Where the two digits of "Level_01.demo" stand, counted from the end of a
// demonstration's path.
constexpr qsizetype numberFromEnd = 7;
constexpr qsizetype numberDigits = 2;

int demoNumber(const QString& path)
{
    return path.mid(path.size() - numberFromEnd, numberDigits).toInt();
}

// The path of demonstration `number`: the first one's with the number replaced.
QString numberedDemoPath(QString path, int number)
{
    return path.replace(path.size() - numberFromEnd, numberDigits,
                        QStringLiteral("%1").arg(number, numberDigits, 10, QLatin1Char('0')));
}

} // namespace

bool GameWidget::startDemo()
{
    status.reset();
    const QString& firstPath = Settings::shared().demoFilePath;
    if (firstPath.size() < numberFromEnd)
        return false;
    QString path = firstPath;
    if (levelNumber == -1)
        levelNumber = demoNumber(firstPath);
    else
        path = numberedDemoPath(firstPath, levelNumber);

    Demonstration demo;
    if (!readDemonstration(path, demo) || demo.moves.isEmpty())
        return false;
    gameScore = 0;
    demoPlayback = DemoPlayback(demo.moves);
    Theme::instance()->shuffleBlockImages();
    // Recordings are made on the built-in levels, whatever set the player chose.
    if (!loadBuiltInLevel(*board, builtInLevelSet(), demo.levelNumber))
        return false;

    placeBoard();
    board->setState(BoardState::Playing); // the level's intro runs first
    startGameTimer();
    textView->hide();
    requestFullRepaint();
    return true;
}

void GameWidget::demoTick()
{
    if (demoPlayback.tick(*board))
        update(true);
    if (board->state == BoardState::Over)
        demoOver();
}

void GameWidget::demoOver()
{
    timer->stop();
    ++levelNumber;
    if (startDemo())
        return;
    levelNumber = -1;
    if (!startDemo())
        setScreen(GameScreen::InstructionsScreen);
}
