// Drawing the board by dirty columns into a plain surface, with small
// solid-colour pictures so every pixel tells which layer put it there.

#include "boardview/BoardRenderer.h"
#include "tests/engine/LevelFixture.h"
#include "toolkit/Painter.h"

#include <vector>

namespace {

// Black is the colour key of the keyed test surfaces, so black pixels in them are not drawn and
// whatever lies below shows through.
constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb red = rgb(255, 0, 0);
constexpr Rgb grey = rgb(128, 128, 128);
constexpr Rgb magenta = rgb(255, 0, 255);

// What a colour looks like after a trip through a 16-bit surface.
Rgb seen(Rgb color)
{
    // The trip through 16 bits drops low bits of each colour, so every expected colour goes
    // through the same trip before it is compared.
    return fromPixel(toPixel(color));
}

Surface solid(int width, int height, Rgb color, bool keyed)
{
    Surface surface(width, height);
    surface.fill(color);
    if (keyed)
        surface.setColorKey(black);
    return surface;
}

// A strip of 20-pixel frames, frame k filled with colours[k].
Surface strip(const std::vector<Rgb>& colors)
{
    // Frame k fills x from 20k to 20k+19. Black, the key, is left in no frame.
    Surface surface(20 * int(colors.size()), 20);
    for (std::size_t k = 0; k < colors.size(); ++k)
        surface.fillRect(QRect(20 * int(k), 0, 20, 20), colors[k]);
    surface.setColorKey(black);
    return surface;
}

class BoardRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every background pixel differs from its neighbours, so a strip
        // taken from the wrong place shows.
        for (int y = 0; y < background.height(); ++y) {
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, rgb(x, y, (x + y) & 0xff));
        }
        // The picture set holds pointers to fixture members. Tests that point a slot at a local
        // surface draw only while that local is alive.
        pictures.background = &background;
        pictures.wall = &wall;
        pictures.blocks[std::size_t(ObjectKind::Red)] = &redBlock;
        pictures.carriedBlocks[std::size_t(ObjectKind::Red)] = &redLit;
        pictures.blocks[std::size_t(ObjectKind::Green)] = &greenBlock;
        pictures.carriedBlocks[std::size_t(ObjectKind::Green)] = &greenLit;
    }

    // A fresh Painter and renderer are made for each call. The returned set holds the columns
    // actually drawn: with full set, all of them; otherwise only the dirty ones.
    ColumnSet draw(Board& board, bool full)
    {
        Painter painter(screen);
        return BoardRenderer(pictures).draw(board, painter, originX, originY, full);
    }

    // Screen position of a pixel inside a board cell.
    int sx(int col, int dx = 10) const { return originX + 20 * col + dx; }
    // Cells are 20 pixels, and the default offset of 10 is the cell's middle. For example, sx(3) =
    // 50 + 60 + 10 = 120.
    int sy(int row, int dy = 10) const { return originY + 20 * row + dy; }

    Surface screen { 240, 320 };
    Surface background { 240, 320 };
    Surface wall = solid(20, 20, grey, false);
    Surface redBlock = solid(20, 20, rgb(200, 0, 0), true);
    Surface redLit = solid(20, 20, rgb(255, 120, 120), true);
    Surface greenBlock = solid(20, 20, rgb(0, 200, 0), true);
    Surface greenLit = solid(20, 20, rgb(120, 255, 120), true);
    BoardPictures pictures;
    int originX = 50;
    int originY = 130;
};

