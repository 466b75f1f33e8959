#include "ToolkitFixture.h"

#include "toolkit/TextView.h"
#include "toolkit/Timer.h"

#include <memory>

namespace {

// Glyphs 3 pixels wide measure 4 each when summed character by character;
// a view 53 wide has rows 40 wide (border 1 each side, scroll bar 11), and
// text starts at x 4: eight characters fit on a line.
class TextViewTest : public ToolkitTest {
protected:
    TextViewTest()
    {
        view.setFont(font.get());
        // With '|' as the marker, "|x" stands for the icon registered under 'x'; when no icon is
        // registered under that key, the pair stays two ordinary glyphs.
        view.setMarker(u'|');
    }
    QStringList lines() const
    {
        QStringList rows;
        for (int k = 0; k < view.count(); ++k)
            rows << view.itemText(k);
        return rows;
    }
    // Frame f is a solid rectangle of red 40 * (f + 1), so frame 0 is rgb(40, 0, 0) and frame 1 is
    // rgb(80, 0, 0); the tests hand the new Surface to an Icon as Ownership::Owned.
    static Surface* strip(int frames, int frameWidth, int height)
    {
        auto* image = new Surface(frames * frameWidth, height);
        for (int f = 0; f < frames; ++f)
            image->fillRect(QRect(f * frameWidth, 0, frameWidth, height), rgb(40 * (f + 1), 0, 0));
        return image;
    }

    std::unique_ptr<BitmapFont> font = blockFont(3, 6, rgb(0, 0, 255));
    TextView view { 0, 0, 53, 60 };
};

TEST_F(TextViewTest, WrapsAtSpacesLineFeedsAndOverflow)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // Eight characters reach 4 + 8 * 4 = 36 and a ninth would reach 40, so "abcdefghijkl" breaks
    // after 'h'; even the empty text gives one row.
    const Case cases[] = {
        { "", { "" } },
        { "abcdefgh", { "abcdefgh" } },
        { "abcdefghijkl", { "abcdefgh", "ijkl" } }, // no spaces: broken where it overflows
        { "abc defgh ijk", { "abc", "defgh", "ijk" } },
        { "abcdefg hij", { "abcdefg", "hij" } },    // overflow on the space itself
        { "ab\ncd", { "ab\n", "cd" } },             // the line feed stays with its line
        { "ab\n\ncd\n", { "ab\n", "\n", "cd\n" } },
        { "abc      def", { "abc", "def" } },       // the spaces at the break go
    };
    for (const Case& c : cases) {
        view.setText(c.text);
        EXPECT_EQ(lines(), c.lines) << c.text.toStdString();
    }
}

TEST_F(TextViewTest, IconThatDoesNotFitStartsTheNextLine)
{
    view.addIcon(u'x', Icon(strip(1, 20, 5), Ownership::Owned));
    // "abcd" ends at 4 + 16 = 20, and the 20-wide icon would bring the row to 40, which is not
    // below 40, so the marker and the rest of its word move down.
    view.setText("abcd|xef");
    EXPECT_EQ(lines(), QStringList({ "abcd", "|xef" }));
    view.setText("ab|xc");
    EXPECT_EQ(lines(), QStringList({ "ab|xc" })) << "4 + 8 + 20 + 4 < 40";
    view.setText("ab|yc");
    EXPECT_EQ(lines(), QStringList({ "ab|yc" })) << "an unknown key is text";
}

TEST_F(TextViewTest, IconWiderThanTheLineStillGetsOne)
{
    // At 60 wide the icon overflows any row, yet each one gets a row of its own with no empty row
    // before it.
    view.addIcon(u'w', Icon(strip(1, 60, 5), Ownership::Owned));
    view.setText("|w|w");
    EXPECT_EQ(lines(), QStringList({ "|w", "|w" }));
}

TEST_F(TextViewTest, RowsAreAsTallAsTheFontOrTheTallestIcon)
{
    EXPECT_EQ(view.itemHeight(), 6);
    view.addIcon(u'x', Icon(strip(1, 20, 9), Ownership::Owned));
    EXPECT_EQ(view.itemHeight(), 9);
    view.clearIcons();
    EXPECT_EQ(view.itemHeight(), 6);
}

