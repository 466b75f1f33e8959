#include "solver/KnownPlans.h"

#include "solver/BoardQueries.h"
#include "solver/LevelSolver.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Longer than anything a run's last tap sets going takes to end.
constexpr int settleSteps = 1000;
// Waypoints tried from one position: past a few, a run that clears from
// there is unlikely.
constexpr int triesPerPosition = 4;

// The block picked up, if any.
ObjectId heldBlock(const Board& board)
{
    const BoardObject* held = board.selectedObject();
    return held && held->isBlock() && held->carried ? board.selected : Board::noObject;
}

ObjectId blockAtCell(const Board& board, int cell)
{
    const int col = cell % board.width;
    const int row = cell / board.width;
    for (ObjectId id : board.column(col)) {
        if (board.object(id).isBlock() && board.object(id).row == row)
            return id;
    }
    return Board::noObject;
}

int cellOf(const Board& board, ObjectId block)
{
    return board.object(block).col + board.object(block).row * board.width;
}

// The cell of the held block when `tap` moves it sideways; else -1.
int cellMovedBy(const Board& board, const DemoMove& tap)
{
    const ObjectId held = heldBlock(board);
    if (held == Board::noObject)
        return -1;
    Board tapped = board;
    tapped.tap(tap.x, tap.y);
    return tapped.object(held).col != board.object(held).col ? cellOf(board, held) : -1;
}

} // namespace

KnownPlans::KnownPlans(const Board& level, const QList<QList<DemoMove>>& recordings)
{
    const Board start = startedLevel(level);
    keys.emplace(start, 0);
    width = start.width;
    height = start.height;
    // Walls stay walls whatever happens.
    for (int cell = 0; cell < width * height; ++cell) {
        if (start.terrainCells()[size_t(cell)] == ObjectKind::Wall)
            wallCells.append(cell);
    }
    const TapPlayer settler(SearchLimits().pace);
    for (const QList<DemoMove>& run : recordings) {
        const int index = int(runs.size());
        QSet<quint64> seen;
        QList<std::pair<quint64, Waypoint>> found;
        Board board = start;
        DemoPlayback playback(run);
        qsizetype next = 0;
        const int lastStep = run.isEmpty() ? 0 : run.last().step;
        while (board.state == BoardState::Playing && board.stepCounter <= lastStep + settleSteps) {
            const bool tapDue = next < run.size() && run[next].step == board.stepCounter;
            if (next < run.size())
                note(found, seen, board, { index, int(next), board.stepCounter, cellMovedBy(board, run[next]) });
            if (tapDue && !isAtRest(board)) {
                // The run goes on before the board rests; a player who waits
                // for the rest may make the same tap then.
                PlayPosition rested { board, board.stepCounter };
                if (settler.settle(rested))
                    note(found, seen, rested.board,
                         { index, int(next), run[next].step, cellMovedBy(rested.board, run[next]) });
            }
            // The playback takes a tap only at its very step.
            if (tapDue)
                ++next;
            playback.tickAndDraw(board);
        }
        if (board.state != BoardState::Over || !board.completed)
            continue;
        runs.append(run);
        for (const auto& [key, waypoint] : found)
            waypoints.insert(key, waypoint);
    }
}

void KnownPlans::note(QList<std::pair<quint64, Waypoint>>& found, QSet<quint64>& seen, const Board& board,
                      const Waypoint& waypoint) const
{
    // While a run waits for its next tap, the position keeps its key for
    // many steps: the first of them stands for all.
    const quint64 key = keyOf(board);
    const quint64 visit = mixedKey(key, quint64(waypoint.nextTap));
    if (!seen.contains(visit)) {
        seen.insert(visit);
        found.append({ key, waypoint });
    }
}

bool KnownPlans::fits(const Board& board) const
{
    if (!keys || board.width != width || board.height != height)
        return false;
    for (const int cell : wallCells) {
        if (board.terrainCells()[size_t(cell)] != ObjectKind::Wall)
            return false;
    }
    return true;
}

quint64 KnownPlans::keyOf(const Board& board) const
{
    return keys ? mixedKey(keys->layout(board), keys->phase(board)) : 0;
}

