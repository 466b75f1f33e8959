#pragma once

#include "engine/ObjectKind.h"

#include <QList>
#include <QString>
#include <QStringList>

class Board;

// One level as its author draws it: a grid of cells, each empty, wall, a
// block of one of the eight colours, a damaged platform, a fire pit, a trap
// door or an elevator with the other end of its track; the size and the
// limit. It reads and writes the level text of a set (the header and the
// rows) and refuses edits the game could not play as drawn, saying why.
//
// An elevator runs in its own column between its cell and the row of the
// other end; its track may cross no wall, and a column holds one elevator.
// A level read from text is taken as the game reads it; the rules hold
// for what is drawn on it.
class LevelDesign {
public:
    static constexpr int minLimit = 1;
    static constexpr int maxLimit = 999;

    // An empty level of the given size, limit `limit`.
    LevelDesign(int width = 8, int height = 8, int limit = 30);
    // Walls round an empty inside: where a new level starts.
    static LevelDesign walledIn(int width = 8, int height = 8, int limit = 30);

    // Reads a level block: its header and its rows (further lines are not
    // read). False, with the reason in `problem`, when the game would not
    // load it.
    static bool fromText(const QStringList& block, LevelDesign& design, QString* problem = nullptr);
    // The header, numbered `number`, and the rows: the letters the game
    // reads, "." for an empty cell, "Mccrr" for an elevator. The limit keeps
    // the digits it was read with.
    QStringList toText(int number) const;
    // The level loaded into a board, as the game loads it; the set's mode
    // is the caller's.
    Board toBoard() const;

    int width() const { return columns; }
    int height() const { return rows; }
    int limit() const { return limitValue; }
    // Wall outside the grid.
    ObjectKind cell(int col, int row) const;
    bool isElevator(int col, int row) const { return cell(col, row) == ObjectKind::Elevator; }
    // The row of the other end of the elevator of cell (col, row).
    int trackEnd(int col, int row) const;
    // The elevator whose track runs through or ends in cell (col, row),
    // other than one standing there: its row, or -1.
    int trackThrough(int col, int row) const;

    // Puts `piece` (any kind but Elevator and Sealed) in the cell; an
    // elevator there goes with its track. False, saying why, for a cell off
    // the board or a wall on an elevator's track.
    bool paint(int col, int row, ObjectKind piece, QString* problem = nullptr);
    // Puts an elevator in cell (col, row) whose track runs to `endRow` of
    // the same column. False, saying why, when the end is off the board,
    // the track crosses a wall or the column holds another elevator.
    bool placeElevator(int col, int row, int endRow, QString* problem = nullptr);
    // A new size, 1 to 12 columns and 1 to 14 rows: the cells that stay
    // keep their pieces, new ones are empty, and a track that would leave
    // the board ends on its last row. False, saying why, outside the range.
    bool resize(int newWidth, int newHeight, QString* problem = nullptr);
    bool setLimit(int newLimit, QString* problem = nullptr);
    // Every cell empty.
    void clear();

    bool operator==(const LevelDesign& other) const = default;

private:
    struct Cell {
        ObjectKind kind = ObjectKind::Empty;
        int endCol = 0; // an elevator's other end, as written
        int endRow = 0;

        bool operator==(const Cell& other) const = default;
    };

    bool onBoard(int col, int row) const { return col >= 0 && row >= 0 && col < columns && row < rows; }
    Cell& at(int col, int row) { return cells[col + row * columns]; }
    const Cell& at(int col, int row) const { return cells[col + row * columns]; }

    int columns = 0;
    int rows = 0;
    int limitValue = 0;
    int limitDigits = 3; // as the header wrote it: "85" or "085"
    QList<Cell> cells;   // index col + row * width
};