TEST_F(TextViewTest, IconAnimationHoldsTheLastFrame)
{
    // Frame 3 shows on six ticks in a row before the sequence restarts at 0; after the twelfth
    // advance frame 3 is current again, and its rectangle starts at 3 * 20 = 60 on the sheet.
    Icon icon(strip(4, 20, 5), Ownership::Owned, 20, 5);
    EXPECT_EQ(icon.frameCount(), 4);
    std::vector<int> shown;
    for (int tick = 0; tick < 12; ++tick) {
        shown.push_back(icon.currentFrame());
        icon.advance();
    }
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 2, 3, 3, 3, 3, 3, 3, 0, 1, 2 }));
    EXPECT_EQ(icon.frameRect(), QRect(60, 0, 20, 5));
}

TEST_F(TextViewTest, IconsAnimateEightTimesASecondWhileShown)
{
    view.addIcon(u'x', Icon(strip(4, 20, 5), Ownership::Owned, 20, 0));
    view.setText("|x");
    view.show();
    frames(50);
    EXPECT_EQ(view.icon(u'x')->currentFrame(), 0) << "8 ticks: 2 rounds of 4 frames";
    // The ninth tick falls due at 9 * 6.25 = 56.25 frames, so frame 57 moves the icon on to frame
    // 1.
    frames(7);
    EXPECT_EQ(view.icon(u'x')->currentFrame(), 1);
    view.hide();
    frames(50);
    EXPECT_EQ(view.icon(u'x')->currentFrame(), 1) << "hidden views do not animate";
}

TEST_F(TextViewTest, PaintsIconsInlineAndTextAfterThem)
{
    // The border of 1 and the text offset of 4 put the icon's top left at x 5, y 1; its 10-wide
    // frame spans x 5 to 14, so 'a' starts at x 15 and x 18 is the gap after its 3 pixels.
    view.addIcon(u'x', Icon(strip(2, 10, 6), Ownership::Owned, 10));
    view.setText("|xa");
    screen.fill(0);
    app.frame();
    const int rowTop = 1;
    // The icon's colour is converted to the screen's pixel format and back, so the comparison
    // expects what the screen can store.
    const Rgb firstFrame = fromPixel(toPixel(rgb(40, 0, 0)));
    EXPECT_EQ(at(1 + 4, rowTop), firstFrame) << "frame 0 of the icon at the text offset";
    EXPECT_EQ(at(1 + 4 + 9, rowTop + 5), firstFrame);
    EXPECT_EQ(at(1 + 4 + 10, rowTop), rgb(0, 0, 255)) << "the text follows the icon";
    EXPECT_NE(at(1 + 4 + 13, rowTop), rgb(0, 0, 255));
}

TEST_F(TextViewTest, WithoutIconsTheMarkerIsPlainText)
{
    view.setText("|x");
    screen.fill(0);
    app.frame();
    // '|' and 'x' are two solid glyphs of the block font.
    EXPECT_EQ(at(1 + 4, 1), rgb(0, 0, 255));
    EXPECT_EQ(at(1 + 4 + 4, 1), rgb(0, 0, 255));
}

TEST(TextViewDisplayTest, TextSetBeforeTheDisplayIsLaidOutWhenItExists)
{
    Surface screen(240, 320);
    TestApplication app;
    auto font = blockFont(3, 6, rgb(0, 0, 255));
    app.setDefaultFont(font.get());
    // The view is built before any display opens and takes the application's default font; it has
    // no rows until openWithoutDisplay lays it out as "one two", "three" and "four", because
    // "three four" would need 4 + 10 * 4 = 44.
    TextView view(QStringLiteral("one two three four"), 0, 0, 53, 60);
    EXPECT_EQ(view.count(), 0);
    app.openWithoutDisplay(screen);
    EXPECT_EQ(view.count(), 3);
    EXPECT_EQ(view.itemText(2), QStringLiteral("four"));
}

} // namespace
