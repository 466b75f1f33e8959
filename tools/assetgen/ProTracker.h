#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// A 4-channel ProTracker "M.K." module and its file writer.

// Notes are counted in semitones from C-1 (0) to B-3 (35), the range the
// format's period table covers.
constexpr int lowestNote = 0;
constexpr int highestNote = 35;
int notePeriod(int note); // Amiga period, finetune 0

struct Instrument {
    QString name;                  // up to 22 characters
    std::vector<std::int8_t> data; // even length
    int volume { 64 };             // 0 .. 64
    int loopStart { 0 };           // in samples, even
    int loopLength { 0 };          // in samples, even; 0 for no loop
};

struct Cell {
    int note { -1 };   // -1: no note
    int instrument { 0 }; // 1 .. 31, 0: none
    int effect { 0 };
    int parameter { 0 };
};

constexpr int channels = 4;
constexpr int rowsPerPattern = 64;

struct Pattern {
    std::array<std::array<Cell, channels>, rowsPerPattern> rows {};
};

struct Module {
    QString title; // up to 20 characters
    std::vector<Instrument> instruments; // up to 31
    std::vector<Pattern> patterns;       // up to 64
    std::vector<int> order;              // up to 128 pattern numbers
};

QByteArray moduleFile(const Module& module);
