// The theme: the common images with their kinds and colour keys, graphic
// sets dealt to the eight colours, the lightened twins, and the fall-backs
// of the asset set-up.

#include "assets/Theme.h"
#include "assets/Assets.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Tests of the theme. A temporary folder with common and themes subfolders is filled with
// generated 20 x 20 pictures or with damaged PNGs. A Theme built on that folder is then checked
// for which images and fonts it loads, how a graphic set is dealt to the block colours, and how
// each colour's lightened twin (its name plus 'h') is made. Each test picture carries its index
// twice: as a fill colour no other picture has, read at (5, 5), and as black mark pixels in row 1.
// dealt() and markOf() read these back to tell which picture a colour or twin shows.
// AssetSetUpTest points the shared settings at the folder and restores them afterwards. Black is
// the colour key throughout.
constexpr Rgb black = rgb(0, 0, 0);

Rgb seen(Rgb colour)
{
    // Passes a colour through the Surface pixel format and back, so expected colours match what a
    // Surface stores, including any precision the format loses.
    return fromPixel(toPixel(colour));
}

// Picture k of a test set: 20 x 20 of a colour no other picture has, with a
// black (transparent) top-left pixel and k marked in black pixels.
Rgb pictureColour(int k)
{
    // Green falls by 5 and blue rises by 4 per index: k = 0 gives (40, 150, 16) and k = 19 gives
    // (40, 55, 92).
    return seen(rgb(40, 150 - 5 * k, 4 * k + 16));
}

void savePicture(const QString& path, Rgb fill, int mark = 0)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(redOf(fill), greenOf(fill), blueOf(fill)));
    image.setPixelColor(0, 0, Qt::black);
    // The mark in black (transparent) pixels of row 1, which lightening keeps.
    for (int bit = 0; bit < 5; ++bit) {
        // Bit n of mark blackens x = 1 + n, so marks up to 31 fit. For example, mark 5 blackens
        // (1, 1) and (3, 1).
        if (mark & 1 << bit)
            image.setPixelColor(1 + bit, 1, Qt::black);
    }
    ASSERT_TRUE(image.save(path));
}

int markOf(const Surface& picture)
{
    int mark = 0;
    for (int bit = 0; bit < 5; ++bit) {
        // Reads the mark back from the surface the theme loaded. The lightening leaves black
        // pixels black, so this works on twins as well.
        if (picture.pixel(1 + bit, 1) == black)
            mark |= 1 << bit;
    }
    return mark;
}

void saveDamaged(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a PNG signature but holds no decodable picture.
    file.write("\x89PNG\r\n\x1a\n this is no picture");
}

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters because the theme is given a folder path ending in '/', as
        // with the shipped data folder.
        folder = dir.path() + '/';
        QDir().mkpath(folder + "common");
        QDir().mkpath(folder + "themes");
    }

    // A set of `count` pictures named name_00.png, name_01.png, ...
    void makeSet(const QString& name, int count)
    {
        for (int k = 0; k < count; ++k)
            savePicture(folder + "themes/" + name + QString::asprintf("_%02d.png", k), pictureColour(k), k);
    }

    // Which picture of a test set each colour shows.
    static std::map<QString, int> dealt(const Theme& theme)
    {
        std::map<QString, int> deal;
        for (const QString& colour : Theme::blockColorNames()) {
            const Surface* picture = theme.image(colour);
            // Colours without a picture are left out, so the map's size counts the colours that
            // were dealt. Pixel (5, 5) lies clear of the key pixel and the mark row.
            if (!picture)
                continue;
            for (int k = 0; k < 20; ++k) {
                if (picture->pixel(5, 5) == pictureColour(k))
                    deal[colour] = k;
            }
        }
        return deal;
    }

    static bool noBlockPictures(const Theme& theme)
    {
        for (const QString& colour : Theme::blockColorNames()) {
            // A colour counts only if neither it nor its twin has a picture.
            if (theme.image(colour) || theme.image(colour + 'h'))
                return false;
        }
        return true;
    }

    // QTemporaryDir deletes the folder when the fixture is destroyed, so each test starts from an
    // empty tree.
    QTemporaryDir dir;
    QString folder;
};

