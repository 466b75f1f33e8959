/*
 * Keeps one registered catalogue of pictures and fonts, recorded in a file-wide pointer by the
 * constructor and cleared by the destructor only while it is still the one recorded. Common images
 * load from a fixed table into owning vectors, with borrowed pointers in two name hashes. A
 * graphic set loads each picture with a lightened copy, and shuffleBlockImages points the eight
 * colour names and their lit twins at distinct ones. Lookups go by name or by ImageId through a
 * fixed name table.
 */
#include "assets/Theme.h"

#include "base/DataFile.h"
#include "base/RandomGenerator.h"
#include "toolkit/Painter.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// The registered theme; written by the constructor and cleared only by the destructor of the theme
// it names.
Theme* current = nullptr;

constexpr Rgb black = rgb(0, 0, 0);

enum class ImageKind {
    Plain, // drawn opaque
    Keyed, // pixels of the key colour are transparent
    Font,  // a bitmap font is cut from the picture
};

struct CommonImage {
    const char* file;
    const char* name;
    ImageKind kind;
    Rgb key;
};

// In load order.
constexpr CommonImage commonImages[] = {
    { "wall.png", "wall", ImageKind::Plain, black },
    { "fire_animation.png", "fire", ImageKind::Keyed, black },
    { "trap_right.png", "trap_right", ImageKind::Keyed, black },
    { "trap_left.png", "trap_left", ImageKind::Keyed, black },
    { "broken_wall_animation.png", "broken_wall", ImageKind::Keyed, black },
    { "freezing_animation.png", "freezing_animation", ImageKind::Keyed, black },
    { "background.png", "background", ImageKind::Plain, black },
    { "front_title.png", "front_title", ImageKind::Plain, black },
    { "front_1.png", "front_1", ImageKind::Plain, black },
    { "large_text_blue_on_black.png", "large_text", ImageKind::Font, black },
    { "normal_text_blue.png", "blue_text", ImageKind::Font, black },
    { "normal_text_white.png", "white_text", ImageKind::Font, black },
    { "normal_text_white_on_blue.png", "white_blue_text", ImageKind::Font, rgb(0, 148, 248) },
    { "small_text_blue.png", "small_blue_text", ImageKind::Font, black },
    { "arch.png", "arch", ImageKind::Keyed, black },
    { "step.png", "step", ImageKind::Keyed, black },
    { "clock.png", "clock", ImageKind::Keyed, black },
    { "trap_doors.png", "trap_door", ImageKind::Plain, black },
    { "demo_game.png", "demo", ImageKind::Keyed, black },
    { "elevator.png", "elevator", ImageKind::Keyed, black },
};

// Indexed by ImageId.
constexpr std::array<const char*, 28> imageNames = {
    "red", "green", "blue", "purple", "yellow", "cyan", "white", "grey",
    "wall", "fire", "trap_right", "trap_left", "broken_wall", "front_1", "background", "front_title",
    "freezing_animation", "large_text", "blue_text", "white_text", "white_blue_text", "small_blue_text",
    "arch", "step", "clock", "trap_door", "demo", "elevator",
};

// The alias of a colour's lightened picture: "red" gives "redh".
QString litName(const QString& colour)
{
    return colour + QLatin1Char('h');
}

} // namespace

Theme::Theme(const QString& programFolder)
    : folder(programFolder)
{
    // Builds with NDEBUG drop the assert; there a second theme takes over, and the first one's
    // destructor leaves it registered.
    assert(!current && "one theme at a time");
    current = this;
}

Theme::~Theme()
{
    if (current == this)
        current = nullptr;
}

Theme* Theme::instance()
{
    return current;
}

