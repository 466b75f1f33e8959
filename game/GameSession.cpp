// The game session. In order: starting a game and its levels, the clock's
// steps and the player's taps, the end of a level, restarting, pausing and
// leaving; saving and restoring games; the demonstrations.

#include "game/GameSession.h"

#include "base/Os.h"
#include "game/SessionHost.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"
#include "persistence/SavedGame.h"
#include "settings/Settings.h"

#include <QDir>

#include <algorithm>

namespace {

// The answers of the questions, as their buttons stand.
enum RestartAnswer { Restart = 0, PlayOn = 1 };
enum FailedAnswer { Again = 0, Leave = 1 };
enum SaveAnswer { SaveAndLeave = 0, JustQuit = 1, CancelAbort = 2 };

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

QStringList levelsFolders()
{
    return Settings::shared().levelSetFolders();
}

} // namespace

GameSession::GameSession(SessionHost& host, const QString& savedGamesFolder)
    : host(host)
    , savedGamesFolder(savedGamesFolder)
{
    recoverUnfinishedSaves(savedGamesFolder, builtInLevelSet(), levelsFolders());
    board.timeLimitSetting = [] { return Settings::shared().timeLimit; };
    board.soundCue = [&host](SoundCue cue) { host.boardSound(cue); };
}

void GameSession::startClock()
{
    host.startClock(Settings::shared().timeoutValue);
}

void GameSession::startGame()
{
    testLines.clear();
    levelNumber = firstLevel;
    demoPlayback = DemoPlayback();
    board.score = 0;
    gameScore = 0;
    startClock();
    startLevel(true);
}

void GameSession::startTestPlay(const QStringList& setLines, int number)
{
    testLines = setLines;
    levelNumber = number;
    demoPlayback = DemoPlayback();
    board.score = 0;
    gameScore = 0;
    paused = false;
    startClock();
    startLevel(true);
}

void GameSession::forgetLevelSetFile()
{
    board.cachedLines.clear();
    board.cachedFileName.clear();
    board.cachedLevelBlocks.clear();
}

bool GameSession::startLevel(bool reshuffle)
{
    hints.cancel();
    if (reshuffle)
        host.dealBlockPictures();
    gameScore += unsigned(board.score);

    const Settings& settings = Settings::shared();
    const bool loaded = isTestPlay()                      ? loadLevelOfSet(board, testLines, levelNumber)
        : settings.currentLevelName.isEmpty()            ? loadBuiltInLevel(board, builtInLevelSet(), levelNumber)
        : loadLevelFile(board, levelSetPath(levelsFolders(), settings.currentLevelName), levelNumber);
    if (!loaded) {
        endPlay();
        host.tell(QStringLiteral("Unable to load game levels."));
        return false;
    }
    beginLevel();
    return true;
}

void GameSession::beginLevel()
{
    host.boardLoaded();
    board.setState(BoardState::Playing); // the level's intro runs first
    startClock();
}

void GameSession::endPlay()
{
    hints.cancel();
    host.stopClock();
    host.playEnded();
}

void GameSession::tick()
{
    // The board stands still while a hint is looked for.
    if (hints.isRunning()) {
        if (const std::optional<Hint> hint = hints.take())
            hintArrived(*hint);
        return;
    }
    if (!board.step())
        return;
    host.boardChanged();
    if (board.state != BoardState::Over)
        return;
    if (!board.completed) {
        levelFailed();
    } else if (isTestPlay()) {
        levelCompleted();
        endPlay();
    } else if (levelNumber < board.levelCount && setHoldsLevel(levelNumber + 1)) {
        levelCompleted();
        ++levelNumber;
        startLevel(true);
    } else {
        gameCompleted();
    }
}

bool GameSession::setHoldsLevel(int number) const
{
    return levelSetHolds(Settings::shared().currentLevelName.isEmpty() ? builtInLevelSet() : board.cachedLines,
                         number);
}

void GameSession::tap(int x, int y, TapSource source)
{
    if (!paused && !hints.isRunning() && board.tap(x, y, source))
        host.boardChanged();
}

void GameSession::togglePause()
{
    paused = !paused;
    if (paused)
        host.stopClock();
    else
        startClock();
}

void GameSession::chargeRetry()
{
    board.score = 0;
    gameScore = gameScore < retryPenalty ? 0 : gameScore - retryPenalty;
}

void GameSession::chargeHint()
{
    const int fromLevel = std::clamp(board.score, 0, hintPrice);
    const unsigned fromGame = std::min(gameScore, unsigned(hintPrice - fromLevel));
    board.score -= fromLevel;
    gameScore -= fromGame;
    hintCharge = { fromLevel, fromGame };
    board.hudDirty = true;
    host.boardChanged();
}

void GameSession::askHint()
{
    if (paused || hints.isRunning() || board.state != BoardState::Playing)
        return;
    chargeHint();
    hints.start(board, knownRuns());
}

void GameSession::cancelHint()
{
    if (!hints.isRunning())
        return;
    hints.cancel();
    board.score += hintCharge.fromLevel;
    gameScore += hintCharge.fromGame;
    hintCharge = {};
    board.hudDirty = true;
    host.boardChanged();
}