TEST_F(BoardRenderTest, APartialRepaintRedrawsOnlyItsColumnsAndLeavesTheCursorElsewhere)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-07-03-020", { "W.....W", "W..R.GW", "WWWWWWW" }));
    startPlaying(board);
    // Choosing the green block by key gives a red cursor, not the white one of a carried block.
    ASSERT_TRUE(board.tap(centreOf(5), centreOf(1), TapSource::Keys)); // the green block, by key: red cursor
    draw(board, true);
    // Clearing the dirty columns after the full draw means the next partial draw paints only what
    // the test marks.
    board.dirtyColumns.clear();
    EXPECT_EQ(screen.pixel(sx(5, 0), sy(1, 0)), seen(red));
    EXPECT_EQ(screen.pixel(sx(5), sy(1)), seen(rgb(0, 200, 0)));

    // Scribble over both columns, one cursor pixel included; only column 3
    // is to be repainted.
    screen.fillRect(QRect(sx(3, 0), sy(0, 0), 20, 60), magenta);
    screen.setPixel(sx(5), sy(0), magenta);
    screen.setPixel(sx(5, 19), sy(1, 19), magenta);
    board.dirtyColumns.set(3);
    const ColumnSet drawn = draw(board, false);

    EXPECT_TRUE(drawn.test(3));
    EXPECT_FALSE(drawn.test(5));
    // The restored background is copied from the same screen coordinates, so a misaligned strip
    // would differ in this pattern.
    EXPECT_EQ(screen.pixel(sx(3), sy(0)), background.pixel(sx(3), sy(0))); // the strip lines up with the screen
    EXPECT_EQ(screen.pixel(sx(3, 19), sy(0, 0)), background.pixel(sx(3, 19), sy(0, 0)));
    EXPECT_EQ(screen.pixel(sx(3), sy(1)), seen(rgb(200, 0, 0)));
    EXPECT_EQ(screen.pixel(sx(3), sy(2)), seen(grey));
    EXPECT_EQ(screen.pixel(sx(5), sy(0)), seen(magenta)) << "column 5 was drawn again";
    EXPECT_EQ(screen.pixel(sx(5, 19), sy(1, 19)), seen(magenta)) << "the cursor was drawn again";
    EXPECT_EQ(screen.pixel(sx(5, 0), sy(1, 0)), seen(red));
    // The cursor's corner pixels that were not scribbled on still show red from the first draw.
    EXPECT_EQ(screen.pixel(sx(5, 18), sy(1, 18)), seen(red));
    // Nothing outside the column's strip moved.
    EXPECT_EQ(screen.pixel(sx(3, -1), sy(0)), background.pixel(sx(3, -1), sy(0)));
    EXPECT_EQ(screen.pixel(sx(3, 20), sy(0)), background.pixel(sx(3, 20), sy(0)));
}

TEST_F(BoardRenderTest, AFullRepaintWithoutBackgroundFillsWithTheBrushAndStillDrawsEveryWall)
{
    // With no background picture, the full draw fills with the painter's brush, from corner (0, 0)
    // to corner (239, 319), outside the board too.
    pictures.background = nullptr;
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-03-020", { "W..W", "WR.W", "WWWW" }));
    screen.fill(magenta);
    Painter painter(screen);
    painter.setBrush(QColor(0, 0, 255));
    const ColumnSet drawn = BoardRenderer(pictures).draw(board, painter, originX, originY, true);

    for (int c = 0; c < board.width; ++c)
        EXPECT_TRUE(drawn.test(c));
    EXPECT_EQ(screen.pixel(0, 0), seen(rgb(0, 0, 255)));
    EXPECT_EQ(screen.pixel(239, 319), seen(rgb(0, 0, 255)));
    EXPECT_EQ(screen.pixel(sx(2), sy(1)), seen(rgb(0, 0, 255)));
    // Corner walls and bottom-row walls are each checked, so no wall is skipped.
    for (const QPoint cell : { QPoint(0, 0), QPoint(3, 0), QPoint(0, 2), QPoint(2, 2), QPoint(3, 2) })
        EXPECT_EQ(screen.pixel(sx(cell.x()), sy(cell.y())), seen(grey)) << cell.x() << "," << cell.y();
    EXPECT_EQ(screen.pixel(sx(1), sy(1)), seen(rgb(200, 0, 0)));
}

