#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>

class Board;

// The kubrix-levels command line: `arguments` without the program name.
// Returns the exit status: 0 done, 1 a check found a problem, 2 bad
// arguments or unreadable input.
int runLevelsTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The levels `numbers` of `set` (a level-set file, or "builtin") for the
// solver, in order, each on a board that holds none of the set's text (the
// cache of the file read last), so memory grows with the levels, not with
// their square. False, with what went wrong on `err`, when one does not
// load.
bool loadLevelsToSolve(const QString& set, const QList<int>& numbers, QList<Board>& levels, QTextStream& err);
