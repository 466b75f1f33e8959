#include "tools/kubrix-levels/LevelSolver.h"

#include "tools/kubrix-levels/TapPlayer.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <ctime>
#include <queue>
#include <vector>

namespace {

// What to do from a position: take `block` `columns` columns toward
// `direction`, or, without a block, wait for an elevator or a platform.
struct Action {
    ObjectId block = Board::noObject;
    qint8 direction = 0;
    qint8 columns = 0;

    bool isWait() const { return block == Board::noObject; }
};

struct Node {
    int parent = -1;
    Action action;
    int cost = 0;     // steps (time limit) or moves (move limit) so far
    quint64 key = 0;
    int stored = -1;  // its position in the store, once expanded
};

struct OpenEntry {
    int priority = 0;
    int estimate = 0;
    int node = 0;

    // The queue pops the greatest: the lowest priority, then the one
    // nearest the goal, then the oldest.
    bool operator<(const OpenEntry& other) const
    {
        if (priority != other.priority)
            return priority > other.priority;
        if (estimate != other.estimate)
            return estimate > other.estimate;
        return node > other.node;
    }
};

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

quint64 mixed(quint64 h, quint64 value)
{
    // splitmix64 of the running value and the next field.
    quint64 z = h + value + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Tells positions apart by everything that shapes what can still happen:
// terrain, and per column the kind and height of each object with the state
// of elevators and platforms. Which block is which does not matter, nor where
// the cursor is.
quint64 positionKey(const Board& board)
{
    quint64 h = 0;
    for (int i = 0; i < board.width * board.height; ++i)
        h = mixed(h, quint64(board.terrain[size_t(i)]));
    for (int c = 0; c < board.width; ++c) {
        h = mixed(h, 0xC0 + quint64(c));
        for (ObjectId id : board.columns[size_t(c)]) {
            const BoardObject& o = board.object(id);
            // Elevators and their loads only by their kind: where a shuttle
            // happens to be is a matter of waiting, not of a different
            // position. Platforms count by their crack stage.
            if (o.kind == ObjectKind::Elevator || o.riding) {
                h = mixed(h, quint64(o.kind) | 0x100);
                continue;
            }
            h = mixed(h, quint64(o.kind) | quint64(o.nearestY() / Board::cellSize) << 8);
            if (o.kind == ObjectKind::DamagedPlatform)
                h = mixed(h, quint64(o.frame));
        }
    }
    return h;
}

// Rough number of moves still needed: each colour needs at least one, more
// when its blocks lie further apart than side by side; a lone block needs a
// fire pit. -1 when the position is lost: more lone colours than fire pits.
int estimateMoves(const Board& board)
{
    constexpr int colours = objectKindCount;
    int count[colours] = {};
    int minCol[colours];
    int maxCol[colours];
    std::fill(std::begin(minCol), std::end(minCol), Board::maxWidth);
    std::fill(std::begin(maxCol), std::end(maxCol), -1);
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.columns[size_t(c)]) {
            const BoardObject& o = board.object(id);
            if (!o.isBlock() || o.countdown > 0)
                continue;
            const int k = int(o.kind);
            ++count[k];
            minCol[k] = std::min(minCol[k], c);
            maxCol[k] = std::max(maxCol[k], c);
        }
    }
    QVarLengthArray<int, 8> pitColumns;
    for (ObjectId id : board.fixtures) {
        const BoardObject& f = board.object(id);
        if (f.kind == ObjectKind::FirePit && board.terrainAt(f.col, f.row) == ObjectKind::Empty)
            pitColumns.append(f.col);
    }
    int moves = 0;
    int lone = 0;
    for (int k = 0; k < colours; ++k) {
        if (count[k] == 0)
            continue;
        if (count[k] == 1) {
            ++lone;
            int distance = Board::maxWidth;
            for (int pit : pitColumns)
                distance = std::min(distance, std::abs(pit - minCol[k]));
            moves += 1 + distance;
        } else {
            moves += 1 + std::max(0, maxCol[k] - minCol[k] - (count[k] - 1));
        }
    }
    return lone > pitColumns.size() ? -1 : moves;
}

