#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "engine/ObjectKind.h"

class Board;

// A level's header line: "number-width-height-limit" ("001-08-07-020").
struct LevelHeader {
    int number = 0;
    int width = 0;
    int height = 0;
    int limit = 0;  // time units or moves
};

// The kind a letter of a row makes ("R" a red block, "W" wall, "M" an
// elevator; any other character an empty cell), and the letter written for
// a kind ("." for an empty cell).
ObjectKind kindOfLetter(QChar letter);
QChar letterOf(ObjectKind kind);

// Reads a header. False unless all four numbers read, the board fits the
// screen (1 to 12 columns, 1 to 14 rows) and the limit is not negative;
// `problem`, when given, then says why.
bool parseHeader(QStringView line, LevelHeader& header, QString* problem = nullptr);

// Fills row `row` of a board prepared with setUp(): one character per cell,
// "M" and four digits for an elevator and the other end of its path. Cells
// beyond the board's width are ignored; `usedLength`, when given, is the
// length of the text that made the row's cells.
bool parseRow(Board& board, QStringView line, int row, QString* problem = nullptr,
              qsizetype* usedLength = nullptr);

// Loads level `number` of a set laid out like the built-in one: the count of
// levels, then per level its header, its rows and a separator line. True when
// the board holds the level (state Loaded); the built-in set is played
// against time.
bool loadBuiltInLevel(Board& board, const QStringList& lines, int number);

// Where the first block of level `number` begins in `lines`: the search
// walks the blocks from `first`, at most `maxLevels` of them, and ends at a
// line that is no header. -1 when there is none.
qsizetype findLevelBlock(const QStringList& lines, qsizetype first, int number, qsizetype maxLevels);

// Where the first block of every level number begins, found by one walk as
// findLevelBlock walks: a set of many levels is searched once, not once per
// level.
QHash<int, qsizetype> findLevelBlocks(const QStringList& lines, qsizetype first, qsizetype maxLevels);

// Loads the level block whose header is lines[at] into the board. False when
// `at` is -1 or the block does not load.
bool loadLevelBlockAt(Board& board, const QStringList& lines, qsizetype at);

// Finds the level block numbered `number` as findLevelBlock does and loads
// it into the board; used by both kinds of level set. False when it is not
// found or does not load.
bool loadLevelBlock(Board& board, const QStringList& lines, qsizetype first, int number,
                    qsizetype maxLevels);

// Level text echoed in a message: a row may be megabytes long.
QString excerpt(QStringView text);