TEST_F(ThemeTest, CommonImagesLoadWithTheirKindsAndKeys)
{
    Theme theme(QStringLiteral(KUBRIX_DATA_DIR "/"));
    // Constructing a Theme makes it the one Theme::instance() returns.
    EXPECT_EQ(Theme::instance(), &theme);
    theme.loadCommonImages();

    const char* plain[] = { "wall", "background", "front_title", "front_1", "trap_door" };
    const char* keyed[] = { "fire", "trap_right", "trap_left", "broken_wall", "freezing_animation",
                            "arch", "step", "clock", "demo", "elevator" };
    const char* fonts[] = { "large_text", "blue_text", "white_text", "white_blue_text", "small_blue_text" };
    for (const char* name : plain) {
        const Surface* picture = theme.image(QLatin1String(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_FALSE(picture->hasColorKey()) << name;
    }
    for (const char* name : keyed) {
        const Surface* picture = theme.image(QLatin1String(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_TRUE(picture->hasColorKey()) << name;
        EXPECT_EQ(picture->colorKey(), black) << name;
    }
    for (const char* name : fonts) {
        EXPECT_NE(theme.font(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(theme.image(QLatin1String(name)), nullptr) << name << " is a font, not a picture";
    }

    EXPECT_EQ(theme.image(ImageId::Wall), theme.image("wall"));
    EXPECT_EQ(theme.image(ImageId::FreezingAnimation), theme.image("freezing_animation"));
    EXPECT_EQ(theme.font(ImageId::WhiteBlueText), theme.font("white_blue_text"));
    EXPECT_EQ(Theme::nameOf(ImageId::Purple), "purple");
    EXPECT_EQ(Theme::nameOf(ImageId::Front1), "front_1");
    EXPECT_EQ(Theme::nameOf(ImageId::Demo), "demo");
    // With the shipped data, the lift has its own picture and does not fall back to the wall.
    EXPECT_NE(theme.image(ImageId::Elevator), theme.image(ImageId::Wall));
    EXPECT_EQ(theme.image("no_such_image"), nullptr);
}

TEST_F(ThemeTest, TheCaptionFontIsKeyedOnItsBlueNotOnBlack)
{
    Theme theme(QStringLiteral(KUBRIX_DATA_DIR "/"));
    theme.loadCommonImages();
    const BitmapFont* caption = theme.font("white_blue_text");
    ASSERT_NE(caption, nullptr);

    const Rgb magenta = seen(rgb(255, 0, 255));
    Surface target(200, 30);
    // A magenta ground shows any caption-blue pixel the font lets through, and the white glyph
    // pixels must still appear.
    target.fill(magenta);
    caption->draw(target, 2, 2, u"Kubrix Level");
    int whites = 0;
    int blues = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            whites += target.pixel(x, y) == seen(rgb(255, 255, 255));
            blues += target.pixel(x, y) == seen(rgb(0, 148, 248));
        }
    }
    EXPECT_GT(whites, 20);
    EXPECT_EQ(blues, 0) << "the caption blue is transparent";
}

TEST_F(ThemeTest, MissingOrDamagedCommonImagesAreLeftOut)
{
    // Only the wall is valid. The fire and the font are damaged, and the background file does not
    // exist at all.
    savePicture(folder + "common/wall.png", rgb(100, 100, 100));
    saveDamaged(folder + "common/fire_animation.png");
    saveDamaged(folder + "common/normal_text_white.png");
    Theme theme(folder);
    theme.loadCommonImages();
    EXPECT_NE(theme.image(ImageId::Wall), nullptr);
    EXPECT_EQ(theme.image(ImageId::Fire), nullptr);
    EXPECT_EQ(theme.image(ImageId::Background), nullptr);
    EXPECT_EQ(theme.font(ImageId::WhiteText), nullptr);
    EXPECT_EQ(theme.image(ImageId::Elevator), theme.image(ImageId::Wall)) << "lifts without a picture look like walls";
}

TEST_F(ThemeTest, WithoutWallOrLiftPicturesLiftsHaveNone)
{
    Theme theme(folder);
    theme.loadCommonImages();
    // With an empty folder there is no wall to fall back to, so the lift gets no picture.
    EXPECT_EQ(theme.image(ImageId::Elevator), nullptr);
}

TEST_F(ThemeTest, ShippedGraphicSetsLoad)
{
    Theme theme(QStringLiteral(KUBRIX_DATA_DIR "/"));
    for (const char* set : { "Default", "Flags", "Letters" }) {
        SCOPED_TRACE(set);
        EXPECT_TRUE(theme.loadGraphicSet(QLatin1String(set))) << set;
        EXPECT_GE(theme.setPictureCount(), 8) << set;
        for (const QString& colour : Theme::blockColorNames()) {
            const Surface* picture = theme.image(colour);
            ASSERT_NE(picture, nullptr) << set << " " << colour.toStdString();
            EXPECT_EQ(picture->width(), 20);
            EXPECT_EQ(picture->height(), 20);
        }
    }
}

TEST_F(ThemeTest, ASetOfEightDealsEveryPictureOnceWithItsOwnTwin)
{
    makeSet("Eight", 8);
    Theme theme(folder);
    // With exactly eight pictures, every deal must be a permutation, checked over six rounds of
    // shuffling.
    ASSERT_TRUE(theme.loadGraphicSet("Eight"));
    EXPECT_EQ(theme.setPictureCount(), 8);
    for (int round = 0; round < 6; ++round) {
        const auto deal = dealt(theme);
        ASSERT_EQ(deal.size(), 8u);
        std::set<int> used;
        for (const auto& [colour, picture] : deal) {
            used.insert(picture);
            const Surface* lit = theme.image(colour + 'h');
            ASSERT_NE(lit, nullptr);
            EXPECT_EQ(markOf(*lit), picture) << colour.toStdString() << "h is not the twin of " << colour.toStdString();
            // The twin shares its picture's mark but not its fill, which is lightened.
            EXPECT_NE(lit->pixel(5, 5), pictureColour(picture)) << "lightened";
        }
        EXPECT_EQ(used.size(), 8u) << "round " << round;
        theme.shuffleBlockImages();
    }
}

TEST_F(ThemeTest, TwentyPicturesGiveVaryingChoicesOfEight)
{
    makeSet("Twenty", 20);
    Theme theme(folder);
    ASSERT_TRUE(theme.loadGraphicSet("Twenty"));
    EXPECT_EQ(theme.setPictureCount(), 20);
    std::set<std::map<QString, int>> deals;
    std::set<int> everUsed;
    for (int round = 0; round < 10; ++round) {
        const auto deal = dealt(theme);
        ASSERT_EQ(deal.size(), 8u);
        std::set<int> used;
        for (const auto& [colour, picture] : deal)
            used.insert(picture);
        EXPECT_EQ(used.size(), 8u) << "eight distinct pictures";
        everUsed.insert(used.begin(), used.end());
        deals.insert(deal);
        theme.shuffleBlockImages();
    }
    // Ten rounds should give at least nine different deals and reach more than 12 of the 20
    // pictures.
    EXPECT_GE(deals.size(), 9u);
    EXPECT_GT(everUsed.size(), 12u);
}

TEST_F(ThemeTest, TwinsAreLightenedAndKeepTheirTransparentPixels)
{
    // Every picture carries the same probe pixels, so whatever is dealt to
    // "red" shows them.
    for (int k = 0; k < 8; ++k) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(QColor(8 * k + 8, 100, 64));
        image.setPixelColor(0, 0, QColor(0, 0, 0));
        // Probe pixels: the key, a blue, a green and white, at (0..3, 0) in every picture.
        image.setPixelColor(1, 0, QColor(0, 0, 206));
        image.setPixelColor(2, 0, QColor(0, 97, 0));
        image.setPixelColor(3, 0, QColor(255, 255, 255));
        ASSERT_TRUE(image.save(folder + QString::asprintf("themes/Probe_%d.png", k)));
    }
    Theme theme(folder);
    ASSERT_TRUE(theme.loadGraphicSet("Probe"));
    const Surface* plain = theme.image("red");
    const Surface* lit = theme.image("redh");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(plain->hasColorKey());
    EXPECT_EQ(plain->colorKey(), black);
    EXPECT_TRUE(lit->hasColorKey());
    EXPECT_EQ(lit->colorKey(), black);

    // Value x 1.6; what passes 255 comes off the saturation.
    EXPECT_EQ(lit->pixel(0, 0), black);
    // 206 x 1.6 = 329.6 passes 255, so blue stays at 255 and the lost value raises the other
    // channels to 74. The green's 97 x 1.6 = 155.2 gives 155, and white stays white.
    EXPECT_EQ(lit->pixel(1, 0), seen(rgb(74, 74, 255)));
    EXPECT_EQ(lit->pixel(2, 0), seen(rgb(0, 155, 0)));
    EXPECT_EQ(lit->pixel(3, 0), seen(rgb(255, 255, 255)));
    EXPECT_EQ(plain->pixel(1, 0), seen(rgb(0, 0, 206))) << "the picture itself is untouched";
}

TEST_F(ThemeTest, RefusedSetsLeaveNoBlockPictures)
{
    makeSet("Eight", 8);
    makeSet("Seven", 7);
    saveDamaged(folder + "themes/Seven_damaged.png");
    Theme theme(folder);
    ASSERT_TRUE(theme.loadGraphicSet("Eight"));
    const Surface* red = theme.image("red");
    ASSERT_NE(red, nullptr);

    // An empty name is refused before anything changes.
    EXPECT_FALSE(theme.loadGraphicSet(""));
    EXPECT_EQ(theme.image("red"), red);
    EXPECT_EQ(theme.setPictureCount(), 8);

    struct Case {
        const char* set;
        int loaded;
    };
    // Seven loads seven pictures and skips the damaged file, one short of the eight colours.
    // Missing and eigh match no file, since the set name must be followed by an underscore. The
    // count still reports what was loaded.
    for (const Case& c : { Case { "Seven", 7 }, Case { "Missing", 0 }, Case { "eigh", 0 } }) {
        ASSERT_TRUE(theme.loadGraphicSet("Eight"));
        EXPECT_FALSE(theme.loadGraphicSet(c.set)) << c.set;
        EXPECT_EQ(theme.setPictureCount(), c.loaded) << c.set;
        EXPECT_TRUE(noBlockPictures(theme)) << c.set << ": the colours name no discarded picture";
        theme.shuffleBlockImages(); // too few pictures to deal: nothing is dealt, nothing hangs
        EXPECT_TRUE(noBlockPictures(theme)) << c.set;
    }
}

TEST_F(ThemeTest, SetNamesMatchWithoutRegardToCase)
{
    makeSet("Eight", 8);
    Theme theme(folder);
    // Set names match regardless of case.
    EXPECT_TRUE(theme.loadGraphicSet("EIGHT"));
    EXPECT_FALSE(theme.loadGraphicSet("Eigh")) << "the name is followed by an underscore";
}

TEST_F(ThemeTest, AFreshThemeHasNothingToDeal)
{
    Theme theme(folder);
    // Shuffling with no set loaded deals nothing.
    theme.shuffleBlockImages();
    EXPECT_TRUE(noBlockPictures(theme));
}

// The set-up with the `theme` setting: a refused set falls back to "Default"
// and the setting follows.
class AssetSetUpTest : public ThemeTest {
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        saved = Settings::shared();
        // setUpAssets reads its folder from the shared settings. The earlier values are saved so
        // TearDown can put them back.
        Settings::shared().programFolder = folder;
        makeSet("Default", 8);
        makeSet("Other", 9);
        // Seven has too few pictures and a damaged file, so it is refused and the set-up falls
        // back.
        makeSet("Seven", 7);
        saveDamaged(folder + "themes/Seven_damaged.png");
    }
    void TearDown() override
    {
        // Assets are torn down before the settings are restored, so the instances go away while
        // the settings still name the test folder.
        tearDownAssets();
        Settings::shared() = saved;
    }

    Settings saved;
};

TEST_F(AssetSetUpTest, RefusedSetsFallBackToDefault)
{
    struct Case {
        const char* setting;
        const char* used;
        int pictures;
    };
    // An empty, refused or missing setting falls back to Default, and the setting is rewritten to
    // the set actually used.
    const Case cases[] = {
        { "Other", "Other", 9 },
        { "Default", "Default", 8 },
        { "", "Default", 8 },
        { "Seven", "Default", 8 },
        { "Missing", "Default", 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Settings::shared().theme = QLatin1String(c.setting);
        setUpAssets();
        Theme* theme = Theme::instance();
        ASSERT_NE(theme, nullptr);
        ASSERT_NE(SoundPlayer::instance(), nullptr);
        EXPECT_EQ(Settings::shared().theme, QLatin1String(c.used));
        EXPECT_EQ(theme->setPictureCount(), c.pictures);
        EXPECT_EQ(dealt(*theme).size(), 8u);
        // Each case must tear down both the theme and the sound player instance before the next
        // setUpAssets.
        tearDownAssets();
        EXPECT_EQ(Theme::instance(), nullptr);
        EXPECT_EQ(SoundPlayer::instance(), nullptr);
    }
}

TEST_F(AssetSetUpTest, WithoutDefaultTheColoursNameNothing)
{
    // Without a themes folder neither Other nor Default loads. The setting still becomes Default,
    // but no colour gets a picture.
    QDir(folder + "themes").removeRecursively();
    Settings::shared().theme = QStringLiteral("Other");
    setUpAssets();
    ASSERT_NE(Theme::instance(), nullptr);
    EXPECT_EQ(Settings::shared().theme, "Default");
    EXPECT_TRUE(noBlockPictures(*Theme::instance()));
}

} // namespace
