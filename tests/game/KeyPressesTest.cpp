// How many key presses the shipped demonstrations take by keys alone: each
// stylus tap of a recording is turned into the fewest presses that leave the
// board as the tap does, first with the eight keys pressed one step at a
// time (as before held arrows repeated), then with held arrows and Tab and
// Shift+Tab. The presses act as the game widget makes them act: an arrow or
// A taps where the cursor aims, Tab taps the next block as the stylus would.

#include "engine/Board.h"
#include "engine/DemoPlayback.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelText.h"
#include "persistence/DemoFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

enum class Press { Up, Down, Left, Right, A, NextBlock, PreviousBlock };
enum class Keys { OneStepAPress, HeldAndTab };

// The selection as keys can change it: which object has the cursor, where,
// and whether it is carried.
struct Selection {
    ObjectId id { Board::noObject };
    int col { -1 };
    int row { -1 };
    bool carried { false };

    static Selection of(const Board& board)
    {
        const BoardObject* s = board.selectedObject();
        if (!s)
            return {};
        return { board.selected, s->col, s->row, s->carried };
    }
    auto key() const { return std::tuple(id, col, row, carried); }
    bool operator==(const Selection& other) const { return key() == other.key(); }
};

// One press on the board; false when it changed nothing or moved a block
// (the way to a pick-up never moves one).
bool press(Board& board, Press key)
{
    const Selection before = Selection::of(board);
    bool tapped = false;
    if (key == Press::NextBlock || key == Press::PreviousBlock) {
        const std::optional<QPoint> target = board.blockTarget(key == Press::NextBlock ? 1 : -1);
        tapped = target && board.tap(target->x(), target->y());
    } else {
        const QPoint target = board.cursorTarget(int(key));
        tapped = board.tap(target.x(), target.y(), TapSource::Keys);
    }
    if (!tapped)
        return false;
    if (before.carried) {
        const BoardObject& was = board.object(before.id);
        if (was.col != before.col || was.row != before.row)
            return false;
    }
    return true;
}

// The fewest presses from the board's selection to `goal`, the board
// standing still meanwhile; -1 when none within reach.
int fewestPresses(const Board& start, const Selection& goal, Keys keys)
{
    constexpr int limit = 60;
    std::map<decltype(goal.key()), int> seen { { Selection::of(start).key(), 0 } };
    std::deque<std::pair<Board, int>> queue { { start, 0 } };
    while (!queue.empty()) {
        auto [board, presses] = std::move(queue.front());
        queue.pop_front();
        if (Selection::of(board) == goal)
            return presses;
        if (presses >= limit)
            continue;
        const auto reached = [&](const Board& next) {
            if (seen.emplace(Selection::of(next).key(), presses + 1).second)
                queue.emplace_back(next, presses + 1);
        };
        for (const Press key : { Press::Up, Press::Down, Press::Left, Press::Right, Press::A }) {
            Board next = board;
            if (!press(next, key))
                continue;
            reached(next);
            // Held, the arrow goes on: every cell on the way for one press.
            if (keys == Keys::HeldAndTab && key != Press::A) {
                while (press(next, key))
                    reached(next);
            }
        }
        if (keys == Keys::HeldAndTab) {
            for (const Press key : { Press::NextBlock, Press::PreviousBlock }) {
                Board next = board;
                if (press(next, key))
                    reached(next);
            }
        }
    }
    return -1;
}

struct Count {
    int taps { 0 };
    int before { 0 }; // one step a press
    int after { 0 };  // held arrows, Tab and Shift+Tab
    bool reachable { true };
};

// Counts the presses of the tap the board is about to take.
void countTap(const Board& board, const DemoMove& move, Count& count, int& lastMove)
{
    const Selection before = Selection::of(board);
    Board tapped = board;
    if (!tapped.tap(move.x, move.y))
        return;
    const Selection after = Selection::of(tapped);
    ++count.taps;
    if (before.carried && after.id == before.id && after.col != before.col) {
        // An arrow moves the block; held, the arrow goes on moving it.
        const int direction = after.col < before.col ? -1 : 1;
        ++count.before;
        if (direction != lastMove)
            ++count.after;
        lastMove = direction;
        return;
    }
    const int one = fewestPresses(board, after, Keys::OneStepAPress);
    const int held = fewestPresses(board, after, Keys::HeldAndTab);
    count.reachable = count.reachable && one >= 0 && held >= 0;
    count.before += one;
    count.after += held;
    lastMove = 0;
}

// Replays the level's demonstration and counts the presses of each tap.
Count countLevel(int level, const QList<DemoMove>& moves)
{
    Board board;
    Count count;
    if (!loadBuiltInLevel(board, builtInLevelSet(), level)) {
        count.reachable = false;
        return count;
    }
    board.setState(BoardState::Playing);
    DemoPlayback playback(moves);
    qsizetype next = 0;
    int lastMove = 0; // -1 or 1: the way the tap before moved the block; 0 when it moved none
    // The same moves as the playback takes them: one a tick, at its step.
    for (int tick = 0; tick < 100000 && next < moves.size(); ++tick) {
        if (moves[next].step == board.stepCounter) {
            countTap(board, moves[next], count, lastMove);
            ++next;
        }
        playback.tickAndDraw(board);
    }
    return count;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TEST(KeyPressesTest, HeldArrowsAndTabMakeTheShippedDemonstrationsTakeFewerPresses)
{
    std::vector<double> before, after;
    int taps = 0, pressesBefore = 0, pressesAfter = 0;
    std::printf("level  taps  presses one step a press  presses held and Tab\n");
    for (int level = 1; level <= 50; ++level) {
        Demonstration demo;
        const QString path = QStringLiteral(KUBRIX_DATA_DIR "/demos/Level_%1.demo").arg(level, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(readDemonstration(path, demo)) << path.toStdString();
        const Count count = countLevel(demo.levelNumber, demo.moves);
        SCOPED_TRACE(level);
        EXPECT_TRUE(count.reachable) << "a tap keys cannot make";
        ASSERT_GT(count.taps, 0);
        EXPECT_LE(count.after, count.before);
        std::printf("%5d  %4d  %24d  %20d\n", level, count.taps, count.before, count.after);
        before.push_back(double(count.before) / count.taps);
        after.push_back(double(count.after) / count.taps);
        taps += count.taps;
        pressesBefore += count.before;
        pressesAfter += count.after;
    }
    std::printf("all    %4d  %24d  %20d\n", taps, pressesBefore, pressesAfter);
    std::printf("median presses per tap: %.2f one step a press, %.2f held and Tab\n", median(before), median(after));
    EXPECT_LT(median(after), median(before));
}

} // namespace
