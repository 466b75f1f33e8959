#pragma once

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "solver/HintSearch.h"

#include <QString>

#include <cstdint>

class SessionHost;

// The game played on the board, without its screen: the level in play and
// the score of the levels finished before it, pausing, the level flow from
// the first level of the chosen set to the last (retries, the celebration,
// leaving with or without saving), saved games, and the series of
// demonstrations the computer plays. Questions, repaints, the game clock and
// the ends of play go through the host.
//
// The level number is that of the demonstration while demonstrations play;
// -1 before the series has chosen its first.
class GameSession {
public:
    static constexpr int firstLevel = 1;
    static constexpr unsigned retryPenalty = 32; // points of the finished levels a restart or a retry costs
    static constexpr int hintPrice = 32;         // points of the score shown a hint costs
    static constexpr const char* noHintText = "No hint found: try Restart.";

    // Saved games go to `savedGamesFolder`, which ends in '/'; saves a
    // program left unfinished there are recovered (recoverUnfinishedSaves).
    GameSession(SessionHost& host, const QString& savedGamesFolder);

    // A new game: the first level of the chosen set, no points.
    void startGame();
    // Plays level `number` of a set given as its file's lines (the level
    // editor's), alone, exactly as a game plays a level: intro, limit,
    // score, celebration, hints. Play ends after it, won, lost or left
    // (Abort leaves at once and saves nothing).
    void startTestPlay(const QStringList& setLines, int number);
    bool isTestPlay() const { return !testLines.isEmpty(); }
    // The file of a level set changed: it is read afresh when played next.
    void forgetLevelSetFile();
    // One step of the game clock on the play screen.
    void tick();
    // A tap at board pixel (x, y). A paused game takes none.
    void tap(int x, int y, TapSource source = TapSource::Stylus);
    void togglePause();
    // Restart, Abort: each asks first.
    void askRestart();
    // Looks for the next move of a plan that clears the level, beside the
    // game: the board stands still until the host is shown the hint (or
    // told there is none). It costs `hintPrice` points of the score the
    // status line shows, the level's own first, then those of the finished
    // levels, down to nothing. Nothing happens while the level is not in
    // play or a hint is being looked for. On a level of the built-in set the
    // hint follows its shipped demonstration where it can.
    void askHint();
    bool isLookingForHint() const { return hints.isRunning(); }
    // Calls off the hint being looked for, if any, and gives back exactly
    // the points it took. Restart, Abort and Quit call it off too.
    void cancelHint();
    void abortGame();
    // Saves the game in play as a new saved game; false when nothing was
    // saved.
    bool saveCurrentGame() const;
    // Whether a level is being played (its intro included), not over and
    // not a test play: what a quit keeps as a saved game.
    bool hasLevelInPlay() const;
    // Restores a saved game and plays on; a game that cannot be restored
    // changes nothing but says so.
    void loadSavedGame(const QString& path);

    // Demonstrations: the series Level_01, Level_02 ... beside the first one
    // the settings name, each on its built-in level, from the first; false
    // when the first cannot be played.
    bool startDemonstrations();
    // One step of the game clock on the demonstration screen.
    void demoTick();

    const Board& gameBoard() const { return board; }
    // The board for drawing, which notes on it what has been drawn.
    Board& boardToDraw() { return board; }
    int currentLevelNumber() const { return levelNumber; }
    unsigned currentGameScore() const { return gameScore; }
    bool isPaused() const { return paused; }

private:
    void startClock();
    // Loads level `levelNumber` of the chosen set and starts it; false (and
    // play ended) when it cannot be loaded.
    bool startLevel(bool reshuffle);
    // The level just loaded is shown and starts, its intro first.
    void beginLevel();
    // Back to the title menu, the clock stopped.
    void endPlay();
    // Whether the chosen set has a level `number`, playable or not: its
    // count line may promise more than it holds, and the game then ends with
    // the last level there is.
    bool setHoldsLevel(int number) const;
    void levelFailed();
    void levelCompleted();
    void gameCompleted();
    // Restarting or retrying a level costs the level's points and some of
    // the finished levels'.
    void chargeRetry();
    void chargeHint();
    void hintArrived(const Hint& hint);
    // The recorded runs of the level in play that a hint may follow.
    LevelRuns knownRuns() const;
    // Plays demonstration `levelNumber`, or the first when it is -1; false
    // when it has no moves or its level cannot be loaded.
    bool startDemo();
    void demoOver();

    SessionHost& host;
    QString savedGamesFolder;
    Board board;
    DemoPlayback demoPlayback; // the demonstration being played
    int levelNumber { 0 };
    unsigned gameScore { 0 };  // the levels finished in this game
    bool paused { false };
    HintSearch hints;
    QStringList testLines; // the set of a test play; empty in a game
    // What the hint being looked for took, to give back when it is called off.
    struct HintCharge {
        int fromLevel { 0 };
        unsigned fromGame { 0 };
    } hintCharge;
};
