// The best-first search for a plan. A position's board is reached by two
// paths that must agree. Expansion plays all the moves out of a position at
// once and shares what they have in common: one wait for the next tap, one
// pick-up per block made after that wait (TapPlayer::pickUpAfter), one board
// carried column by column, settling on the ticks the next tap waits anyway.
// Replay (positionOf, playAction) plays one action tap by tap from the
// nearest kept board, the way the plan is recorded at the end. The solver's
// tests hold the two equal (tests/tools/LevelSolverTest.cpp: the shared
// pick-up and the settling within a turn leave the boards tap-by-tap play
// leaves, and every plan found clears its level played action by action).

#include "solver/PlanSearch.h"

#include "solver/BoardQueries.h"
#include "solver/MoveEstimate.h"
#include "solver/PositionKeys.h"
#include "solver/Reachability.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <climits>
#include <chrono>
#include <ctime>
#include <list>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

// Roughly the steps a sideways move takes: a tap, the pace, a fall.
constexpr int stepsPerMove = 12;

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
    int moves = 0;            // actions' columns so far, a wait counting one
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
        return node < other.node;
    }
};

// The search counts steps from its start.
PlayPosition startOf(const PlayPosition& start)
{
    PlayPosition position = start;
    position.activeSteps = 0;
    return position;
}

double clockSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The boards of recently used positions, the least recently used making
// room; any other is played again from its nearest known ancestor, so
// memory stays small.
class PositionCache {
public:
    explicit PositionCache(qsizetype capacity)
        : capacity(capacity)
    {
    }

    const PlayPosition* find(int node)
    {
        const auto it = index.find(node);
        if (it == index.end())
            return nullptr;
        entries.splice(entries.end(), entries, it->second);
        return &it->second->position;
    }
    void insert(int node, const PlayPosition& position)
    {
        if (index.count(node))
            return;
        if (qsizetype(index.size()) >= capacity) {
            index.erase(entries.front().node);
            entries.pop_front();
        }
        entries.push_back({ node, position });
        index.emplace(node, std::prev(entries.end()));
    }

private:
    struct Entry {
        int node;
        PlayPosition position;
    };
    qsizetype capacity;
    std::list<Entry> entries;  // the least recently used first
    std::unordered_map<int, std::list<Entry>::iterator> index;
};

// The columns that hold a timer (TapPlayer::waitForEvent), as bits.
class TimerColumns {
public:
    explicit TimerColumns(const Board& board)
    {
        for (int c = 0; c < board.width; ++c) {
            if (hasTimer(board, c))
                bits |= 1u << c;
        }
    }
    // Whether the columns from `a` to `b` hold one.
    bool between(int a, int b) const
    {
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        const quint32 span = ((2u << high) - 1) & ~((1u << low) - 1);
        return (bits & span) != 0;
    }

private:
    quint32 bits = 0;
};

// The picked-up board one way starts from: a copy while another way still
// needs it, else the board itself.
PlayPosition copyOrMove(PlayPosition& picked, bool neededAgain)
{
    return neededAgain ? picked : std::move(picked);
}

class Search {
public:
    Search(const SearchLimits& limits, const PlayPosition& start, int fullLimit, const KnownPlans* known)
        : limits(limits)
        , player(limits.pace)
        , root(startOf(start))
        , keys(start.board, start.board.moveLimited ? untimedHorizon : (start.board.limit + 2) * (Board::tickReload + 1))
        , fullLimit(fullLimit)
        , moveLimited(start.board.moveLimited)
        , knownPlans(known && !known->isEmpty() ? known : nullptr)
    {
    }

    SearchOutcome run(const std::atomic<bool>* cancelled);

private:
    // The margin is left at the end, also after `movesToCome` more moves
    // on a level played against moves.
    bool keepsMargin(const Board& board, int movesToCome = 0) const
    {
        return qint64(board.limit - movesToCome) * 100 >= qint64(limits.marginPercent) * fullLimit;
    }
    int priorityOf(const Node& node, int estimate) const
    {
        // Weighted towards the goal: a plan with room to spare is what
        // matters, not the shortest one. A move takes a dozen steps or so.
        const int perMove = moveLimited ? 1 : stepsPerMove;
        const int sofar = limits.ordersByMoves && !moveLimited ? node.moves * stepsPerMove : node.cost;
        return sofar + estimate * perMove * limits.goalWeight;
    }
    QHash<quint64, Known>& table(bool byLayout) { return byLayout ? earliest : exact; }
    PlayPosition positionOf(int node);
    // Records a child; true when it clears the level.
    bool offer(int parent, const PlanAction& action, const PlayPosition& child, quint64 parentLayout);
    // Offers the board a move leaves, once settled; `moving` goes on to the
    // next tap unless the move was the `last` one its way.
    bool offerSettled(int parent, const PlanAction& action, PlayPosition& moving, bool last, quint64 parentLayout);
    // What every move out of one position shares.
    struct Expansion {
        const Board& board;  // the position expanded
        int parent;
        quint64 layout;
        bool restricted;     // reached by waiting alone
        TimerColumns timers;

