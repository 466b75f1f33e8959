#include "solver/PositionKeys.h"

#include "engine/DemoPlayback.h"

#include <algorithm>

namespace {

// Steps an elevator may be early or late and still keep its timetable.
constexpr int timetableSlack = 2;

// Calls `visit` for every elevator of the board, in column order, bottom
// first; elevators never change column or pass each other, so the order
// names them.
template<typename Visit>
void forEachLift(const Board& board, Visit visit)
{
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.column(c)) {
            if (board.object(id).kind == ObjectKind::Elevator)
                visit(board.object(id));
        }
    }
}

} // namespace

quint64 mixedKey(quint64 hash, quint64 value)
{
    // splitmix64 of the running value and the next field.
    quint64 z = hash + value + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

PositionKeys::PositionKeys(const Board& start, int horizon)
{
    // Platforms break, fire pits and trap doors turn into wall.
    for (int i = 0; i < start.width * start.height; ++i) {
        if (start.terrainCells()[size_t(i)] == ObjectKind::DamagedPlatform)
            changingCells.append(i);
    }
    for (ObjectId id : start.fixtures()) {
        const BoardObject& f = start.object(id);
        changingCells.append(f.col + f.row * start.width);
    }

    // The elevators alone, with neither blocks nor limits.
    Board lifts = start;
    lifts.timeLimitSetting = [] { return false; };
    lifts.selected = Board::noObject;
    lifts.vanishCountdown = 0;
    lifts.removeColumnObjects([](const BoardObject& o) { return o.kind != ObjectKind::Elevator; });
    forEachLift(lifts, [this](const BoardObject&) { ++liftCount; });
    if (liftCount == 0 || lifts.state != BoardState::Playing)
        return;
    timetable.reserve(size_t(horizon) * size_t(liftCount));
    DemoPlayback playback;
    for (int step = 0; step < horizon && lifts.state == BoardState::Playing; ++step) {
        forEachLift(lifts, [this](const BoardObject& e) { timetable.push_back(liftPhase(e)); });
        playback.tickAndDraw(lifts);
    }
}

quint32 PositionKeys::liftPhase(const BoardObject& e)
{
    // To the nearest row, and early or late in a rest: a step or two more or
    // less seldom changes what a plan can do.
    const quint32 row = quint32(e.nearestY() + Board::cellSize / 2) / Board::cellSize;
    const quint32 motion = e.vy < 0 ? 1 : e.vy > 0 ? 2 : 0;
    const quint32 rest = quint32(std::clamp(e.countdown, 0, Board::elevatorWait)) / (Board::elevatorWait / 2);
    return row | motion << 8 | rest << 10 | quint32(e.goingDown) << 12;
}

quint64 PositionKeys::layout(const Board& board) const
{
    quint64 h = 0;
    for (int cell : changingCells)
        h = mixedKey(h, quint64(board.terrainCells()[size_t(cell)]));
    for (int c = 0; c < board.width; ++c) {
        h = mixedKey(h, 0xC0 + quint64(c));
        for (ObjectId id : board.column(c)) {
            const BoardObject& o = board.object(id);
            // An elevator's load by its order alone: it moves with it.
            if (o.kind == ObjectKind::Elevator || o.riding) {
                h = mixedKey(h, quint64(o.kind) | 0x100);
                continue;
            }
            h = mixedKey(h, quint64(o.kind) | quint64(o.row) << 8 | quint64(o.frame) << 16);
        }
    }
    return h;
}

quint64 PositionKeys::phase(const Board& board) const
{
    quint64 h = 0;
    forEachLift(board, [&h](const BoardObject& e) { h = mixedKey(h, liftPhase(e)); });
    return h;
}

bool PositionKeys::keepsTimetable(const Board& board, int activeSteps) const
{
    if (liftCount == 0)
        return true;
    const qint64 steps = qint64(timetable.size()) / liftCount;
    bool keeps = true;
    int lift = 0;
    forEachLift(board, [&](const BoardObject& e) {
        const quint32 phase = liftPhase(e);
        bool near = false;
        for (qint64 at = activeSteps - timetableSlack; at <= activeSteps + timetableSlack && !near; ++at)
            near = at >= 0 && at < steps && timetable[size_t(at * liftCount + lift)] == phase;
        keeps = keeps && near;
        ++lift;
    });
    return keeps && lift == liftCount;
}
