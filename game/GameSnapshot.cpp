#include "game/GameSnapshot.h"

#include "assets/CelebrationDialog.h"
#include "engine/Board.h"
#include "game/GameWidget.h"
#include "game/SavedGamesList.h"
#include "settings/Settings.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TextView.h"

#include <QJsonArray>

namespace {

// A dialog's text: a message box's lines, a celebration's message, or the
// text views and labels among its children.
QStringList dialogLines(const Widget& dialog)
{
    if (const auto* box = dynamic_cast<const MessageBox*>(&dialog)) {
        QStringList lines;
        for (int k = 0; k < box->lineCount(); ++k)
            lines << box->line(k)->text();
        return lines;
    }
    if (const auto* celebration = dynamic_cast<const CelebrationDialog*>(&dialog))
        return { celebration->message() };
    QStringList lines;
    for (const Widget* child : dialog.children()) {
        if (const auto* view = dynamic_cast<const TextView*>(child))
            lines << view->text().split(QLatin1Char('\n'));
    }
    return lines;
}

} // namespace

GameSnapshot GameSnapshot::of(const GameWidget& game)
{
    GameSnapshot s;
    s.screen = game.currentScreen();
    s.levelNumber = game.currentLevelNumber();
    s.gameScore = game.currentGameScore();
    s.paused = game.isPaused();
    if (const Board* board = game.gameBoard()) {
        s.hasBoard = true;
        s.boardState = board->state;
        s.completed = board->completed;
        s.score = board->score;
        s.limit = board->limit;
        s.stepCounter = board->stepCounter;
        s.blocksLeft = board->blocksLeft;
        if (const BoardObject* cursor = board->selectedObject()) {
            s.hasCursor = true;
            s.cursorColumn = cursor->col;
            s.cursorRow = cursor->row;
            s.carried = cursor->carried;
        }
    }
    const SavedGamesList& list = game.savedGames();
    for (int row = 0; row < list.count(); ++row)
        s.savedGames << list.itemText(row);
    s.savedGameCurrent = list.count() > 0 ? list.currentItem() : -1;
    for (const Widget* widget : Application::instance()->modalStack()) {
        if (const auto* window = dynamic_cast<const Window*>(widget))
            s.dialogs.push_back({ window->title(), dialogLines(*window) });
    }
    return s;
}

QJsonObject GameSnapshot::toJson(const Settings& settings) const
{
    QJsonObject json;
    json[QStringLiteral("screen")] = screenName(screen);
    json[QStringLiteral("levelNumber")] = levelNumber;
    json[QStringLiteral("gameScore")] = qint64(gameScore);
    json[QStringLiteral("paused")] = paused;
    if (hasBoard) {
        QJsonObject board;
        board[QStringLiteral("state")] = boardStateName(boardState);
        board[QStringLiteral("completed")] = completed;
        board[QStringLiteral("score")] = score;
        board[QStringLiteral("limit")] = limit;
        board[QStringLiteral("stepCounter")] = stepCounter;
        board[QStringLiteral("blocksLeft")] = blocksLeft;
        if (hasCursor) {
            board[QStringLiteral("cursor")] = QJsonObject { { QStringLiteral("column"), cursorColumn },
                                                            { QStringLiteral("row"), cursorRow },
                                                            { QStringLiteral("carried"), carried } };
        } else {
            board[QStringLiteral("cursor")] = QJsonValue();
        }
        json[QStringLiteral("board")] = board;
    } else {
        json[QStringLiteral("board")] = QJsonValue();
    }
    QJsonArray open;
    for (const OpenDialog& dialog : dialogs)
        open.append(QJsonObject { { QStringLiteral("title"), dialog.title },
                                  { QStringLiteral("lines"), QJsonArray::fromStringList(dialog.lines) } });
    json[QStringLiteral("dialogs")] = open;
    json[QStringLiteral("savedGames")] = QJsonObject {
        { QStringLiteral("rows"), QJsonArray::fromStringList(savedGames) },
        { QStringLiteral("current"), savedGameCurrent },
    };
    json[QStringLiteral("settings")] = QJsonObject {
        { QStringLiteral("timeoutValue"), settings.timeoutValue },
        { QStringLiteral("progressSaving"), settings.progressSaving },
        { QStringLiteral("playSounds"), settings.playSounds },
        { QStringLiteral("playMusic"), settings.playMusic },
        { QStringLiteral("timeLimit"), settings.timeLimit },
        { QStringLiteral("currentLevelName"), settings.currentLevelName },
        { QStringLiteral("theme"), settings.theme },
        { QStringLiteral("firstTime"), settings.firstTime },
    };
    return json;
}

QString screenName(GameScreen screen)
{
    switch (screen) {
    case GameScreen::PlayScreen: return QStringLiteral("PlayScreen");
    case GameScreen::InstructionsScreen: return QStringLiteral("InstructionsScreen");
    case GameScreen::CreditsScreen: return QStringLiteral("CreditsScreen");
    case GameScreen::TitleScreen: return QStringLiteral("TitleScreen");
    case GameScreen::SavedGamesScreen: return QStringLiteral("SavedGamesScreen");
    case GameScreen::DemoScreen: return QStringLiteral("DemoScreen");
    }
    return QString();
}

QString boardStateName(BoardState state)
{
    switch (state) {
    case BoardState::NoLevel: return QStringLiteral("NoLevel");
    case BoardState::Loaded: return QStringLiteral("Loaded");
    case BoardState::Intro: return QStringLiteral("Intro");
    case BoardState::Playing: return QStringLiteral("Playing");
    case BoardState::Over: return QStringLiteral("Over");
    }
    return QString();
}
