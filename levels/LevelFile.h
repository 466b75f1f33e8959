#pragma once

#include <QtGlobal>
#include <QString>
#include <QStringList>

class Board;

// Ten thousand levels of the largest boards fit many times over; a larger
// file is no level set and is not read.
constexpr qint64 maxLevelSetBytes = 16 * 1024 * 1024;

// Loads level `number` from a level-set file: an optional mode line (".1":
// the set is played against moves, any other line starting with "." against
// time), the count of levels, then the level blocks in any order. The lines
// of the file read last are kept on the board and reused while the same path
// is asked for, but the file must still open every time. True when the board
// holds the level (state Loaded); false too for a file larger than
// maxLevelSetBytes.
bool loadLevelFile(Board& board, const QString& path, int number);

// Loads level `number` from the lines of a level-set file held in memory (the
// level editor's set), as loadLevelFile() reads the file: the mode line,
// the count, then the blocks. True when the board holds the level.
bool loadLevelOfSet(Board& board, const QStringList& lines, int number);

// Whether `name` can name a level set: a file name of the levels folder
// without its extension, so no folder separator and not "." or "..". A name
// from the settings or a saved game that climbs out of the folder is refused.
bool isLevelSetName(const QString& name);

// The file of the level set named `name` among `levelsFolders` (each ending
// in '/'), looked up in each in turn: name + ".levels", the extension in any
// case, as the options list the sets. The player's own folder comes first,
// so a set of theirs hides a shipped one of the same name. The path in the
// first folder when no folder holds it; empty, which no file opens as, when
// `name` is no level-set name.
QString levelSetPath(const QStringList& levelsFolders, const QString& name);

// The names of the level sets of `levelsFolders`: their "*.levels" files
// without the extension, each name once, sorted character by character.
QStringList levelSetNames(const QStringList& levelsFolders);

// Whether a level set's lines (an optional mode line, the count, the level
// blocks) hold a block for level `number`, whether it loads or not: a count
// line may promise more levels than the set has.
bool levelSetHolds(const QStringList& lines, int number);
