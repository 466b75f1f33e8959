#include "solver/PlanSearch.h"

#include "solver/BoardQueries.h"
#include "solver/MoveEstimate.h"
#include "solver/PositionKeys.h"
#include "solver/Reachability.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <queue>
#include <vector>

namespace {

// Longest time a plan may take when a level has no time limit: the
// elevators' timetable is kept this long.
constexpr int untimedHorizon = 6000;

struct Node {
    int parent = -1;
    PlanAction action;
    bool restricted = false;  // reached by waiting alone: only moves that meet a timer
    bool byLayout = false;    // which table knows it
    bool expanded = false;
    int cost = 0;             // steps that count (time limit) or moves (move limit) so far
    quint64 key = 0;
};

// The cheapest way a position was reached.
struct Known {
    int cost = 0;
    int activeSteps = 0;
    bool restricted = false;
};

struct OpenEntry {
    int priority = 0;
    int estimate = 0;
    int node = 0;

    // The queue pops the greatest: the lowest priority, then the one
    // nearest the goal, then the newest.
    bool operator<(const OpenEntry& other) const
    {
        if (priority != other.priority)
            return priority > other.priority;
        if (estimate != other.estimate)
            return estimate > other.estimate;
        static const bool fifo = getenv("KFIFO");
        return fifo ? node > other.node : node < other.node;
    }
};

// The search counts steps from its start.
PlayPosition startOf(const PlayPosition& start)
{
    PlayPosition position = start;
    position.activeSteps = 0;
    return position;
}

// An action not yet played: the child it leads to is only made when it
// comes first in the queue.
struct Pending {
    int priority = 0;
    int order = 0;
    int parent = 0;
    PlanAction action;

    bool operator<(const Pending& other) const
    {
        if (priority != other.priority)
            return priority > other.priority;
        return order < other.order;
    }
};

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The boards of recently expanded positions; any other is played again
// from its nearest known ancestor, so memory stays small.
class PositionCache {
public:
    explicit PositionCache(int capacity)
        : capacity(capacity)
    {
    }

    const PlayPosition* find(int node) const
    {
        const auto it = positions.constFind(node);
        return it == positions.cend() ? nullptr : &*it;
    }
    void insert(int node, const PlayPosition& position)
    {
        if (positions.contains(node))
            return;
        if (positions.size() >= capacity) {
            positions.remove(order.front());
            order.pop_front();
        }
        positions.insert(node, position);
        order.push_back(node);
    }

private:
    int capacity;
    QHash<int, PlayPosition> positions;
    std::deque<int> order;
};

class Search {
public:
    Search(const SearchLimits& limits, const PlayPosition& start, int fullLimit)
        : limits(limits)
        , player(limits.pace)
        , root(startOf(start))
        , keys(start.board, start.board.moveLimited ? untimedHorizon : (start.board.limit + 2) * (Board::tickReload + 1))
        , fullLimit(fullLimit)
        , moveLimited(start.board.moveLimited)
    {
    }

    SearchOutcome run(const std::atomic<bool>* cancelled);

private:
    bool keepsMargin(const Board& board) const
    {
        return qint64(board.limit) * 100 >= qint64(limits.marginPercent) * fullLimit;
    }
    int priorityOf(int cost, int estimate) const
    {
        // Weighted towards the goal: a plan with room to spare is what
        // matters, not the shortest one.
        static const int weight = getenv("KW") ? atoi(getenv("KW")) : 12;
        const int perMove = moveLimited ? 1 : weight;
        return cost + estimate * perMove;
    }
    QHash<quint64, Known>& table(bool byLayout) { return byLayout ? earliest : exact; }
    PlayPosition positionOf(int node);
    // Records a child; true when it clears the level.
    bool offer(int parent, const PlanAction& action, const PlayPosition& child, quint64 parentLayout);
    void expand(int node, const PlayPosition& from);
    Plan plan() const;