TEST_F(BoardRenderTest, AVanishingBlockFadesThroughSixteenOpacitiesAndIsGone)
{
    Surface blackBackground(240, 320);
    Surface whiteBlock = solid(20, 20, white, true);
    pictures.background = &blackBackground;
    pictures.blocks[std::size_t(ObjectKind::Red)] = &whiteBlock;
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-03-04-020", { "WRW", "W.W", "WRW", "WWW" }));
    startPlaying(board);
    draw(board, true);

    // White over black shows each opacity as a grey of that value.
    std::vector<Rgb> shown;
    // The test takes at most 60 steps. A sample is taken only when column 1 was redrawn and the
    // red block is still counting down.
    for (int k = 0; k < 60 && board.blocksLeft > 0; ++k) {
        board.step();
        if (draw(board, false).test(1) && findInColumn(board, 1, ObjectKind::Red)
            && findInColumn(board, 1, ObjectKind::Red)->countdown > 0)
            shown.push_back(screen.pixel(sx(1), sy(2)));
        board.dirtyColumns.clear();
    }
    std::vector<Rgb> expected;
    // Opacities run 240, 225, …, 15: sixteen values.
    for (int opacity = 240; opacity >= 15; opacity -= 15)
        expected.push_back(seen(rgb(opacity, opacity, opacity)));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(board.blocksLeft, 0);
    // Black survives the 16-bit trip unchanged, so it needs no seen().
    EXPECT_EQ(screen.pixel(sx(1), sy(2)), black);
}

TEST_F(BoardRenderTest, TheCursorIsWhiteOnACarriedBlockAndRedOtherwise)
{
    struct Case {
        const char* what;
        int col;
        TapSource source;
        Rgb cursor;
        Rgb inside; // the cell's middle
    };
    const Case cases[] = {
        { "a block picked up by the stylus", 1, TapSource::Stylus, white, rgb(255, 120, 120) },
        { "a block chosen by a key", 1, TapSource::Keys, red, rgb(200, 0, 0) },
        { "an empty cell", 2, TapSource::Stylus, red, rgb(2, 2, 2) },
    };
    for (const Case& c : cases) {
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-04-03-020", { "W..W", "WR.W", "WWWW" }));
        startPlaying(board);
        ASSERT_TRUE(board.tap(centreOf(c.col), centreOf(1), c.source)) << c.what;
        // The plain background lives only for this iteration, and the draw that uses it happens
        // within it.
        Surface plain = solid(240, 320, rgb(2, 2, 2), false);
        pictures.background = &plain;
        draw(board, true);
        for (const QPoint corner : { QPoint(0, 0), QPoint(4, 0), QPoint(19, 4), QPoint(1, 1), QPoint(18, 18) })
            EXPECT_EQ(screen.pixel(sx(c.col, corner.x()), sy(1, corner.y())), seen(c.cursor)) << c.what;
        // The arm covers offsets 0 to 4, so offset 5 already shows what lies inside the cell.
        EXPECT_EQ(screen.pixel(sx(c.col, 5), sy(1, 0)), seen(c.inside)) << c.what << ": arms are 5 pixels";
        EXPECT_EQ(screen.pixel(sx(c.col), sy(1)), seen(c.inside)) << c.what;
    }
}

