#pragma once

#include "engine/BoardState.h"
#include "game/GameScreen.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class GameWidget;
class Settings;

// What the game shows at one moment, as tests and scripts read it after a
// run instead of guessing from pixels.
struct GameSnapshot {
    struct OpenDialog {
        QString title;
        QStringList lines; // its text, line by line
    };
    // The level editor, while its screen is shown.
    struct Editor {
        QString setName;
        QString path;         // where a save goes; empty for a copy without a name yet
        int level { 0 };      // the level in hand, 1-based
        int levels { 0 };
        int count { 0 };
        bool moveLimited { false };
        int limit { 0 };
        QStringList rows;     // the level's rows as its text writes them
        int cursorColumn { 0 };
        int cursorRow { 0 };
        QString piece;
        bool elevatorStarted { false }; // its track's end is being chosen
        bool modified { false };
        QStringList warnings; // the check's
        QString answer;       // the solver's
        QString notice;       // a refusal or a notice, shown for a while instead
    };

    GameScreen screen { GameScreen::TitleScreen };
    int levelNumber { 0 };
    unsigned gameScore { 0 };
    bool paused { false };
    bool hasBoard { false }; // false before the set-up
    BoardState boardState { BoardState::NoLevel };
    bool completed { false };
    int score { 0 };
    int limit { 0 };
    int stepCounter { 0 };
    int blocksLeft { 0 };
    bool hasCursor { false };
    int cursorColumn { 0 };
    int cursorRow { 0 };
    bool carried { false };
    std::vector<OpenDialog> dialogs; // the open dialogs and message boxes, innermost last
    QStringList savedGames;          // the rows of the saved-games list as last read: "set|score|level"
    int savedGameCurrent { -1 };     // its current row
    std::optional<Editor> editor;

    // The game widget's state and the modal dialogs open now.
    static GameSnapshot of(const GameWidget& game);
    // With the eight settings as they are.
    QJsonObject toJson(const Settings& settings) const;
};

QString screenName(GameScreen screen);
QString boardStateName(BoardState state);
