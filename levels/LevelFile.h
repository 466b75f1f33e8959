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

// Whether `name` can name a level set: a file name of the levels folder
// without its extension, so no folder separator and not "." or "..". A name
// from the settings or a saved game that climbs out of the folder is refused.
bool isLevelSetName(const QString& name);

// The file of the level set named `name` in `levelsFolder` (ending in '/'):
// name + ".levels", the extension in any case, as the options list the sets.
// Empty, which no file opens as, when `name` is no level-set name.
QString levelSetPath(const QString& levelsFolder, const QString& name);

// Whether a level set's lines (an optional mode line, the count, the level
// blocks) hold a block for level `number`, whether it loads or not: a count
// line may promise more levels than the set has.
bool levelSetHolds(const QStringList& lines, int number);
