#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Board;

// Saved games: the whole state of a board in play as "\r\n"-separated text
// (an optional ".1" mode line, the header, the level set's name, the game
// score, the board's score, the terrain rows, each column's objects, the
// fixtures and the vanishing, time and block counters), so that a game is
// taken up exactly where it was left.

// The text of a saved game, every line ending in "\r\n". The level set's
// name is written one character a byte while it is Latin-1, as it always
// was, else as '/' and its UTF-8 bytes, so that every name reads back as
// itself. Empty when the name cannot be held in a line (a zero, a line
// break).
QString savedGameText(const Board& board, int gameScore, const QString& levelSetName);

// Writes a saved game as `path`, whole or not at all (writeWholeFile): to a
// file of this save's own beside it first, which replaces `path` once it is
// on the disk and reads back as written, so a save that breaks off, a full
// disk or a power cut never costs an earlier one, and two games saving at
// once never write into each other's file. False when nothing was saved.
bool saveGame(const Board& board, const QString& path, int gameScore, const QString& levelSetName);

// A file name for a new save that no file of `folder` has: `number`, or the
// first number after it that is free, with ".puzzle".
QString unusedSavedGameName(const QString& folder, std::uint32_t number);

// Restores a saved game into the board, which then is Playing. Its level is
// read again first, from `builtInLines` when the game was saved on the
// built-in set, else from the set's file in `levelsFolders` (levelSetPath);
// that brings back the level count and the mode. The game score and the
// level set's name come back through the optional outputs.
//
// A file that cannot be read, is larger than any save, breaks off, or holds
// what no game can (objects off the board, unknown kinds, numbers out of
// range) fails: the board is left without a level and the outputs are
// untouched.
bool loadSavedGame(Board& board, const QString& path, int* gameScoreOut,
                   const QStringList& builtInLines, const QStringList& levelsFolders,
                   QString* levelSetNameOut = nullptr);

// What the saved-games list shows of a file: the total score (game score and
// board score), the level number, and the level set's name, appended to
// `levelSetName`. Reads only the lines it shows; needs no board.
bool readSavedGameSummary(const QString& path, unsigned& score, int& levelNumber, QString& levelSetName);

// The saves of `folder` that a program left unfinished (killed, or the
// machine stopped, before the rename): one that is whole and loads becomes
// the saved game it was meant to be, under its name or, when another save
// has taken that, the first free number after it; the rest are removed. A
// save another running game is still writing is left alone.
void recoverUnfinishedSaves(const QString& folder, const QStringList& builtInLines,
                            const QStringList& levelsFolders);
