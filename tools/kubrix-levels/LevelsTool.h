#pragma once

#include <QStringList>
#include <QTextStream>

// The kubrix-levels command line: `arguments` without the program name.
// Returns the exit status: 0 done, 1 a check found a problem, 2 bad
// arguments or unreadable input.
int runLevelsTool(const QStringList& arguments, QTextStream& out, QTextStream& err);