// Plays one action; false when it cannot be made.
bool play(const TapPlayer& player, PlayPosition& position, const Action& action)
{
    if (action.isWait())
        return player.waitForEvent(position) || position.board.state == BoardState::Over;
    if (!player.pickUp(position, action.block))
        return false;
    for (int k = 0; k < action.columns; ++k) {
        if (!player.moveOne(position, action.block, action.direction))
            return false;
    }
    return player.settle(position) || position.board.state == BoardState::Over;
}

bool hasTimers(const Board& board)
{
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.columns[size_t(c)]) {
            const ObjectKind kind = board.object(id).kind;
            if (kind == ObjectKind::Elevator || kind == ObjectKind::DamagedPlatform)
                return true;
        }
    }
    return false;
}

class Search {
public:
    Search(const SolverLimits& limits, const Board& level)
        : limits(limits)
        , player(limits.pace)
        , fullLimit(level.limit)
        , moveLimited(level.moveLimited)
    {
    }

    // Searches from the start; the result tells the nodes and time spent
    // and, when no solution was found, why.
    SolverResult run(PlayPosition start);
    // The actions from the start to the solution found.
    QList<Action> solution() const;

private:
    bool keepsMargin(const Board& board) const
    {
        return qint64(board.limit) * 100 >= qint64(limits.marginPercent) * fullLimit;
    }
    int costOf(const PlayPosition& position, int parentCost, const Action& action) const
    {
        return moveLimited ? parentCost + action.columns : position.board.stepCounter;
    }
    int priorityOf(int cost, int estimate) const
    {
        // Weighted towards the goal: a solution with room to spare is what
        // matters, not the shortest one.
        const int perMove = moveLimited ? 1 : limits.pace * 3 / 2;
        return cost + estimate * perMove;
    }
    // Records a child; true when it clears the level.
    bool offer(int parent, const Action& action, const PlayPosition& child);
    void expand(int node);
    bool timeIsUp() const;

    const SolverLimits& limits;
    TapPlayer player;
    int fullLimit;
    bool moveLimited;
    std::vector<Node> nodes;
    std::vector<PlayPosition> store;
    QHash<quint64, int> bestCost;
    std::priority_queue<OpenEntry> open;
    int goal = -1;
    qint64 expanded = 0;
    double startTime = 0;
};

bool Search::timeIsUp() const
{
    return cpuSeconds() - startTime > limits.maxSeconds;
}

bool Search::offer(int parent, const Action& action, const PlayPosition& child)
{
    const Board& board = child.board;
    if (board.state == BoardState::Over) {
        if (!board.completed || !keepsMargin(board))
            return false;
        nodes.push_back({ parent, action, costOf(child, nodes[size_t(parent)].cost, action), 0, -1 });
        goal = int(nodes.size()) - 1;
        return true;
    }
    if (board.state != BoardState::Playing || !keepsMargin(board))
        return false;
    const int moves = estimateMoves(board);
    if (moves < 0)
        return false;
    // Blocks still on the board weigh in too: clearing some now is
    // nearly always progress.
    const int estimate = board.blocksLeft * 2 + moves;
    const int cost = costOf(child, nodes[size_t(parent)].cost, action);
    const quint64 key = positionKey(board);
    const auto known = bestCost.constFind(key);
    if (known != bestCost.cend() && *known <= cost)
        return false;
    bestCost.insert(key, cost);
    nodes.push_back({ parent, action, cost, key, -1 });
    open.push({ priorityOf(cost, estimate), estimate, int(nodes.size()) - 1 });
    return false;
}

void Search::expand(int index)
{
    const PlayPosition& from = store[size_t(nodes[size_t(index)].stored)];
    const Board& board = from.board;
    for (int c = 0; c < board.width && goal < 0; ++c) {
        for (ObjectId block : board.columns[size_t(c)]) {
            if (!TapPlayer::isMovable(board, block))
                continue;
            for (const int direction : { -1, 1 }) {
                PlayPosition moving = from;
                if (!player.pickUp(moving, block))
                    break;
                for (int columns = 1; columns < board.width; ++columns) {
                    if (!player.moveOne(moving, block, direction))
                        break;
                    PlayPosition child = moving;
                    player.settle(child);
                    if (offer(index, { block, qint8(direction), qint8(columns) }, child))
                        return;
                    if (moving.board.state != BoardState::Playing)
                        break;
                }
            }
        }
    }
    if (goal < 0 && hasTimers(board)) {
        PlayPosition waited = from;
        if (player.waitForEvent(waited) || waited.board.state == BoardState::Over)
            offer(index, {}, waited);
    }
}

