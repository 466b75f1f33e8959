#pragma once

// Demonstration files of our own for tests, so that they do not depend on
// the recordings shipped in data/demos.

#include "engine/DemoPlayback.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Level 1 of the built-in set solved in 13 taps: four pairs matched, the
// last one vanishing at step 257 of play, far inside the 20-second limit.
inline const QList<DemoMove> levelOneSolution {
    { 90, 50, 5 },    { 110, 50, 10 },  // yellow to the right: it falls to (5, 4)
    { 70, 50, 40 },   { 90, 50, 45 },   // blue onto blue
    { 70, 70, 90 },   { 90, 70, 95 },   { 110, 70, 100 }, // yellow onto yellow
    { 90, 90, 140 },  { 110, 90, 145 }, // purple out of the way
    { 70, 90, 180 },  { 90, 90, 185 },  // green onto green
    { 110, 90, 230 }, { 90, 90, 235 },  // purple beside purple
};

// Writes "Level_NN.demo" into `folder`: the number of moves, the level, the
// moves, with the "\r\n" line ends of the game's data files.
inline bool writeDemo(const QString& folder, int number, int level, const QList<DemoMove>& moves)
{
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Level_%1.demo").arg(number, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(moves.size()) + "\r\n" + QByteArray::number(level) + "\r\n");
    for (const DemoMove& move : moves)
        file.write(QStringLiteral("%1 %2 %3\r\n").arg(move.x).arg(move.y).arg(move.step).toLatin1());
    return true;
}
