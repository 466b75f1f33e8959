#pragma once

#include <QList>

class Board;

// A recorded tap: board pixel (x, y), made when the board's stepCounter
// equals `step`.
struct DemoMove {
    int x = 0;
    int y = 0;
    int step = 0;

    bool operator==(const DemoMove&) const = default;
};

// Plays a recording back, one game tick at a time. The game's demonstration
// screen and the kubrix-levels tool both drive boards through this class, so
// a recording replays the same way everywhere.
class DemoPlayback {
public:
    DemoPlayback() = default;
    explicit DemoPlayback(QList<DemoMove> moves);

    // One tick: the next move is tapped (as a stylus tap) when its step equals
    // the board's stepCounter and is used up whether or not the board took it;
    // then the board steps. True when the board needs repainting.
    bool tick(Board& board);
    // A tick followed by what painting the board does to it. Callers without
    // a screen use this, so that a move-limited level can end as on screen:
    // the board only ends it once a step changes nothing.
    bool tickAndDraw(Board& board);
    // tickAndDraw of a recording that holds only `move`, made at this step.
    static bool tickAndDraw(Board& board, const DemoMove& move);

    bool movesLeft() const { return next < moves.size(); }

private:
    // One tick with `due` tapped first, when given.
    static bool tick(Board& board, const DemoMove* due);

    QList<DemoMove> moves;
    qsizetype next = 0;
};
