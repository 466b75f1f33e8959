#include "solver/TapPlayer.h"

#include "solver/BoardQueries.h"

#include <QVarLengthArray>

#include <utility>

namespace {

// Longer than any fall, vanishing or elevator trip on a board that fits the
// screen: a board that has not come to rest by then never will.
constexpr int restLimit = 1000;

bool isPlaying(const Board& board)
{
    return board.state == BoardState::Playing;
}

} // namespace

bool TapPlayer::isMovable(const Board& board, ObjectId block)
{
    if (block < 0 || size_t(block) >= board.objectCount())
        return false;
    const BoardObject& o = board.object(block);
    return o.isBlock() && o.col >= 0 && o.col < board.width && board.column(o.col).contains(block)
        && o.countdown == 0 && (o.riding || o.vy == 0) && board.vanishCountdown == 0;
}

void TapPlayer::tick(PlayPosition& position, const DemoMove* move) const
{
    Board& board = position.board;
    const bool playing = isPlaying(board);
    const int vanishingBefore = board.vanishCountdown;
    if (move) {
        if (record)
            record->append(*move);
        DemoPlayback::tickAndDraw(board, *move);
    } else {
        DemoPlayback().tickAndDraw(board);
    }
    // The step moved the columns, unless blocks were vanishing or a tap
    // before it started a vanishing; a match found by the step itself
    // leaves the whole count.
    const int vanishing = board.vanishCountdown;
    if (playing && (vanishing == Board::vanishSteps || (vanishingBefore == 0 && vanishing == 0)))
        ++position.activeSteps;
}

void TapPlayer::tap(PlayPosition& position, int x, int y) const
{
    const DemoMove move { x, y, position.board.stepCounter };
    tick(position, &move);
}

bool TapPlayer::waitForTurn(PlayPosition& position) const
{
    Board& board = position.board;
    while (isPlaying(board) && board.stepCounter < position.nextTapStep)
        tick(position);
    return isPlaying(board);
}

bool TapPlayer::settle(PlayPosition& position) const
{
    Board& board = position.board;
    for (int steps = 0; steps < restLimit && isPlaying(board); ++steps) {
        if (isAtRest(board))
            return true;
        tick(position);
    }
    return false;
}

bool TapPlayer::settleWithinTurn(PlayPosition& position) const
{
    const Board& board = position.board;
    while (isPlaying(board) && !isAtRest(board)) {
        if (board.stepCounter >= position.nextTapStep)
            return false;
        tick(position);
    }
    return true;
}

PlayPosition TapPlayer::waitOutTap(const PlayPosition& ready) const
{
    PlayPosition waited = ready;
    tick(waited);
    waited.nextTapStep = ready.board.stepCounter + pace;
    waitForTurn(waited);
    return waited;
}

std::optional<PlayPosition> TapPlayer::pickUpAfter(const PlayPosition& ready, const PlayPosition& waited,
                                                   ObjectId block) const
{
    const Board& board = ready.board;
    const Board& later = waited.board;
    // Picking a block up only decides which block is held: the steps after
    // it go the same way without the tap, so it can be made once they are
    // over, on the same block in the same place with the same cursor, unless
    // a vanishing started in the meantime (it would have touched what is
    // held). The tap also counts as a change of the board, which keeps a
    // level whose moves are used up going a step longer; such a level has
    // ended by the end of the wait without it, and is played tap by tap.
    const auto samePlace = [block](const Board& a, const Board& b) {
        return a.object(block).x == b.object(block).x && a.object(block).y == b.object(block).y;
    };
    const bool afterwards = !record && isPlaying(later) && later.vanishCountdown == 0 && isMovable(board, block)
        && !(board.selected == block && board.object(block).carried) && later.selected == board.selected
        && samePlace(board, later);
    if (!afterwards) {
        PlayPosition picked = ready;
        if (!pickUp(picked, block) || !waitForTurn(picked))
            return std::nullopt;
        return picked;
    }
    std::optional<PlayPosition> picked = waited;
    Board& held = picked->board;
    // Read through const: writable objects would wake every column.
    const BoardObject& o = std::as_const(held).object(block);
    held.tap(o.nearestX() + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2);
    held.markDrawn();
    if (held.selected != block || !o.carried)
        picked.reset();
    return picked;
}

bool TapPlayer::waitForEvent(PlayPosition& position) const
{
    const Board& board = position.board;
    if (!hasTimers(board))
        return false;
    // Where each elevator is and how fast it goes, and how many platforms
    // are left. Elevators and platforms never change columns, so only the
    // columns that hold them at the start are looked at.
    struct Lift {
        ObjectId id;
        int y;
        float vy;
    };
    QVarLengthArray<int, Board::maxWidth> timerColumns;
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            const ObjectKind kind = board.object(id).kind;
            if (kind == ObjectKind::Elevator || kind == ObjectKind::DamagedPlatform) {
                timerColumns.append(c);
                break;
            }
        }
    }
    const auto snapshot = [&board, &timerColumns](QVarLengthArray<Lift, 8>& lifts, int& platforms) {
        lifts.clear();
        platforms = 0;
        for (const int c : timerColumns) {
            for (ObjectId id : board.column(c)) {
                const BoardObject& o = board.object(id);
                if (o.kind == ObjectKind::Elevator)
                    lifts.append({ id, o.nearestY(), o.vy });
                else if (o.kind == ObjectKind::DamagedPlatform)
                    ++platforms;
            }
        }
    };
    QVarLengthArray<Lift, 8> before;
    QVarLengthArray<Lift, 8> now;
    int platformsBefore = 0;
    int platformsNow = 0;
    snapshot(before, platformsBefore);
    for (int steps = 0; steps < restLimit && isPlaying(board); ++steps) {
        tick(position);
        snapshot(now, platformsNow);
        bool event = platformsNow < platformsBefore;
        for (qsizetype i = 0; i < now.size() && i < before.size() && !event; ++i) {
            const bool reachedRow = now[i].vy != 0 && now[i].y % Board::cellSize == 0 && now[i].y != before[i].y;
            const bool stopped = now[i].vy == 0 && before[i].vy != 0;
            event = reachedRow || stopped;
        }
        if (event)
            return settle(position);
        std::swap(before, now);
        platformsBefore = platformsNow;
    }
    return false;
}

bool TapPlayer::pickUp(PlayPosition& position, ObjectId block) const
{
    const Board& board = position.board;
    if (board.selected == block && board.object(block).carried)
        return true;
    if (!waitForTurn(position) || !isMovable(board, block))
        return false;
    const BoardObject& o = board.object(block);
    tap(position, o.nearestX() + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2);
    position.nextTapStep = board.stepCounter - 1 + pace;
    return board.selected == block && board.object(block).carried;
}

bool TapPlayer::moveOne(PlayPosition& position, ObjectId block, int direction) const
{
    const Board& board = position.board;
    if (!waitForTurn(position) || !isMovable(board, block) || board.selected != block || !board.object(block).carried)
        return false;
    const BoardObject& o = board.object(block);
    const int column = o.col;
    tap(position, o.nearestX() + direction * Board::cellSize + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2);
    position.nextTapStep = board.stepCounter - 1 + pace;
    return board.object(block).col == column + direction;
}