        // After waiting alone, only a move that meets an elevator or a
        // crumbling platform differs from moving before the wait: a block
        // riding, or one taken across a timer's column.
        bool differsFromWaiting(ObjectId block, int from, int to) const
        {
            return !restricted || board.object(block).riding || timers.between(from, to);
        }
    };
    struct Ways {
        bool left = false;
        bool right = false;
    };
    // The ways worth taking `block`: not walled off, and differing from
    // what waiting first would give.
    Ways wantedWays(const Expansion& expansion, ObjectId block) const;
    // Takes the picked-up `block` one column after another toward
    // `direction` and offers each board it leaves; true when one clears the
    // level.
    bool offerMovesToward(const Expansion& expansion, ObjectId block, int direction, PlayPosition moving);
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
    const int guidesUsed = limits.guide == SearchGuide::SpreadOnly ? 1 : guideCount;
    std::array<std::priority_queue<OpenEntry>, guideCount> open;
    int turn = 0;
    // Each board is a few kilobytes of memory the search touches for the
    // first time: a bigger cache costs more in fresh pages than its
    // replays save.
    PositionCache cache { limits.keptBoards };
    Reachability reach;
    const KnownPlans* knownPlans;
    // Positions a known run passes but does not clear from, reached at
    // this cost: only a cheaper way there is tried again.
    QHash<quint64, int> knownToFail;
    std::optional<KnownFinish> finish;
    int goal = -1;
    int firstMoves = 0;
};

bool Search::offer(int parent, const PlanAction& action, const PlayPosition& child, quint64 parentLayout)
{
    const Board& board = child.board;
    const int cost = moveLimited ? nodes[size_t(parent)].cost + action.columns : board.stepCounter;
    if (board.state == BoardState::Over) {
        if (!board.completed || !keepsMargin(board))
            return false;
        nodes.push_back({ parent, action, false, false, false, cost, 0, 0 });
        goal = int(nodes.size()) - 1;
        return true;
    }
    if (board.state != BoardState::Playing || !keepsMargin(board))
        return false;
    const quint64 layout = keys.layout(board);
    const bool restricted = action.isWait() && layout == parentLayout;
    const bool byLayout = !restricted && keys.keepsTimetable(board, child.activeSteps) && !hasLoadedPlatform(board);
    const quint64 key = byLayout ? layout : mixedKey(layout, keys.phase(board));
    QHash<quint64, Known>& known = table(byLayout);
    const auto found = known.constFind(key);
    if (found != known.cend() && found->cost <= cost && (!byLayout || found->activeSteps <= child.activeSteps)
        && (!found->restricted || restricted))
        return false;
    if (knownPlans && knownPlans->mayKnow(board) && knownToFail.value(key, INT_MAX) > cost) {
        finish = knownPlans->finishFrom(board);
        if (finish) {
            nodes.push_back({ parent, action, false, false, false, cost, key, 0 });
            goal = int(nodes.size()) - 1;
            return true;
        }
        knownToFail.insert(key, cost);
    }
    // Most children are positions known already: they are weeded out
    // before the estimates, which take longer.
    const int spread = estimateMoves(board);
    const int needed = spread < 0 ? Reachability::lost : reach.movesNeeded(board);
    if (needed == Reachability::lost || (moveLimited && !keepsMargin(board, needed)))
        return false;
    known.insert(key, { cost, child.activeSteps, restricted });

    // Blocks still on the board weigh in too: clearing some now is
    // nearly always progress.
    constexpr int blockWeight = 2;
    const int estimates[guideCount] = { board.blocksLeft * blockWeight + spread, board.blocksLeft * blockWeight + needed,
                                        board.blocksLeft * blockWeight + spread + needed };
    const int moves = nodes[size_t(parent)].moves + std::max(1, int(action.columns));
    nodes.push_back({ parent, action, restricted, byLayout, false, cost, key, moves });
    for (int g = 0; g < guidesUsed; ++g)
        open[size_t(g)].push({ priorityOf(nodes.back(), estimates[g]), estimates[g], int(nodes.size()) - 1 });
    if (parent == 0 && !action.isWait())
        ++firstMoves;
    return false;
}

bool Search::offerSettled(int parent, const PlanAction& action, PlayPosition& moving, bool last, quint64 parentLayout)
{
    // The next move waits for its turn anyway: the board settles on those
    // ticks when it comes to rest in time, and a copy settles when not.
    if (!last && !player.settleWithinTurn(moving)) {
        PlayPosition child = moving;
        player.settle(child);
        return offer(parent, action, child, parentLayout);
    }
    player.settle(moving);
    return offer(parent, action, moving, parentLayout);
}

