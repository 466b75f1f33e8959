/*
 * Checks the engine's Board alone: a fresh board that refuses play, rounding and cell lookup of
 * positions, set-up and its size bounds, queries off the grid, riders on an elevator, and copies
 * that share no state with their original.
 */
#include "tests/engine/LevelFixture.h"

#include <climits>

namespace {

TEST(BoardTest, NewBoardHasNoLevelAndRefusesPlay)
{
    Board board;
    EXPECT_EQ(board.state, BoardState::NoLevel);
    EXPECT_FALSE(board.tap(10, 10));
    EXPECT_FALSE(board.step());
    EXPECT_EQ(board.selectedObject(), nullptr);
    // 50 is also the count of steps the time-limit tests play before the first unit ends.
    EXPECT_EQ(board.tickCounter, 50);
    EXPECT_EQ(board.cursorTarget(0), QPoint(0, 0));
}

TEST(BoardTest, NearestRoundsHalfUpAndTruncatesTowardZero)
{
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {
        { 39.6f, 40 }, { 39.4f, 39 }, { 40.0f, 40 }, { 0.5f, 1 }, { -0.7f, 0 }, { -1.6f, -1 },
        { 1e20f, INT_MAX }, { -1e20f, INT_MIN },
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest(c.value), c.rounded) << c.value;
}

TEST(BoardTest, CellOfAPositionIsTheRowHoldingItsTopEdge)
{
    BoardObject o(0, 0, 0, 0, 0, 0, 0, ObjectKind::Red, false, false);
    // The row comes from the top edge, not from nearest(): 39.6 still lies in row 1, though
    // nearest(39.6) is 40.
    o.y = 39.6f;
    o.updateCell();
    EXPECT_EQ(o.row, 1);
    EXPECT_FALSE(o.isAligned());
    o.y = 40.0f;
    o.updateCell();
    EXPECT_EQ(o.row, 2);
    EXPECT_TRUE(o.isAligned());
}

TEST(BoardTest, SetUpMakesAnEmptyOpenGridOfAScreenSize)
{
    Board board;
    ASSERT_TRUE(board.setUp(8, 7));
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 8; ++col)
            EXPECT_TRUE(board.isOpen(col, row));
    }
    for (int c = 0; c < 8; ++c)
        EXPECT_TRUE(board.column(c).isEmpty());
    EXPECT_EQ(board.selectedObject(), nullptr);

    // Zero, negative, 13-wide and 15-high grids are refused, and a refused setUp keeps the 8 by 7
    // grid.
    for (auto [width, height] : { std::pair { 0, 5 }, { 5, 0 }, { 13, 5 }, { 5, 15 }, { -1, 5 } })
        EXPECT_FALSE(board.setUp(width, height)) << width << "x" << height;
    EXPECT_EQ(board.width, 8);
    EXPECT_EQ(board.height, 7);
}

TEST(BoardTest, QueriesOutsideTheGridAnswerNotOpen)
{
    Board board;
    ASSERT_TRUE(board.setUp(4, 3));
    for (auto [col, row] : { std::pair { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 3 }, { INT_MAX, INT_MAX } }) {
        SCOPED_TRACE(testing::Message() << col << "," << row);
        EXPECT_FALSE(board.isOpen(col, row)) << col << "," << row;
        EXPECT_EQ(board.indexedObject(col, row), nullptr);
    }
    board.setTerrain(9, 9, ObjectKind::Wall);  // ignored, not written past the grid
    EXPECT_TRUE(board.isOpen(3, 2));
}

TEST(BoardTest, MarkRidersMarksTheUnbrokenStackOnAnElevator)
{
    Board board;
    ASSERT_TRUE(board.setUp(1, 6));
    const auto add = [&](int row, ObjectKind kind) {
        return board.addToColumn(0, BoardObject(0, row, 0, row, 0, 0, 0, kind, false, false));
    };
    // Added out of order: markRiders sorts the column first.
    const ObjectId high = add(1, ObjectKind::Red);
    const ObjectId second = add(3, ObjectKind::Blue);
    const ObjectId elevator = add(5, ObjectKind::Elevator);
    const ObjectId first = add(4, ObjectKind::Green);
    board.markRiders();

    EXPECT_EQ(board.column(0), ObjectList({ elevator, first, second, high }));
    EXPECT_TRUE(board.object(elevator).riding);
    EXPECT_TRUE(board.object(first).riding);
    EXPECT_TRUE(board.object(second).riding);
    EXPECT_FALSE(board.object(high).riding);
}

TEST(BoardTest, ACopyIsIndependentOfItsOriginal)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-05-04-020", { "W...W", "WR..W", "W.B.W", "WWWWW" }));
    startPlaying(board);
    ASSERT_TRUE(board.tap(centreOf(1), centreOf(1)));

    // The copy keeps the selection, so its next tap moves the red block.
    Board copy = board;
    ASSERT_NE(copy.selectedObject(), nullptr);
    EXPECT_EQ(copy.selectedObject()->kind, ObjectKind::Red);
    EXPECT_TRUE(copy.tap(centreOf(2), centreOf(1)));  // moves the red block right
    stepTimes(copy, 10);

    // The original's red is still at y 20, and it has taken no step.
    EXPECT_EQ(findInColumn(board, 1, ObjectKind::Red)->y, 20.0f);
    EXPECT_EQ(findInColumn(board, 2, ObjectKind::Red), nullptr);
    EXPECT_NE(findInColumn(copy, 2, ObjectKind::Red), nullptr);
    EXPECT_EQ(board.stepCounter, 0);
}

} // namespace
