/*
 * Captures what the game widget shows at one moment into a GameSnapshot, then writes it as JSON.
 * GameSnapshot::of reads the session's numbers, the board's fields and selected object, the
 * saved-games list, the editor while its screen is up, and the text of each modal window. toJson
 * writes those fields, plus the settings passed in, under fixed keys. A board, cursor or editor
 * that is absent is written as JSON null rather than left out, so each top-level key is always
 * there. screenName and boardStateName give the enum names used as JSON strings.
 */
#include "game/GameSnapshot.h"

#include "assets/CelebrationDialog.h"
#include "editor/EditorMenu.h"
#include "editor/EditorPieces.h"
#include "editor/EditorScreen.h"
#include "editor/NameDialog.h"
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
    // The specific dialog types are tried first, each giving its own lines; only a dialog that is
    // none of them falls through to collecting text views.
    if (const auto* box = dynamic_cast<const MessageBox*>(&dialog)) {
        QStringList lines;
        for (int k = 0; k < box->lineCount(); ++k)
            lines << box->line(k)->text();
        return lines;
    }
    if (const auto* celebration = dynamic_cast<const CelebrationDialog*>(&dialog))
        return { celebration->message() };
    if (const auto* menu = dynamic_cast<const EditorMenu*>(&dialog))
        return menu->lines();
    if (const auto* naming = dynamic_cast<const NameDialog*>(&dialog))
        return naming->lines();
    // Only the dialog's direct children are read, and a view's text is split at line feeds, so a
    // view holding "a\nb" adds two lines.
    QStringList lines;
    for (const Widget* child : dialog.children()) {
        if (const auto* view = dynamic_cast<const TextView*>(child))
            lines << view->text().split(QLatin1Char('\n'));
    }
    return lines;
}

// Copies the editor screen's document, level and cursor into the plain Editor record the snapshot
// stores.
GameSnapshot::Editor editorOf(const EditorScreen& screen)
{
    const EditorDocument& doc = screen.document();
    const LevelSetEdit& edit = doc.edit();
    GameSnapshot::Editor e;
    e.setName = doc.name();
    e.path = doc.path();
    // The edit's index counts from 0; the snapshot counts from 1, so index 0 becomes level 1.
    e.level = edit.levelIndex() + 1;
    e.levels = edit.levelCount();
    e.count = edit.set().count;
    e.moveLimited = edit.set().moveLimited;
    e.limit = edit.level().limit();
    // All lines of the level's text but the first, so only the rows remain.
    e.rows = edit.level().toText(e.level).mid(1);
    e.cursorColumn = screen.cursor().x();
    e.cursorRow = screen.cursor().y();
    e.piece = EditorPieces::name(screen.piece());
    e.elevatorStarted = screen.elevatorStart().has_value();
    e.modified = edit.isModified();
    e.warnings = screen.verdict().warnings();
    e.answer = screen.verdict().answerText();
    e.notice = screen.notice();
    return e;
}

// The field names differ from the struct's: setName is written as "set", and moveLimited as the
// string "moves" or "time".
QJsonObject toJson(const GameSnapshot::Editor& e)
{
    return QJsonObject {
        { QStringLiteral("set"), e.setName },
        { QStringLiteral("path"), e.path },
        { QStringLiteral("level"), e.level },
        { QStringLiteral("levels"), e.levels },
        { QStringLiteral("count"), e.count },
        { QStringLiteral("mode"), e.moveLimited ? QStringLiteral("moves") : QStringLiteral("time") },
        { QStringLiteral("limit"), e.limit },
        { QStringLiteral("rows"), QJsonArray::fromStringList(e.rows) },
        { QStringLiteral("cursor"), QJsonObject { { QStringLiteral("column"), e.cursorColumn },
                                                  { QStringLiteral("row"), e.cursorRow } } },
        { QStringLiteral("piece"), e.piece },
        { QStringLiteral("elevatorStarted"), e.elevatorStarted },
        { QStringLiteral("modified"), e.modified },
        { QStringLiteral("warnings"), QJsonArray::fromStringList(e.warnings) },
        { QStringLiteral("answer"), e.answer },
        { QStringLiteral("notice"), e.notice },
    };
}

} // namespace

// Board fields are filled only when the widget returns a board, and the cursor only when an object
// is selected; hasBoard and hasCursor record which.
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
    // -1 when the list is empty, so a reader never sees a row index into an empty list.
    s.savedGameCurrent = list.count() > 0 ? list.currentItem() : -1;
    // The editor is read only on its own screen; on any other screen the optional stays empty and
    // becomes null in the JSON.
    if (s.screen == GameScreen::EditorScreen)
        s.editor = editorOf(game.editorScreen());
    // Widgets on the modal stack that are not windows are skipped; the order of the stack is kept.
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
    // Widened to qint64 so an unsigned score above the int range keeps its value in JSON.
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
            // An explicit null keeps the "cursor" key present whenever a board is.
            board[QStringLiteral("cursor")] = QJsonValue();
        }
        json[QStringLiteral("board")] = board;
    } else {
        // Null rather than absent, so a reader can test the key without checking whether it
        // exists.
        json[QStringLiteral("board")] = QJsonValue();
    }
    QJsonArray open;
    for (const OpenDialog& dialog : dialogs)
        open.append(QJsonObject { { QStringLiteral("title"), dialog.title },
                                  { QStringLiteral("lines"), QJsonArray::fromStringList(dialog.lines) } });
    json[QStringLiteral("dialogs")] = open;
    // The leading :: reaches the free toJson of the anonymous namespace; unqualified, the name
    // would find this member function instead.
    json[QStringLiteral("editor")] = editor ? QJsonValue(::toJson(*editor)) : QJsonValue();
    json[QStringLiteral("savedGames")] = QJsonObject {
        { QStringLiteral("rows"), QJsonArray::fromStringList(savedGames) },
        { QStringLiteral("current"), savedGameCurrent },
    };
    // The settings are not part of the snapshot; they are read at the time of writing from the
    // object passed in.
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

// A value outside the listed enumerators falls through the switch and yields an empty string.
QString screenName(GameScreen screen)
{
    switch (screen) {
    case GameScreen::PlayScreen: return QStringLiteral("PlayScreen");
    case GameScreen::InstructionsScreen: return QStringLiteral("InstructionsScreen");
    case GameScreen::CreditsScreen: return QStringLiteral("CreditsScreen");
    case GameScreen::TitleScreen: return QStringLiteral("TitleScreen");
    case GameScreen::SavedGamesScreen: return QStringLiteral("SavedGamesScreen");
    case GameScreen::DemoScreen: return QStringLiteral("DemoScreen");
    case GameScreen::EditorScreen: return QStringLiteral("EditorScreen");
    }
    return QString();
}

// As with screenName, an unlisted value yields an empty string.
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
