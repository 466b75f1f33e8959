/*
 * Plays a Board by simulated taps, as a player on the screen would, for tools that must move
 * blocks through real game steps. Each tap is fed through DemoPlayback as a one-move playback for
 * a single step, and the move is appended to `record` when one is set. PlayPosition carries the
 * board and `nextTapStep`: each tap pushes that step `pace` steps on, and waitForTurn ticks idle
 * steps until it is reached. Callers pick a block up with pickUp before moving it with moveOne.
 * settle and waitForEvent advance time until motion stops or an elevator or platform changes,
 * giving up after restLimit steps or when play ends.
 */
#include "tools/kubrix-levels/TapPlayer.h"

#include <QVarLengthArray>

namespace {

// Longer than any fall, vanishing or elevator trip on a board that fits the
// screen: a board that has not come to rest by then never will.
constexpr int restLimit = 1000;

// True only when nothing is vanishing, no block falls unless it rides something, and no fixture's
// cell is Sealed.
bool isAtRest(const Board& board)
{
    if (board.vanishCountdown > 0)
        return false;
    for (int c = 0; c < board.width; ++c) {
        // Only objects listed in a column are looked at, so objects outside the board's columns
        // never hold play back.
        for (ObjectId id : board.columns[size_t(c)]) {
            const BoardObject& o = board.object(id);
            if (o.isBlock() && !o.riding && o.vy != 0)
                return false;
        }
    }
    for (ObjectId id : board.fixtures) {
        const BoardObject& f = board.object(id);
        if (board.terrainAt(f.col, f.row) == ObjectKind::Sealed)
            return false;  // a fire pit burning or a trap door closing
    }
    return true;
}

bool isPlaying(const Board& board)
{
    return board.state == BoardState::Playing;
}

} // namespace

// A block can be tapped only while it is on the board, not counting down, not falling on its own
// (riding counts as still), and nothing is vanishing; an id out of range is refused before
// `object` is called.
bool TapPlayer::isMovable(const Board& board, ObjectId block)
{
    if (block < 0 || size_t(block) >= board.objects.size())
        return false;
    const BoardObject& o = board.object(block);
    return o.isBlock() && o.col >= 0 && o.col < board.width && board.columns[size_t(o.col)].contains(block)
        && o.countdown == 0 && (o.riding || o.vy == 0) && board.vanishCountdown == 0;
}

void TapPlayer::tick(Board& board) const
{
    DemoPlayback().tickAndDraw(board);
}

void TapPlayer::tap(Board& board, int x, int y) const
{
    // The move is stamped with the step it is made on, so a recorded list replays at the same
    // steps.
    const DemoMove move { x, y, board.stepCounter };
    if (record)
        record->append(move);
    DemoPlayback({ move }).tickAndDraw(board);
}

bool TapPlayer::waitForTurn(PlayPosition& position) const
{
    Board& board = position.board;
    // Ticks until the step set by the last tap is reached; a board that is no longer playing ends
    // the wait with false.
    while (isPlaying(board) && board.stepCounter < position.nextTapStep)
        tick(board);
    return isPlaying(board);
}

bool TapPlayer::settle(PlayPosition& position) const
{
    Board& board = position.board;
    // At most restLimit ticks: a board still moving after that returns false, as does one that
    // leaves play.
    for (int steps = 0; steps < restLimit && isPlaying(board); ++steps) {
        if (isAtRest(board))
            return true;
        tick(board);
    }
    return false;
}

bool TapPlayer::waitForEvent(PlayPosition& position) const
{
    Board& board = position.board;
    // Which elevators are travelling, and how many platforms are left.
    const auto snapshot = [&board](QVarLengthArray<ObjectId, 16>& moving, int& platforms) {
        moving.clear();
        platforms = 0;
        for (int c = 0; c < board.width; ++c) {
            for (ObjectId id : board.columns[size_t(c)]) {
                const BoardObject& o = board.object(id);
                if (o.kind == ObjectKind::Elevator && o.vy != 0)
                    moving.append(id);
                else if (o.kind == ObjectKind::DamagedPlatform)
                    ++platforms;
            }
        }
    };
    QVarLengthArray<ObjectId, 16> movingBefore;
    QVarLengthArray<ObjectId, 16> movingNow;
    int platformsBefore = 0;
    int platformsNow = 0;
    snapshot(movingBefore, platformsBefore);
    for (int steps = 0; steps < restLimit && isPlaying(board); ++steps) {
        tick(board);
        snapshot(movingNow, platformsNow);
        // An event is a damaged platform gone or an elevator that moved before this tick and does
        // not now; e.g. elevator 5 travelling, then stopped after the tick, is missing from
        // movingNow and counts as arrived.
        bool arrived = platformsNow < platformsBefore;
        for (ObjectId id : movingBefore)
            arrived = arrived || !movingNow.contains(id);
        // After an event the board is still let come to rest, so the caller sees its settled
        // result.
        if (arrived)
            return settle(position);
        movingBefore = movingNow;
        platformsBefore = platformsNow;
    }
    return false;
}

bool TapPlayer::pickUp(PlayPosition& position, ObjectId block) const
{
    Board& board = position.board;
    // Already held: no tap is made and nextTapStep is left as it was.
    if (board.selected == block && board.object(block).carried)
        return true;
    if (!waitForTurn(position) || !isMovable(board, block))
        return false;
    const BoardObject& o = board.object(block);
    // Taps the centre of the cell the block is nearest to.
    tap(board, o.nearestX() + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2);
    // The next tap waits `pace` steps from this tap's step; e.g. a tap at step 40 leaving the
    // counter at 41 with pace 3 gives 43.
    position.nextTapStep = board.stepCounter - 1 + pace;
    return board.selected == block && board.object(block).carried;
}

bool TapPlayer::moveOne(PlayPosition& position, ObjectId block, int direction) const
{
    Board& board = position.board;
    // Moving needs this block selected and carried already, so pickUp must come first.
    if (!waitForTurn(position) || !isMovable(board, block) || board.selected != block || !board.object(block).carried)
        return false;
    const BoardObject& o = board.object(block);
    const int column = o.col;
    // `direction` is the column offset; the tap lands on the centre of the neighbouring cell, one
    // cell left for -1 or right for +1.
    tap(board, o.nearestX() + direction * Board::cellSize + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2);
    position.nextTapStep = board.stepCounter - 1 + pace;
    // Succeeds only if the block ended up exactly one column over; a blocked move returns false
    // but still uses up the tap's pace.
    return board.object(block).col == column + direction;
}