LevelRuns GameSession::knownRuns() const
{
    // The shipped demonstrations are recordings of the built-in levels.
    LevelRuns known;
    if (isTestPlay() || !Settings::shared().currentLevelName.isEmpty()
        || !loadBuiltInLevel(known.level, builtInLevelSet(), levelNumber))
        return known;
    const QString& firstDemo = Settings::shared().demoFilePath;
    Demonstration demo;
    if (firstDemo.size() >= numberFromEnd && readDemonstration(numberedDemoPath(firstDemo, levelNumber), demo)
        && demo.levelNumber == levelNumber)
        known.runs.append(demo.moves);
    return known;
}

void GameSession::hintArrived(const Hint& hint)
{
    if (hint.found) {
        host.showHint(hint);
        return;
    }
    host.stopClock();
    host.tell(QLatin1String(noHintText));
    startClock();
}

void GameSession::askRestart()
{
    cancelHint();
    host.stopClock();
    const int answer
        = host.ask(QStringLiteral("Restart current level ?"), { QStringLiteral("Yes"), QStringLiteral("No") });
    if (answer == Restart) {
        chargeRetry();
        if (!startLevel(false))
            return;
    }
    // "No" plays on where the level was.
    startClock();
}

void GameSession::levelFailed()
{
    host.stopClock();
    const QString message = board.moveLimited ? QStringLiteral("Sorry - Out of Moves !")
                                              : QStringLiteral("Sorry - Out of Time !");
    if (host.ask(message, { QStringLiteral("Again"), QStringLiteral("Quit") }) == Again) {
        chargeRetry();
        startLevel(false);
    } else {
        endPlay();
    }
}

void GameSession::levelCompleted()
{
    host.stopClock();
    host.celebrate(QString::asprintf("* Level %d completed *", levelNumber));
    startClock();
}

void GameSession::gameCompleted()
{
    host.stopClock();
    host.tell(QStringLiteral("*** Game Completed ***"));
    endPlay();
}

void GameSession::abortGame()
{
    cancelHint();
    host.stopClock();
    if (isTestPlay() || !Settings::shared().progressSaving) {
        endPlay();
        return;
    }
    switch (host.ask(QStringLiteral("Save the current game ?"),
                     { QStringLiteral("Yes"), QStringLiteral("Just Quit"), QStringLiteral("Cancel") })) {
    case SaveAndLeave:
        if (!saveCurrentGame()) {
            // The level goes on, so the game is not lost with the save.
            host.tell(QStringLiteral("Unable to save game."));
            startClock();
            break;
        }
        host.tell(QStringLiteral("Game saved."));
        endPlay();
        break;
    case JustQuit:
        endPlay();
        break;
    case CancelAbort:
        startClock();
        break;
    default:
        break; // the program is ending
    }
}

bool GameSession::saveCurrentGame() const
{
    // A board still flying its pieces in is saved as it will stand: a saved
    // game resumes in play, with no intro to put the pieces in place.
    Board standing = board;
    while (standing.state == BoardState::Intro)
        standing.step();
    // A folder removed while the game ran is made again. Named after the
    // tick count, which starts again with every boot: an older save may hold
    // it already.
    QDir().mkpath(savedGamesFolder);
    return saveGame(standing, savedGamesFolder + unusedSavedGameName(savedGamesFolder, tickCount()), int(gameScore),
                    Settings::shared().currentLevelName);
}

bool GameSession::hasLevelInPlay() const
{
    return !isTestPlay() && (board.state == BoardState::Intro || board.state == BoardState::Playing);
}

void GameSession::loadSavedGame(const QString& path)
{
    host.stopClock(); // nothing moves behind what the player is told
    Settings& settings = Settings::shared();
    // Restored aside, so a game that cannot be restored leaves the board,
    // the score and the level set as they were.
    Board restored = board;
    int savedGameScore = 0;
    QString levelSetName;
    if (!::loadSavedGame(restored, path, &savedGameScore, builtInLevelSet(), levelsFolders(), &levelSetName)) {
        host.tell(QStringLiteral("Unable to load saved game."));
        return;
    }
    hints.cancel();
    testLines.clear();
    board = std::move(restored);
    gameScore = unsigned(savedGameScore);
    const QString previousLevelSet = settings.currentLevelName;
    settings.currentLevelName = levelSetName;
    levelNumber = board.levelNumber;
    demoPlayback = DemoPlayback();
    host.playRestored();
    host.boardLoaded();

    if (levelSetName != previousLevelSet) {
        host.tell(levelSetName.isEmpty() ? QStringLiteral("Switching to default levels set.")
                                         : QStringLiteral("Switching to \n'%1' levels set.").arg(levelSetName));
    }
    startClock();
}

bool GameSession::startDemonstrations()
{
    hints.cancel();
    testLines.clear();
    levelNumber = -1; // the first
    if (startDemo())
        return true;
    levelNumber = -1;
    return false;
}

bool GameSession::startDemo()
{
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
    host.dealBlockPictures();
    // Recordings are made on the built-in levels, whatever set the player chose.
    if (!loadBuiltInLevel(board, builtInLevelSet(), demo.levelNumber))
        return false;

    beginLevel();
    return true;
}

void GameSession::demoTick()
{
    if (demoPlayback.tick(board))
        host.boardChanged();
    if (board.state == BoardState::Over)
        demoOver();
}

// Solved or not, the series moves on, and starts over at the first when the
// next cannot be played.
void GameSession::demoOver()
{
    host.stopClock();
    ++levelNumber;
    if (startDemo())
        return;
    levelNumber = -1;
    if (!startDemo())
        host.demonstrationsEnded();
}