SolverResult Search::run(PlayPosition start)
{
    startTime = cpuSeconds();
    SolverResult result;
    nodes.push_back({ -1, {}, 0, positionKey(start.board), 0 });
    store.push_back(std::move(start));
    bestCost.insert(nodes[0].key, 0);
    if (store[0].board.state == BoardState::Over) {
        result.reason = QStringLiteral("the level is over before the first tap");
        return result;
    }
    open.push({ 0, 0, 0 });
    while (!open.empty() && goal < 0) {
        if (expanded >= limits.maxNodes || timeIsUp()) {
            result.reason = QStringLiteral("search budget spent");
            break;
        }
        const int index = open.top().node;
        open.pop();
        Node& node = nodes[size_t(index)];
        if (bestCost.value(node.key) < node.cost)
            continue;  // reached again more cheaply since
        if (node.stored < 0) {
            // Played again from its parent: positions are kept only for the
            // nodes expanded, which keeps the memory small.
            PlayPosition position = store[size_t(nodes[size_t(node.parent)].stored)];
            play(player, position, node.action);
            nodes[size_t(index)].stored = int(store.size());
            store.push_back(std::move(position));
        }
        ++expanded;
        expand(index);
    }
    if (goal < 0 && result.reason.isEmpty())
        result.reason = QStringLiteral("no solution within the limit");
    result.nodes = expanded;
    result.seconds = cpuSeconds() - startTime;
    return result;
}

QList<Action> Search::solution() const
{
    QList<Action> actions;
    for (int at = goal; at > 0; at = nodes[size_t(at)].parent)
        actions.prepend(nodes[size_t(at)].action);
    return actions;
}

// The loaded level started as the demonstration screen starts it, with the
// first time unit running out at once.
Board startedLevel(const Board& level)
{
    Board board = level;
    board.timeLimitSetting = [] { return true; };
    board.tickCounter = 0;
    board.setState(BoardState::Playing);
    while (board.state == BoardState::Intro)
        DemoPlayback().tickAndDraw(board);
    return board;
}

} // namespace

SolverResult LevelSolver::solve(const Board& level) const
{
    PlayPosition start { startedLevel(level), limits.pace };
    TapPlayer(limits.pace).settle(start);

    Search search(limits, level);
    SolverResult result = search.run(start);
    result.limit = level.limit;
    if (!result.reason.isEmpty())
        return result;

    // Play the solution once more, recording the taps, and check the
    // recording the way the game will play it.
    const TapPlayer recorder(limits.pace, &result.taps);
    PlayPosition position { startedLevel(level), limits.pace };
    recorder.settle(position);
    for (const Action& action : search.solution()) {
        play(recorder, position, action);
        result.moves += action.columns;
    }
    if (!verify(level, result.taps, &result.limitLeft, &result.steps)) {
        result.reason = QStringLiteral("the recording does not replay");
        return result;
    }
    result.solved = true;
    return result;
}

bool LevelSolver::verify(const Board& level, const QList<DemoMove>& taps, int* limitLeft, int* steps) const
{
    Board board = level;
    board.timeLimitSetting = [] { return true; };
    board.tickCounter = 0;
    board.setState(BoardState::Playing);
    DemoPlayback playback(taps);
    // Whatever the last tap sets going ends long before this.
    const int lastStep = taps.isEmpty() ? 0 : taps.last().step;
    while (board.state != BoardState::Over && board.stepCounter < lastStep + 2000)
        playback.tickAndDraw(board);
    if (limitLeft)
        *limitLeft = board.limit;
    if (steps)
        *steps = board.stepCounter;
    return board.state == BoardState::Over && board.completed
        && qint64(board.limit) * 100 >= qint64(limits.marginPercent) * level.limit;
}