    const SearchLimits& limits;
    TapPlayer player;
    PlayPosition root;
    PositionKeys keys;
    int fullLimit;
    bool moveLimited;
    std::vector<Node> nodes;
    // Positions whose elevators keep their timetable, by layout: reaching
    // one later is only waiting longer. The others by layout and phase.
    QHash<quint64, Known> earliest;
    QHash<quint64, Known> exact;
    // One queue per guide; the search takes from each in turn, so it does
    // about as well as the better guide on each level.
    static constexpr int guideCount = 3;
    std::array<std::priority_queue<OpenEntry>, guideCount> open;
    int turn = 0;
public:
    std::map<int, int> hist;
    int bestEst = 1 << 30, bestNode = 0;
    void dumpBest() {
        PlayPosition p = positionOf(bestNode);
        const Board& b = p.board;
        fprintf(stderr, "best estimate %d at node %d, blocks %d limit %d\n", bestEst, bestNode, b.blocksLeft, b.limit);
        for (int r = 0; r < b.height; ++r) {
            for (int c = 0; c < b.width; ++c) {
                char ch = b.isOpen(c, r) ? '.' : 'W';
                for (ObjectId id : b.columns[size_t(c)]) { const BoardObject& o = b.object(id); if (o.row == r) ch = "RYBGPWCMFTEZHAE"[int(o.kind)]; }
                fputc(ch, stderr);
            }
            fputc('\n', stderr);
        }
    }
private:
    PositionCache cache { 4096 };
    Reachability reach;
    int goal = -1;
    int firstMoves = 0;
};

bool Search::offer(int parent, const PlanAction& action, const PlayPosition& child, quint64 parentLayout)
{
    const Board& board = child.board;
    const int cost = moveLimited ? nodes[size_t(parent)].cost + action.columns : (getenv("KACTIVE") ? child.activeSteps : board.stepCounter);
    if (board.state == BoardState::Over) {
        if (!board.completed || !keepsMargin(board))
            return false;
        nodes.push_back({ parent, action, false, false, false, cost, 0 });
        goal = int(nodes.size()) - 1;
        return true;
    }
    if (board.state != BoardState::Playing || !keepsMargin(board))
        return false;
    const int spread = estimateMoves(board);
    const int needed = spread < 0 ? Reachability::lost : reach.movesNeeded(board);
    if (needed == Reachability::lost)
        return false;

    const quint64 layout = keys.layout(board);
    const bool restricted = action.isWait() && layout == parentLayout;
    const bool byLayout = !getenv("KNOTT") && !restricted && keys.keepsTimetable(board, child.activeSteps) && !hasLoadedPlatform(board);
    const quint64 key = byLayout ? layout : mixedKey(layout, keys.phase(board));
    QHash<quint64, Known>& known = table(byLayout);
    const auto found = known.constFind(key);
    if (found != known.cend() && found->cost <= cost && (!byLayout || found->activeSteps <= child.activeSteps)
        && (!found->restricted || restricted))
        return false;
    known.insert(key, { cost, child.activeSteps, restricted });

    // Blocks still on the board weigh in too: clearing some now is
    // nearly always progress.
    static const int blockWeight = getenv("KB") ? atoi(getenv("KB")) : 2;
    const int estimates[guideCount] = { board.blocksLeft * blockWeight + spread, board.blocksLeft * blockWeight + needed,
                                        board.blocksLeft * blockWeight + spread + needed };
    nodes.push_back({ parent, action, restricted, byLayout, false, cost, key });
    static const int only = getenv("KONLY") ? atoi(getenv("KONLY")) : -1;
    for (int g = 0; g < guideCount; ++g) {
        if (only < 0 || only == g)
            open[size_t(g)].push({ priorityOf(cost, estimates[g]), estimates[g], int(nodes.size()) - 1 });
    }
    if (parent == 0 && !action.isWait())
        ++firstMoves;
    return false;
}

void Search::expand(int index, const PlayPosition& from)
{
    const Board& board = from.board;
    const quint64 layout = keys.layout(board);
    const bool restricted = nodes[size_t(index)].restricted;
    quint32 timerColumns = 0;
    for (int c = 0; c < board.width; ++c) {
        if (hasTimer(board, c))
            timerColumns |= 1u << c;
    }
    // Whether the columns from `a` to `b` hold a timer.
    const auto timerBetween = [timerColumns](int a, int b) {
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        const quint32 span = ((2u << high) - 1) & ~((1u << low) - 1);
        return (timerColumns & span) != 0;
    };

    // Columns of each colour, and of what works by itself or changes the
    // floor: elevators, platforms, fire pits, trap doors.
    quint32 colourColumns[objectKindCount] = {};
    quint32 featureColumns = timerColumns;
    for (int c = 0; c < board.width; ++c) {
        for (ObjectId id : board.columns[size_t(c)]) {
            const BoardObject& o = board.object(id);
            if (o.isBlock())
                colourColumns[int(o.kind)] |= 1u << c;
            else
                featureColumns |= 1u << c;
        }
    }
    for (ObjectId id : board.fixtures)
        featureColumns |= 1u << board.object(id).col;
    const auto around = [](quint32 mask) { return mask | mask << 1 | mask >> 1; };
    const auto occupied = [&board](int c, int row) {
        for (ObjectId id : board.columns[size_t(c)]) {
            if (board.object(id).row == row)
                return true;
        }
        return false;
    };
    // A ledge ends above (c, row): something can drop onto a block there.
    const auto underDrop = [&board](int c, int row) {
        for (int r = row - 1; r >= 0 && board.isOpen(c, r); --r) {
            for (const int side : { -1, 1 }) {
                if (board.isOpen(c + side, r) && !board.isOpen(c + side, r + 1))
                    return true;
            }
        }
        return false;
    };
    static const bool prune = getenv("KPRUNE");

    for (int c = 0; c < board.width && goal < 0; ++c) {
        const ObjectList blocks = board.columns[size_t(c)];
        for (ObjectId block : blocks) {
            if (!TapPlayer::isMovable(board, block))
                continue;
            const bool riding = board.object(block).riding;
            for (const int direction : { -1, 1 }) {
                // After waiting alone, only what meets an elevator or a
                // crumbling platform differs from moving before the wait.
                const int farEnd = direction < 0 ? 0 : board.width - 1;
                if (restricted && !riding && !timerBetween(c, farEnd))
                    continue;
                PlayPosition moving = from;
                if (!player.pickUp(moving, block))
                    break;
                for (int columns = 1; columns < board.width; ++columns) {
                    if (!player.moveOne(moving, block, direction))
                        break;
                    const int to = c + direction * columns;
                    const BoardObject& moved = board.object(block);
                    const int row = moved.row;
                    static const int strict = getenv("KSTRICT") ? atoi(getenv("KSTRICT")) : 0;
                    const bool interesting = !prune || riding || (strict < 1 && columns == 1)
                        || (strict < 3 ? (around(colourColumns[int(moved.kind)] & ~(1u << c)) >> to & 1) : (colourColumns[int(moved.kind)] & ~(1u << c)) >> to & 1)
                        || (strict < 2 && (around(featureColumns) >> to & 1)) || (strict >= 2 && (timerColumns >> to & 1))
                        || !board.isOpen(to + direction, row) || occupied(to + direction, row)
                        || (board.isOpen(to, row + 1) && !occupied(to, row + 1))
                        || (strict < 1 && underDrop(to, row));
                    if (interesting && (!restricted || riding || timerBetween(c, c + direction * columns))) {
                        PlayPosition child = moving;
                        player.settle(child);
                        const size_t before = nodes.size();
                        const bool slide = child.board.object(block).row == board.object(block).row && child.board.blocksLeft == board.blocksLeft;
                        if (offer(index, { block, qint8(direction), qint8(columns) }, child, layout))
                            return;
                        if (getenv("KSLIDE")) { static long tot=0, sl=0, acc=0, accsl=0; ++tot; if (slide) ++sl; if (nodes.size()>before) { ++acc; if (slide) ++accsl; } if (tot % 100000 == 0) fprintf(stderr, "children %ld slides %ld accepted %ld accepted slides %ld\n", tot, sl, acc, accsl); }
                    }
                    if (moving.board.state != BoardState::Playing)
                        break;
                }
            }
        }
    }
    if (goal < 0 && hasTimers(board)) {
        PlayPosition waited = from;
        if (player.waitForEvent(waited) || waited.board.state == BoardState::Over)
            offer(index, {}, waited, layout);
    }
}

PlayPosition Search::positionOf(int node)
{
    QVarLengthArray<int, 64> path;
    int at = node;
    const PlayPosition* known = nullptr;
    while (at > 0 && !(known = cache.find(at))) {
        path.append(at);
        at = nodes[size_t(at)].parent;
    }
    PlayPosition position = known ? *known : root;
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        playAction(player, position, nodes[size_t(path[i])].action);
    cache.insert(node, position);
    return position;
}

SearchOutcome Search::run(const std::atomic<bool>* cancelled)
{
    const double startTime = threadSeconds();
    SearchOutcome outcome;
    nodes.push_back({});
    if (root.board.state != BoardState::Playing) {
        outcome.reason = QStringLiteral("the level is over before the first tap");
        return outcome;
    }
    for (auto& queue : open)
        queue.push({ 0, 0, 0 });
    const auto anyOpen = [this] {
        return std::any_of(open.begin(), open.end(), [](const auto& queue) { return !queue.empty(); });
    };
    while (anyOpen() && goal < 0) {
        if (outcome.nodes >= limits.maxNodes || threadSeconds() - startTime > limits.maxSeconds
            || (cancelled && cancelled->load())) {
            outcome.reason = QStringLiteral("search budget spent");
            break;
        }
        turn = (turn + 1) % guideCount;
        while (open[size_t(turn)].empty())
            turn = (turn + 1) % guideCount;
        auto& queue = open[size_t(turn)];
        const int index = queue.top().node;
        queue.pop();
        Node& node = nodes[size_t(index)];
        if (node.expanded || (index > 0 && table(node.byLayout).value(node.key).cost < node.cost))
            continue;  // expanded already, or reached again more cheaply since
        node.expanded = true;
        ++outcome.nodes;
        if (getenv("KDEBUG")) { static int r=0,l=0,e=0; if (node.restricted) ++r; else if (node.byLayout) ++l; else ++e; if (outcome.nodes % 5000 == 0) fprintf(stderr, "restricted %d layout %d exact %d open %zu earliest %lld exact %lld\n", r,l,e, open.size(), (long long)earliest.size(), (long long)exact.size()); }
        expand(index, index == 0 ? root : positionOf(index));
    }
    outcome.seconds = threadSeconds() - startTime;
    outcome.firstMoves = firstMoves;
    if (goal >= 0) {
        outcome.found = true;
        outcome.plan = plan();
    } else if (outcome.reason.isEmpty()) {
        outcome.reason = QStringLiteral("no solution within the limit");
    }
    return outcome;
}

Plan Search::plan() const
{
    Plan actions;
    for (int at = goal; at > 0; at = nodes[size_t(at)].parent)
        actions.prepend(nodes[size_t(at)].action);
    return actions;
}


} // namespace

bool playAction(const TapPlayer& player, PlayPosition& position, const PlanAction& action)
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

SearchOutcome searchPlan(const PlayPosition& start, int fullLimit, const SearchLimits& limits,
                         const std::atomic<bool>* cancelled)
{
    Search search(limits, start, fullLimit);
    SearchOutcome o = search.run(cancelled);
    if (getenv("KBEST")) search.dumpBest();
    if (getenv("KHIST")) { for (auto [e, n] : search.hist) fprintf(stderr, "est %d: %d\n", e, n); }
    return o;
}
