#pragma once

#include <QString>
#include <QStringList>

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

// Writes a saved game: to a new file beside `path` first, which then replaces
// `path` once it is on the disk, so a save that breaks off, or a power cut,
// never costs an earlier one. False when nothing was saved.
bool saveGame(const Board& board, const QString& path, int gameScore, const QString& levelSetName);

// Restores a saved game into the board, which then is Playing. Its level is
// read again first, from `builtInLines` when the game was saved on the
// built-in set, else from the set's file in `levelsFolder`; that brings back
// the level count and the mode. The game score and the level set's name come
// back through the optional outputs.
//
// A file that cannot be read, is larger than any save, breaks off, or holds
// what no game can (objects off the board, unknown kinds, numbers out of
// range) fails: the board is left without a level and the outputs are
// untouched.
bool loadSavedGame(Board& board, const QString& path, int* gameScoreOut,
                   const QStringList& builtInLines, const QString& levelsFolder,
                   QString* levelSetNameOut = nullptr);

// What the saved-games list shows of a file: the total score (game score and
// board score), the level number, and the level set's name, appended to
// `levelSetName`. Reads only the lines it shows; needs no board.
bool readSavedGameSummary(const QString& path, unsigned& score, int& levelNumber, QString& levelSetName);

// Removes the saves of `folder` that a killed program left unfinished
// (their text is never taken up: the earlier save, if any, stands).
void removeUnfinishedSaves(const QString& folder);
