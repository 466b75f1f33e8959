#pragma once

#include "levels/LevelDesign.h"

#include <QList>
#include <QStringList>

// A level set as its author edits it: the mode (time or moves), the count
// of levels the game plays, and the levels in the order the game plays
// them. It reads the lines of a level-set file (or of the built-in set)
// and writes the file's lines: the mode line, the count, each level's
// header (numbered by its place) and rows, an empty line between levels.
struct LevelSetDesign {
    bool moveLimited = false;
    int count = 1; // levels 1 to count are played
    QList<LevelDesign> levels { LevelDesign::walledIn() };

    // Reads a set: with `hasModeLine`, a first line starting with "." is the
    // mode ("." and "1" for moves). Levels are taken in the order of their
    // numbers, the first block of a number only; the count stays within 1
    // and the number of levels. False, with the line and the reason in
    // `problem`, when a level does not load or there is none.
    static bool fromLines(const QStringList& lines, bool hasModeLine, LevelSetDesign& set, QString* problem = nullptr);
    QStringList toLines() const;
    // The file: the lines in Latin-1, each ended by "\r\n".
    QByteArray toFile() const;
    // Where level `index` (0-based) begins among toLines(): its header.
    qsizetype headerLine(int index) const;

    bool operator==(const LevelSetDesign& other) const = default;
};
