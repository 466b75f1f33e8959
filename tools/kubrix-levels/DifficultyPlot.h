#pragma once

#include <QList>
#include <QString>

// One level's figures in a difficulty plot.
struct LevelDifficulty {
    int number = 0;
    bool solved = false;
    qint64 nodes = 0;     // positions the solver searched
    int keptPercent = 0;  // share of the limit left at the end of its plan
};

// Draws the positions searched per level (a log scale, one bar per level,
// coloured by the share of the limit kept) with the game's bitmap fonts
// from `commonFolder` (data/common/), and writes it as a PNG. False when a
// font or the file cannot be read or written.
bool writeDifficultyPlot(const QList<LevelDifficulty>& levels, const QString& title, const QString& commonFolder,
                         const QString& path);
