#pragma once

#include "engine/DemoPlayback.h"

#include <QList>
#include <QString>
#include <QStringView>

// A recorded solution of one level (files "demos/Level_NN.demo").
struct Demonstration {
    int levelNumber = 0;
    QList<DemoMove> moves;  // in file order
};

// Reads a demonstration: line 1 holds the number of moves (not needed, the
// moves are read to the end of the file), line 2 the level number, every
// further non-blank line one move "x y step". False when the file cannot be
// read, is larger than any recording, or a line does not hold its numbers;
// an empty move list is no error.
bool readDemonstration(const QString& path, Demonstration& demo);

// Reads a file of moves alone, one "x y step" per non-blank line; lines may
// end in "\r\n" or a bare "\n".
bool readMoves(const QString& path, QList<DemoMove>& moves);

// One move line: x, y and step, separated by blanks.
bool parseMove(QStringView line, DemoMove& move);
