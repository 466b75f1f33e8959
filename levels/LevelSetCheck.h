#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Board;

// One thing a level author should know about a level set.
struct CheckFinding {
    int line = 0;          // 1-based line of the set; 0 for the set as a whole
    bool warning = false;  // warnings do not fail the check
    QString message;
};

struct CheckReport {
    QList<CheckFinding> findings;
    QList<int> levelNumbers;  // in the order the levels appear
    int count = -1;           // what the count line says; -1 when it does not read
    bool moveLimited = false;

    bool failed() const;
};

// Checks every level of a set as the game will read it: the mode line (files
// only), the count line, each level's header and rows, that every level the
// count promises is there, and that each one loads with `load`. Warns about
// levels that cannot be won as designed and about text the game ignores.
CheckReport checkLevelSet(const QStringList& lines, bool hasModeLine,
                          const std::function<bool(Board&, int)>& load);

// "1-3, 7, 9-10"
QString numberRanges(QList<int> numbers);
