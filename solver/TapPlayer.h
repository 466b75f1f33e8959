#pragma once

#include "engine/Board.h"
#include "engine/DemoPlayback.h"

#include <QList>

#include <optional>

// A board in play, the earliest step its next tap may be made at, and the
// steps played in which the columns moved: vanishings stop the elevators and
// the clock, so these steps are what the time limit and the elevators count.
struct PlayPosition {
    Board board;
    int nextTapStep = 0;
    int activeSteps = 0;
};

// Plays a board the way a person would and the demonstration screen replays
// it: every tick goes through the shared playback routine (a tap when one is
// due, a step, what drawing does to the board); taps are at least `pace`
// steps apart; a block is picked up with one tap on it and moved with taps on
// the cell beside it. Every tap is checked against what it should have done,
// so a sequence that plays here plays the same in the game. The one shortcut,
// pickUpAfter, gives the board the tap and its wait would (but for the match
// search's scratch).
class TapPlayer {
public:
    // `record`, when given, collects every tap made.
    explicit TapPlayer(int pace, QList<DemoMove>* record = nullptr)
        : pace(pace)
        , record(record)
    {
    }

    // Runs ticks without taps until nothing falls, vanishes, burns or
    // closes (elevators and loaded platforms may go on). False when the level
    // ended or the board never came to rest.
    bool settle(PlayPosition& position) const;
    // Lets time pass until the next moment worth acting at: an elevator
    // reaches a row or comes to rest, or a damaged platform breaks; then
    // settles. False when nothing of the kind happens or the level ended.
    bool waitForEvent(PlayPosition& position) const;
    // Picks the block up, unless it is already carried. False when the block
    // is falling, vanishing or gone, or the tap did not pick it up.
    bool pickUp(PlayPosition& position, ObjectId block) const;
    // Moves the carried block one column (direction -1 left, +1 right) with a
    // tap on the cell beside it. False when the block cannot go there.
    bool moveOne(PlayPosition& position, ObjectId block, int direction) const;

    // Ticks until the next tap may be made; false when the level ended.
    bool waitForTurn(PlayPosition& position) const;
    // Settles, unless the next tap is due first. True when the board is done
    // settling (at rest, or the level ended); false when the tap is due and
    // the board still moves, which leaves it as it would be after
    // waitForTurn.
    bool settleWithinTurn(PlayPosition& position) const;

    // The position a tap now would leave once the next tap is due, with the
    // tap left out: what every pick-up from `ready` has in common.
    PlayPosition waitOutTap(const PlayPosition& ready) const;
    // The position after picking the block up and waiting for the next turn,
    // as pickUp and waitForTurn would leave `ready`, given `waited` =
    // waitOutTap(ready); none when pickUp would fail or the level ends.
    std::optional<PlayPosition> pickUpAfter(const PlayPosition& ready, const PlayPosition& waited, ObjectId block) const;

    // The block rests, or rides an elevator: a tap can take it.
    static bool isMovable(const Board& board, ObjectId block);

private:
    // One tick, with a tap before the step when `move` is given.
    void tick(PlayPosition& position, const DemoMove* move = nullptr) const;
    void tap(PlayPosition& position, int x, int y) const;

    int pace;
    QList<DemoMove>* record;
};