void Theme::loadCommonImages()
{
    for (const CommonImage& entry : commonImages) {
        auto picture = std::make_unique<Surface>();
        picture->load(folder + QLatin1String("common/") + QLatin1String(entry.file));
        if (picture->width() == 0)
            continue; // whoever draws it finds nothing and skips the drawing
        const QString name = QLatin1String(entry.name);
        if (entry.kind != ImageKind::Plain)
            picture->setColorKey(entry.key);
        if (entry.kind == ImageKind::Font) {
            auto font = std::make_unique<BitmapFont>();
            // Returning here frees both the font and its picture, so the name ends up in neither
            // hash.
            if (!font->create(*picture))
                continue; // a picture without glyph markers is no font
            fonts.insert(name, font.get());
            commonFonts.push_back(std::move(font));
            continue;
        }
        // The hash borrows the pointer; moving the unique_ptr into the vector keeps the surface
        // where it is, so the entry stays valid.
        pictures.insert(name, picture.get());
        commonPictures.push_back(std::move(picture));
    }
    // Lifts were drawn with the wall before they had a picture of their own;
    // a program folder without one still shows them that way.
    const QString elevator = nameOf(ImageId::Elevator);
    // The alias borrows the wall's surface, which commonPictures still owns alone.
    if (!pictures.contains(elevator) && pictures.contains(nameOf(ImageId::Wall)))
        pictures.insert(elevator, pictures.value(nameOf(ImageId::Wall)));
}

bool Theme::loadGraphicSet(const QString& name)
{
    // An empty name is refused before anything is discarded, so the current set stays dealt.
    if (name.isEmpty())
        return false;
    // Aliases go first: once the owners below are cleared, any left behind would point at freed
    // surfaces.
    removeColorAliases();
    setPictures.clear();
    setPicturesLit.clear();

    const QString themes = folder + QLatin1String("themes");
    const QStringList files = listDirectory(themes, name + QLatin1String("_*.png"), ListFiles);
    for (const QString& file : files) {
        auto picture = std::make_unique<Surface>();
        picture->load(themes + QLatin1Char('/') + file);
        if (picture->width() == 0)
            continue;
        picture->setColorKey(black);
        // The lit twin is a same-sized copy lightened by lightenFactor, so index i of both vectors
        // holds the same picture.
        auto lit = std::make_unique<Surface>(picture->width(), picture->height());
        lit->blit(0, 0, *picture);
        lit->setColorKey(black);
        lightenSurface(lightenFactor, *lit, KeyColor::Keep);
        setPictures.push_back(std::move(picture));
        setPicturesLit.push_back(std::move(lit));
    }
    // A set of fewer than eight still stays loaded and counted, but its colours were unaliased
    // above, so no block picture is found.
    const bool accepted = setPictureCount() >= blockColorCount;
    if (accepted)
        shuffleBlockImages();
    return accepted;
}

void Theme::shuffleBlockImages()
{
    removeColorAliases();
    const int count = setPictureCount();
    // Eight distinct pictures cannot be drawn from fewer; the colours then
    // name nothing rather than loop for ever.
    if (count < blockColorCount)
        return;
    // Dealing uses the shared generator, so it moves that sequence on for every later user.
    RandomGenerator& random = RandomGenerator::shared();
    std::vector<int> dealt;
    // Dealing follows blockColorNames, not ImageId order; both list the same eight names, so
    // image(ImageId::Red) finds what was dealt to "red".
    for (const QString& colour : blockColorNames()) {
        int index;
        // Redraws until an unused index comes up; the count check guarantees one is left, so with
        // exactly eight pictures the last colour waits for the single free index.
        do {
            index = random.randomInt(0, count - 1);
        } while (std::find(dealt.begin(), dealt.end(), index) != dealt.end());
        dealt.push_back(index);
        pictures.insert(colour, setPictures[std::size_t(index)].get());
        pictures.insert(litName(colour), setPicturesLit[std::size_t(index)].get());
    }
}

void Theme::removeColorAliases()
{
    for (const QString& colour : blockColorNames()) {
        pictures.remove(colour);
        pictures.remove(litName(colour));
    }
}

const Surface* Theme::image(const QString& name) const
{
    return pictures.value(name, nullptr);
}

const Surface* Theme::image(ImageId id) const
{
    return image(nameOf(id));
}

const BitmapFont* Theme::font(const QString& name) const
{
    return fonts.value(name, nullptr);
}

const BitmapFont* Theme::font(ImageId id) const
{
    return font(nameOf(id));
}

QString Theme::nameOf(ImageId id)
{
    const auto index = std::size_t(id);
    return index < imageNames.size() ? QLatin1String(imageNames[index]) : QString();
}

const QStringList& Theme::blockColorNames()
{
    static const QStringList names = {
        QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"), QStringLiteral("cyan"),
        QStringLiteral("white"), QStringLiteral("grey"), QStringLiteral("purple"), QStringLiteral("yellow"),
    };
    return names;
}
