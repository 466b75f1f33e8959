#pragma once

// Helpers for tests that play small levels written in the test itself.

#include "engine/Board.h"
#include "levels/LevelText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>
#include <vector>

// Readable Qt strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Loads one level from its header ("001-05-04-020") and rows; the board is
// left in state Loaded.
inline bool loadLevel(Board& board, const QString& header, const QStringList& rows)
{
    LevelHeader parsed;
    if (!parseHeader(header, parsed))
        return false;
    QStringList lines { QStringLiteral("1"), header };
    lines += rows;
    return loadBuiltInLevel(board, lines, parsed.number);
}

// Runs the intro so the board is Playing.
inline void startPlaying(Board& board)
{
    board.setState(BoardState::Playing);
    while (board.state == BoardState::Intro)
        board.step();
}

inline void stepTimes(Board& board, int steps)
{
    for (int i = 0; i < steps; ++i)
        board.step();
}

// The first object of a column's list whose kind matches, or null.
inline const BoardObject* findInColumn(const Board& board, int column, ObjectKind kind)
{
    for (ObjectId id : board.column(column)) {
        if (board.object(id).kind == kind)
            return &board.object(id);
    }
    return nullptr;
}

// The centre pixel of a cell, for taps.
inline int centreOf(int cell)
{
    return cell * Board::cellSize + Board::cellSize / 2;
}

// Records the sounds a board asks for.
struct RecordingSounds {
    explicit RecordingSounds(Board& board)
    {
        board.soundCue = [this](SoundCue cue) { cues.push_back(cue); };
    }

    std::vector<SoundCue> cues;
};