TEST_F(BoardRenderTest, FirePitsTrapDoorsAndDamagedPlatformsShowTheirFrames)
{
    const std::vector<Rgb> fireColors { rgb(250, 0, 0), rgb(250, 40, 0), rgb(250, 80, 0), rgb(250, 120, 0) };
    const std::vector<Rgb> freezeColors { rgb(0, 0, 100), rgb(0, 0, 140), rgb(0, 0, 180), rgb(0, 0, 220) };
    const std::vector<Rgb> crackColors { rgb(10, 10, 10), rgb(30, 30, 30), rgb(50, 50, 50), rgb(70, 70, 70),
                                         rgb(90, 90, 90) };
    Surface fire = strip(fireColors);
    Surface freezing = strip(freezeColors);
    Surface cracks = strip(crackColors);
    // Each leaf covers the half of the cell on its side.
    Surface trapLeft(20, 20), trapRight(20, 20);
    trapLeft.fillRect(QRect(0, 0, 10, 20), rgb(0, 255, 0));
    trapRight.fillRect(QRect(10, 0, 10, 20), rgb(0, 255, 255));
    trapLeft.setColorKey(black);
    trapRight.setColorKey(black);
    pictures.fire = &fire;
    pictures.freezing = &freezing;
    pictures.brokenWall = &cracks;
    pictures.trapLeft = &trapLeft;
    pictures.trapRight = &trapRight;
    const BoardRenderer renderer(pictures);
    Painter painter(screen);
    const auto drawn = [&](ObjectKind kind, int frame, float timer) {
        // The screen is cleared to black first, so any black pixel afterwards is one that no
        // picture covered.
        screen.fill(black);
        BoardObject o(0, 0, 0, 0, 0, 0, frame, kind, false, false);
        o.frame = frame;
        // For a fire pit, vy carries the freezing timer.
        o.vy = timer;
        renderer.drawObject(o, painter, 0, 0);
    };

    drawn(ObjectKind::FirePit, 2, 0);
    EXPECT_EQ(screen.pixel(10, 10), seen(fireColors[2]));
    drawn(ObjectKind::FirePit, 3, 5); // a block still burning: no freezing yet
    EXPECT_EQ(screen.pixel(10, 10), seen(fireColors[3]));
    for (int timer = 4; timer >= 1; --timer) {
        drawn(ObjectKind::FirePit, 1, float(timer));
        // Timer 4 shows freeze frame 0 and timer 1 shows frame 3.
        EXPECT_EQ(screen.pixel(10, 10), seen(freezeColors[std::size_t(4 - timer)])) << "timer " << timer;
    }
    for (int stage = 0; stage < 5; ++stage) {
        drawn(ObjectKind::DamagedPlatform, stage, 0);
        EXPECT_EQ(screen.pixel(10, 10), seen(crackColors[std::size_t(stage)])) << "stage " << stage;
    }
    // The door opens by twice its frame, and the leaves never leave the cell.
    for (int gap = 0; gap <= 4; ++gap) {
        drawn(ObjectKind::TrapDoor, gap, 0);
        std::vector<bool> open;
        for (int x = 0; x < 20; ++x)
            open.push_back(screen.pixel(x, 10) == black);
        // Gap g opens the black span from 10 - g to 10 + g - 1. For example, gap 3 opens x 7 to
        // 12, and gap 0 opens nothing.
        const auto gapBegin = 10 - gap;
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(open[std::size_t(x)], x >= gapBegin && x < gapBegin + 2 * gap) << "gap " << gap << " x " << x;
        // The first pixel past the cell stays black, so neither leaf was drawn outside it.
        EXPECT_EQ(screen.pixel(20, 10), black);
    }
}

TEST_F(BoardRenderTest, LiftsHaveTheirOwnPictureAndTheShaftShowsThroughIt)
{
    // A deck over the top half; the bottom half is transparent.
    Surface lift = solid(20, 20, black, true);
    lift.fillRect(QRect(0, 0, 20, 10), rgb(250, 170, 20));
    pictures.elevator = &lift;
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-03-03-020", { "W.W", "WM0101W", "WWW" }));
    draw(board, true);
    // Offset 2 falls in the deck's top half and offset 15 in the keyed, see-through bottom half.
    EXPECT_EQ(screen.pixel(sx(1), sy(1, 2)), seen(rgb(250, 170, 20)));
    EXPECT_EQ(screen.pixel(sx(1), sy(1, 15)), background.pixel(sx(1), sy(1, 15)));
    EXPECT_EQ(screen.pixel(sx(0), sy(1)), seen(grey)) << "walls keep theirs";
}

TEST_F(BoardRenderTest, FixturesCoverTheCursorAndTheWallMarkerKeepsTheCursorCell)
{
    Surface fire = strip({ rgb(250, 0, 0) });
    pictures.fire = &fire;
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-03-020", { "W..W", "WF.W", "WWWW" }));
    startPlaying(board);
    // The cursor on a wall cell stands on the wall marker, which also draws
    // every wall: it must be back in its cell afterwards.
    ASSERT_TRUE(board.tap(centreOf(0), centreOf(0)));
    draw(board, true);
    EXPECT_EQ(board.selected, Board::wallMarkerId);
    EXPECT_EQ(board.wallMarker().col, 0);
    EXPECT_EQ(board.wallMarker().row, 0);
    EXPECT_EQ(screen.pixel(sx(0, 0), sy(0, 0)), seen(red));

    ASSERT_TRUE(board.tap(centreOf(1), centreOf(1)));
    draw(board, true);
    // Tapping the fire pit puts the cursor there, and the pit's frame covers its corner pixel.
    EXPECT_EQ(screen.pixel(sx(1, 0), sy(1, 0)), seen(rgb(250, 0, 0))) << "the fire pit is drawn over the cursor";
}

} // namespace
