/*
 * Checks the widget tree on the fixture's 240 x 320 screen: positions, clipping and properties
 * taken from parents, frame and background painting, how an update marks other widgets dirty
 * across layers and translucency, where pointer and key events go, modal grabs, focus, and what
 * destroying or detaching a widget leaves behind. Probe widgets keep counters and event logs
 * (paints, downs, presses and the like). The tests read these after app.frame has delivered the
 * queued input and painted the dirty widgets.
 */
#include "ToolkitFixture.h"

#include "Probe.h"

#include <memory>

namespace {

class WidgetTest : public ToolkitTest {
protected:
    // Paints a frame and forgets that the back buffer changed.
    void settle()
    {
        app.frame();
        screen.clearModified();
    }
};

TEST_F(WidgetTest, ChildTakesPositionVisibilityColoursAndFontsFromItsParent)
{
    auto font = blockFont(2, 4, rgb(0, 0, 255));
    auto bold = blockFont(3, 4, rgb(0, 0, 255));
    Widget parent(10, 20, 100, 100);
    parent.setColor(ColorRole::Foreground, Qt::red);
    parent.setFont(font.get());
    parent.setHighlightFont(bold.get());
    parent.hide();
    Widget child(5, 6, 200, 30, &parent);
    // Absolute positions add the parent's: 10 + 5 = 15 and 20 + 6 = 26. The hidden parent makes
    // the child invisible, the child takes the colours and fonts it does not set itself from the
    // parent, and its background is light grey because the parent never set one.
    EXPECT_EQ(child.absoluteX(), 15);
    EXPECT_EQ(child.absoluteY(), 26);
    EXPECT_FALSE(child.isVisible());
    EXPECT_EQ(child.color(ColorRole::Foreground), QColor(Qt::red));
    EXPECT_EQ(child.color(ColorRole::Background), QColor(192, 192, 192));
    EXPECT_EQ(child.font(), font.get());
    EXPECT_EQ(child.highlightFont(), bold.get());
    // The parent spans x 10 to 109, so the child's clip is 110 - 15 = 95 wide while mapRect keeps
    // the full 200.
    EXPECT_EQ(child.clipRect(), QRect(15, 26, 95, 30)) << "cut at the parent's right edge";
    EXPECT_EQ(child.mapRect(), QRect(15, 26, 200, 30));
    EXPECT_EQ(parent.children(), std::vector<Widget*> { &child });
    EXPECT_EQ(child.fontHeight(), 4);

    Widget top(-5, 300, 50, 50);
    // The clip keeps x 0 to 44 and y 300 to 319.
    EXPECT_EQ(top.clipRect(), QRect(0, 300, 45, 20)) << "cut to the screen";
    EXPECT_EQ(top.contentRect(), QRect(0, 0, 50, 50));
    top.setBorderWidth(3);
    // The content rectangle is in local coordinates with inclusive corners: a border of 3 leaves 3
    // to 46 of 0 to 49.
    EXPECT_EQ(top.contentRect(), QRect(QPoint(3, 3), QPoint(46, 46)));
    EXPECT_EQ(top.fontHeight(), 7) << "no font";
}

TEST_F(WidgetTest, ShowingAParentShowsItsHiddenChildren)
{
    Widget parent(0, 0, 100, 100);
    Widget child(0, 0, 10, 10, &parent);
    child.hide();
    parent.hide();
    // Showing the parent makes the child visible again, even though the child was hidden on its
    // own first.
    parent.show();
    EXPECT_TRUE(child.isVisible());
}

TEST_F(WidgetTest, FramesTakeTheirColoursAndInsets)
{
    struct Case {
        FrameStyle style;
        int border;
        QStringList rows; // L light, D dark, . background
    };
    // Raised draws light on the top and left edges and dark on the bottom and right, Sunken swaps
    // them, Flat is all dark, and FlatInset trims the corners; with a border of 5 on 12 by 12 it
    // trims 2 by 2 corners and leaves a 2 by 2 background hole in the middle.
    const Case cases[] = {
        { FrameStyle::Raised, 1, { "LLLLLD", "L....D", "L....D", "DDDDDD" } },
        { FrameStyle::Sunken, 1, { "DDDDDL", "D....L", "D....L", "LLLLLL" } },
        { FrameStyle::Flat, 1, { "DDDDDD", "D....D", "D....D", "DDDDDD" } },
        { FrameStyle::FlatInset, 1, { ".DDDD.", "D....D", "D....D", ".DDDD." } },
        { FrameStyle::FlatInset, 5,
          { "..DDDDDDDD..", "..DDDDDDDD..", "DDDDDDDDDDDD", "DDDDDDDDDDDD", "DDDDDDDDDDDD", "DDDDD..DDDDD",
            "DDDDD..DDDDD", "DDDDDDDDDDDD", "DDDDDDDDDDDD", "DDDDDDDDDDDD", "..DDDDDDDD..", "..DDDDDDDD.." } },
    };
    for (const Case& c : cases) {
        const int w = int(c.rows.first().size()), h = int(c.rows.size());
        Widget widget(0, 0, w, h);
        widget.setColor(ColorRole::Background, Qt::white);
        widget.setColor(ColorRole::Light, Qt::yellow);
        widget.setColor(ColorRole::Dark, Qt::darkGreen);
        widget.setBorderWidth(c.border);
        widget.setFrameStyle(c.style);
        screen.fill(rgb(0, 0, 0));
        // Each widget is marked dirty and painted directly. Pixels are then sorted by comparing
        // them with seen() colours, which pass through the screen's pixel format.
        widget.markDirty();
        widget.paint();
        QStringList rows;
        for (int y = 0; y < h; ++y) {
            QString row;
            for (int x = 0; x < w; ++x)
                row += at(x, y) == seen(Qt::yellow) ? 'L' : at(x, y) == seen(Qt::darkGreen) ? 'D' : '.';
            rows << row;
        }
        EXPECT_EQ(rows, c.rows) << int(c.style) << " border " << c.border;
    }
}

TEST_F(WidgetTest, BackgroundModes)
{
    Surface tile(2, 1);
    tile.setPixel(0, 0, rgb(255, 0, 0));
    tile.setPixel(1, 0, rgb(0, 255, 0));
    Widget widget(0, 0, 5, 1);
    widget.setColor(ColorRole::Background, Qt::blue);
    screen.fill(rgb(0, 0, 0));
    app.frame();
    EXPECT_EQ(at(4, 0), seen(Qt::blue));

    widget.setBackgroundMode(BackgroundMode::Pixmap);
    widget.update();
    app.frame();
    EXPECT_EQ(at(4, 0), seen(Qt::blue)) << "pixmap mode without a pixmap fills";

    // The 2 by 1 tile repeats across the 5-pixel widget, so x 0, 2 and 4 are red and x 1 and 3 are
    // green; the tile lives on the stack and is lent as Borrowed.
    widget.setBackgroundPixmap(&tile, Ownership::Borrowed);
    widget.update();
    app.frame();
    EXPECT_EQ(at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(at(3, 0), rgb(0, 255, 0));
    EXPECT_EQ(at(4, 0), rgb(255, 0, 0));

    // With no background mode nothing is filled, so the black the screen was filled with stays.
    widget.setBackgroundMode(BackgroundMode::None);
    screen.fill(rgb(0, 0, 0));
    widget.update();
    app.frame();
    EXPECT_EQ(at(0, 0), rgb(0, 0, 0));

    auto owned = std::make_unique<Surface>(1, 1);
    widget.setBackgroundPixmap(owned.release(), Ownership::Owned); // destroyed with the widget (ASan)
}

TEST_F(WidgetTest, FrameWithNothingDirtyPaintsNothing)
{
    Probe top(0, 0, 240, 320);
    Probe child(10, 10, 50, 50, &top);
    // The first frame paints every widget once; after that, a frame with nothing dirty paints
    // nothing and leaves the screen unmodified.
    settle();
    EXPECT_EQ(top.paints, 1);
    EXPECT_EQ(child.paints, 1);
    app.frame();
    EXPECT_FALSE(screen.modified());
    EXPECT_EQ(top.paints, 1);

    child.update();
    app.frame();
    EXPECT_EQ(top.paints, 1) << "only the child asked";
    EXPECT_EQ(child.paints, 2);
    EXPECT_TRUE(child.lastPaintSelfRequested);
    EXPECT_FALSE(child.isDirty());
}

TEST_F(WidgetTest, RepaintBelowForcesTheUpperLayers)
{
    Probe game(0, 0, 240, 320);
    Probe button(10, 10, 20, 20, &game);
    Probe dialog(20, 20, 100, 100);
    dialog.setLayer(3);
    Probe dialogButton(5, 5, 20, 20, &dialog);
    Probe popup(0, 200, 50, 50);
    popup.setLayer(1);
    settle();

    // dialogButton, a child on layer 0, also dirties the dialog on layer 3 and the popup on layer
    // 1, although it overlaps neither, while game on layer 0 stays clean; after the frame only the
    // button reports a repaint it asked for itself.
    dialogButton.update();
    EXPECT_TRUE(dialog.isDirty());
    EXPECT_TRUE(popup.isDirty());
    EXPECT_FALSE(game.isDirty());
    app.frame();
    EXPECT_TRUE(dialogButton.lastPaintSelfRequested);
    EXPECT_FALSE(dialog.lastPaintSelfRequested);
    EXPECT_FALSE(popup.lastPaintSelfRequested);

    button.update();
    EXPECT_TRUE(dialog.isDirty()) << "a layer-0 child forces the dialog too";
    EXPECT_FALSE(game.isDirty());
}

TEST_F(WidgetTest, TranslucentUpdateRepaintsWhatLiesBeneath)
{
    Probe below(0, 0, 100, 100);
    Probe elsewhere(150, 150, 50, 50);
    Probe glass(50, 50, 40, 40);
    // glass (x and y 50 to 89) lies over below (0 to 99) and has a reduced opacity, so its update
    // also dirties below and its own child; elsewhere at 150 overlaps nothing and stays clean.
    glass.setOpacity(128);
    Probe glassChild(5, 5, 10, 10, &glass);
    glassChild.setOpacity(64);
    settle();

    glass.update();
    EXPECT_TRUE(below.isDirty());
    EXPECT_TRUE(glass.isDirty());
    EXPECT_TRUE(glassChild.isDirty());
    EXPECT_FALSE(elsewhere.isDirty());
    settle();

    // The update of a translucent child reaches its parent and whatever lies beneath that parent.
    glassChild.update();
    EXPECT_TRUE(glass.isDirty()) << "the parent beneath repaints first";
    EXPECT_TRUE(below.isDirty());
}

TEST_F(WidgetTest, ChildPaintingIsClippedToItsAncestors)
{
    Widget parent(10, 10, 20, 20);
    parent.setColor(ColorRole::Background, Qt::white);
    // The child at 15,15 inside a parent at 10,10 spans 25 to 44 on the screen, but it is clipped
    // at the parent's edge of 29; x 24 lies inside the parent only, so it shows white.
    Widget child(15, 15, 20, 20, &parent);
    child.setColor(ColorRole::Background, Qt::red);
    screen.fill(rgb(0, 0, 0));
    app.frame();
    EXPECT_EQ(at(29, 29), seen(Qt::red));
    EXPECT_EQ(at(30, 29), rgb(0, 0, 0));
    EXPECT_EQ(at(29, 30), rgb(0, 0, 0));
    EXPECT_EQ(at(24, 24), seen(Qt::white));
}

TEST_F(WidgetTest, MoveAndResizeCarryTheDescendants)
{
    Probe top(10, 10, 100, 100);
    Probe child(10, 10, 50, 50, &top);
    Probe grandchild(5, 5, 100, 10, &child);
    settle();

    // After top moves to 20,30, the child starts at 30,40 and the grandchild at 35,45; the
    // 100-wide grandchild is cut at the child's right edge, 30 + 50 = 80, which leaves 45.
    top.move(20, 30);
    EXPECT_EQ(top.geometry(), QRect(20, 30, 100, 100));
    EXPECT_EQ(child.absoluteX(), 30);
    EXPECT_EQ(grandchild.absoluteY(), 45);
    EXPECT_EQ(grandchild.clipRect(), QRect(35, 45, 45, 10));
    EXPECT_EQ(top.moved, 1);
    EXPECT_TRUE(top.isDirty());

    // Shrinking top to 40 by 40 puts its right and bottom edges at 60 and 70. That cuts the child
    // to 30 by 30 and the grandchild to 60 - 35 = 25 wide.
    top.resize(40, 40);
    EXPECT_EQ(top.geometry(), QRect(20, 30, 40, 40));
    EXPECT_EQ(child.clipRect(), QRect(30, 40, 30, 30));
    EXPECT_EQ(grandchild.clipRect(), QRect(35, 45, 25, 10));
    EXPECT_EQ(child.resizes, 1) << "children are resized to their own size";

    child.setGeometry(0, 0, 10, 10);
    EXPECT_EQ(child.geometry(), QRect(0, 0, 10, 10));
    // The grandchild's x is now 20 + 0 + 5 = 25.
    EXPECT_EQ(grandchild.absoluteX(), 25);
}

TEST_F(WidgetTest, StylusGoesToTheLastEnabledVisibleChildUnderThePoint)
{
    Probe top(0, 0, 200, 200);
    Probe first(10, 10, 50, 50, &top);
    Probe second(30, 30, 50, 50, &top);
    Probe inner(0, 0, 5, 5, &second);
    // Taps are queued and delivered on app.frame. second, added after first, wins where the two
    // overlap and gets the point in its own coordinates: 40 - 30 = 10.
    tap(40, 40);
    app.frame();
    EXPECT_EQ(second.downs, (std::vector<QPoint> { { 10, 10 } }));
    EXPECT_EQ(second.ups.size(), 1u);

    second.setEnabled(false);
    tap(40, 40);
    app.frame();
    // first, at 10,10, gets 40 - 10 = 30 on each axis.
    EXPECT_EQ(first.downs, (std::vector<QPoint> { { 30, 30 } })) << "disabled sibling skipped";

    second.setEnabled(true);
    second.hide();
    tap(30, 30); // edges count
    app.frame();
    EXPECT_EQ(first.downs.size(), 2u);

    second.show();
    tap(32, 34);
    app.frame();
    // inner sits at second's origin and gets 32 - 30 = 2 and 34 - 30 = 4.
    EXPECT_EQ(inner.downs, (std::vector<QPoint> { { 2, 4 } }));

    tap(150, 150);
    app.frame();
    // No child covers 150,150, so top itself gets the tap.
    EXPECT_EQ(top.downs, (std::vector<QPoint> { { 150, 150 } }));
}

TEST_F(WidgetTest, ModalTopKeepsItsChildrenOutUnlessAsked)
{
    Probe top(0, 0, 240, 320);
    Probe box(50, 50, 100, 100);
    Probe boxChild(10, 10, 20, 20, &box);
    // After the grab every tap goes to box, even one outside it, in box coordinates: 5 - 50 = -45
    // and 300 - 50 = 250.
    app.grab(&box);
    tap(65, 65);
    tap(5, 300); // outside the box: still the box's
    app.frame();
    EXPECT_EQ(box.downs, (std::vector<QPoint> { { 15, 15 }, { -45, 250 } }));
    EXPECT_TRUE(boxChild.downs.empty());
    EXPECT_TRUE(top.downs.empty());

    box.setChildrenGetEventsWhileModal(true);
    tap(65, 65);
    app.frame();
    // boxChild sits at 60,60 on the screen and gets 65 - 60 = 5.
    EXPECT_EQ(boxChild.downs, (std::vector<QPoint> { { 5, 5 } }));
}

TEST_F(WidgetTest, FocusFollowsTapsOnFocusableWidgetsAndKeysFollowFocus)
{
    Probe top(0, 0, 240, 320);
    Probe list(10, 10, 50, 50, &top);
    list.setAcceptsFocus(true);
    // The tap on a widget that accepts focus gives it the focus, and the key press and release
    // posted after the tap go to that focus widget.
    tap(20, 20);
    app.postKey(1, true);
    app.postKey(1, false);
    app.frame();
    EXPECT_EQ(app.focusWidget(), &list);
    EXPECT_EQ(list.presses, std::vector<int> { 1 });
    EXPECT_EQ(list.releases, std::vector<int> { 1 });

    list.setEnabled(false);
    app.postKey(2, true);
    app.frame();
    EXPECT_EQ(list.presses.size(), 1u) << "disabled focus widget gets nothing";

    list.setEnabled(true);
    list.hide();
    EXPECT_EQ(app.focusWidget(), nullptr) << "hiding drops the focus";
}

TEST_F(WidgetTest, HideReleasesTheCaptureAndTheFocus)
{
    Probe top(0, 0, 240, 320);
    Probe other(0, 0, 10, 10);
    // Grabs stack up: hiding the widget on top of the stack pops it and leaves other, and hiding
    // the focus widget clears the focus.
    app.grab(&other);
    app.grab(&top);
    app.setFocusWidget(&top);
    top.hide();
    EXPECT_EQ(app.modalStack(), std::vector<Widget*> { &other });
    EXPECT_EQ(app.focusWidget(), nullptr);
}

TEST(WidgetDisplayTest, RelayoutPolishesTheTreeOnceTheDisplayExists)
{
    Surface screen(240, 320);
    TestApplication app; // no display yet
    Probe top(0, 0, 100, 100);
    Probe child(0, 0, 10, 10, &top);
    EXPECT_EQ(top.polishes, 0);
    // Before a display opens, no widget is polished and clip rectangles are empty; opening the
    // display polishes each widget once and clips them to the screen.
    EXPECT_TRUE(child.clipRect().isEmpty()) << "no screen yet";
    app.openWithoutDisplay(screen);
    EXPECT_TRUE(app.displayReady());
    EXPECT_EQ(top.polishes, 1);
    EXPECT_EQ(child.polishes, 1);
    EXPECT_EQ(child.clipRect(), QRect(0, 0, 10, 10));
}

TEST_F(WidgetTest, DestroyingAWidgetForgetsItEverywhere)
{
    Probe top(0, 0, 240, 320);
    auto child = std::make_unique<Probe>(0, 0, 10, 10, &top);
    // The child is both grabbed and focused, so destroying it has to clear both references; the
    // tap that follows then reaches top.
    app.grab(child.get());
    app.setFocusWidget(child.get());
    child.reset();
    EXPECT_TRUE(top.children().empty());
    EXPECT_TRUE(app.modalStack().empty());
    EXPECT_EQ(app.focusWidget(), nullptr);
    tap(5, 5);
    app.frame(); // no dangling target (ASan)
    EXPECT_EQ(top.downs.size(), 1u);
}

TEST_F(WidgetTest, ChildOutlivingItsParentNeverTouchesIt)
{
    auto parent = std::make_unique<Probe>(0, 0, 100, 100);
    auto child = std::make_unique<Probe>(10, 10, 10, 10, parent.get());
    // The parent is destroyed first: the child's parent becomes null, it is not counted as a
    // top-level widget, and update, move and hide leave it that way.
    parent.reset();
    EXPECT_EQ(child->parentWidget(), nullptr);
    // A detached child is no top-level widget: it is neither painted nor hit.
    EXPECT_TRUE(app.topLevelWidgets().empty());
    child->update();
    child->move(20, 20);
    child->hide();
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(app.topLevelWidgets().empty()) << "moving and hiding made it none";
    child.reset(); // must not reach the dead parent (ASan)
    EXPECT_TRUE(app.topLevelWidgets().empty());
    EXPECT_EQ(app.focusWidget(), nullptr);
}

} // namespace