std::optional<KnownFinish> KnownPlans::finishFrom(const Board& board) const
{
    if (!keys || board.state != BoardState::Playing)
        return std::nullopt;
    // Keys are coarse (elevators to the nearest row, a block by its row):
    // a run may pass one key at several of its taps. The earliest comes
    // first, skipping whatever the run did before it came back there.
    QList<Waypoint> candidates = waypoints.values(keyOf(board));
    std::sort(candidates.begin(), candidates.end(), [](const Waypoint& a, const Waypoint& b) {
        return std::pair(a.run, a.nextTap) < std::pair(b.run, b.nextTap);
    });
    for (qsizetype k = 0; k < candidates.size() && k < triesPerPosition; ++k) {
        if (std::optional<KnownFinish> finish = play(board, candidates[k]))
            return finish;
    }
    return std::nullopt;
}

QList<DemoMove> KnownPlans::tapsFrom(const Board& board, const Waypoint& waypoint, ObjectId& pickUpFirst) const
{
    const QList<DemoMove>& run = runs[waypoint.run];
    int shift = board.stepCounter - waypoint.step;
    pickUpFirst = Board::noObject;
    const ObjectId held = heldBlock(board);
    qsizetype first = waypoint.nextTap;
    if (waypoint.heldCell >= 0) {
        const ObjectId block = blockAtCell(board, waypoint.heldCell);
        if (block == Board::noObject)
            return {};
        if (block != held) {
            // Picked up a step before the run moves it, as soon as can be.
            pickUpFirst = block;
            shift = std::max(shift, board.stepCounter + 1 - run[first].step);
        }
    } else if (held != Board::noObject && run[first].x / Board::cellSize == board.object(held).col
               && run[first].y / Board::cellSize == board.object(held).row) {
        ++first;  // the run picks up the block held already: a tap would put it down
    }
    QList<DemoMove> taps;
    for (qsizetype i = first; i < run.size(); ++i)
        taps.append({ run[i].x, run[i].y, run[i].step + shift });
    return taps;
}

std::optional<KnownFinish> KnownPlans::play(const Board& start, const Waypoint& waypoint) const
{
    ObjectId pickUpFirst = Board::noObject;
    const QList<DemoMove> taps = tapsFrom(start, waypoint, pickUpFirst);
    if (taps.isEmpty())
        return std::nullopt;
    const int pickUpStep = taps.first().step - 1;
    KnownFinish finish;
    Board board = start;
    qsizetype next = 0;
    ObjectId pickedUp = Board::noObject;  // the block the last pick-up took, and its tap
    DemoMove pickUpTap;
    bool firstMoveGoesOn = false;
    while (board.state == BoardState::Playing && board.stepCounter <= taps.last().step + settleSteps) {
        std::optional<DemoMove> due;
        if (pickUpFirst != Board::noObject && board.stepCounter == pickUpStep) {
            const BoardObject& o = board.object(pickUpFirst);
            due = DemoMove { o.nearestX() + Board::cellSize / 2, o.nearestY() + Board::cellSize / 2, pickUpStep };
            pickUpFirst = Board::noObject;
        } else if (next < taps.size() && taps[next].step == board.stepCounter) {
            due = taps[next++];
        }
        if (!due) {
            DemoPlayback().tickAndDraw(board);
            continue;
        }
        const ObjectId held = heldBlock(board);
        const int heldColumn = held == Board::noObject ? -1 : board.object(held).col;
        DemoPlayback::tickAndDraw(board, *due);
        finish.taps.append(*due);
        // A block that meets its match at once is let go: what counts is
        // that the block held went sideways.
        const int direction = held == Board::noObject ? 0 : board.object(held).col - heldColumn;
        if (direction == 0) {
            firstMoveGoesOn = false;
            const ObjectId nowHeld = heldBlock(board);
            if (nowHeld != Board::noObject && nowHeld != held) {
                pickedUp = nowHeld;
                pickUpTap = *due;
            }
            continue;
        }
        ++finish.moves;
        if (finish.block == Board::noObject) {
            finish.block = held;
            finish.direction = direction;
            finish.firstTap = pickedUp == held ? pickUpTap : *due;
            firstMoveGoesOn = true;
        }
        if (firstMoveGoesOn && held == finish.block && direction == finish.direction)
            ++finish.columns;
        else
            firstMoveGoesOn = false;
        // A block that drops off the row it was taken along ends its move.
        const BoardObject& moved = board.object(held);
        if (moved.vy != 0 && !moved.riding)
            firstMoveGoesOn = false;
    }
    if (board.state != BoardState::Over || !board.completed || finish.block == Board::noObject)
        return std::nullopt;
    finish.endStep = board.stepCounter;
    return finish;
}