Search::Ways Search::wantedWays(const Expansion& expansion, ObjectId block) const
{
    const Board& board = expansion.board;
    const int column = board.object(block).col;
    const auto wanted = [&](int direction) {
        const int farEnd = direction < 0 ? 0 : board.width - 1;
        return expansion.differsFromWaiting(block, column, farEnd) && !isWalledOff(board, block, direction);
    };
    return { wanted(-1), wanted(1) };
}

bool Search::offerMovesToward(const Expansion& expansion, ObjectId block, int direction, PlayPosition moving)
{
    const int width = expansion.board.width;
    const int column = expansion.board.object(block).col;
    for (int columns = 1; columns < width; ++columns) {
        if (!player.moveOne(moving, block, direction))
            return false;
        const bool last = moving.board.state != BoardState::Playing || isWalledOff(moving.board, block, direction)
            || columns + 1 == width;
        if (expansion.differsFromWaiting(block, column, column + direction * columns)
            && offerSettled(expansion.parent, { block, qint8(direction), qint8(columns) }, moving, last,
                            expansion.layout))
            return true;
        if (last)
            return false;
    }
    return false;
}

void Search::expand(int index, const PlayPosition& from)
{
    const Board& board = from.board;
    const Expansion expansion { board, index, keys.layout(board), nodes[size_t(index)].restricted, TimerColumns(board) };

    // Every move starts with the same wait for the next tap, and both ways
    // of taking a block with the same pick-up: each is played once.
    PlayPosition ready = from;
    const bool canTap = player.waitForTurn(ready);
    const PlayPosition waited = canTap ? player.waitOutTap(ready) : ready;
    for (int c = 0; canTap && c < board.width && goal < 0; ++c) {
        const ObjectList blocks = board.column(c);
        for (ObjectId block : blocks) {
            if (!TapPlayer::isMovable(board, block))
                continue;
            const Ways ways = wantedWays(expansion, block);
            if (!ways.left && !ways.right)
                continue;
            std::optional<PlayPosition> picked = player.pickUpAfter(ready, waited, block);
            if (!picked)
                continue;
            if (ways.left && offerMovesToward(expansion, block, -1, copyOrMove(*picked, ways.right)))
                return;
            if (ways.right && offerMovesToward(expansion, block, 1, std::move(*picked)))
                return;
        }
    }
    if (goal < 0 && hasTimers(board)) {
        PlayPosition idle = from;
        if (player.waitForEvent(idle) || idle.board.state == BoardState::Over)
            offer(index, {}, idle, expansion.layout);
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
    // The positions on the way are kept too: their other children are
    // likely to come soon.
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        playAction(player, position, nodes[size_t(path[i])].action);
        cache.insert(path[i], position);
    }
    return position;
}

SearchOutcome Search::run(const std::atomic<bool>* cancelled)
{
    const double startTime = threadSeconds();
    const double startClock = clockSeconds();
    SearchOutcome outcome;
    nodes.push_back({});
    if (root.board.state != BoardState::Playing) {
        outcome.reason = QStringLiteral("the level is over before the first tap");
        return outcome;
    }
    for (int g = 0; g < guidesUsed; ++g)
        open[size_t(g)].push({ 0, 0, 0 });
    const auto anyOpen = [this] {
        return std::any_of(open.begin(), open.end(), [](const auto& queue) { return !queue.empty(); });
    };
    while (anyOpen() && goal < 0) {
        const bool timeUp = clockSeconds() - startClock > limits.maxSeconds;
        if (outcome.nodes >= limits.maxNodes || qint64(nodes.size()) >= limits.maxPositions || timeUp
            || (cancelled && cancelled->load())) {
            outcome.reason = QStringLiteral("search budget spent");
            break;
        }
        turn = (turn + 1) % guidesUsed;
        while (open[size_t(turn)].empty())
            turn = (turn + 1) % guidesUsed;
        auto& queue = open[size_t(turn)];
        const int index = queue.top().node;
        queue.pop();
        Node& node = nodes[size_t(index)];
        if (node.expanded || (index > 0 && table(node.byLayout).value(node.key).cost < node.cost))
            continue;  // expanded already, or reached again more cheaply since
        node.expanded = true;
        ++outcome.nodes;
        expand(index, index == 0 ? root : positionOf(index));
    }
    outcome.seconds = threadSeconds() - startTime;
    outcome.firstMoves = firstMoves;
    if (goal >= 0) {
        outcome.found = true;
        outcome.plan = plan();
        outcome.finish = std::move(finish);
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

SearchLimits greedyVariant(SearchLimits limits)
{
    limits.goalWeight = 2;
    limits.guide = SearchGuide::SpreadOnly;
    limits.ordersByMoves = true;
    return limits;
}

SearchOutcome searchPlan(const PlayPosition& start, int fullLimit, const SearchLimits& limits,
                         const std::atomic<bool>* cancelled, const KnownPlans* known)
{
    return Search(limits, start, fullLimit, known).run(cancelled);
}
