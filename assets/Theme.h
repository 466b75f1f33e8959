#pragma once

#include "platform/BitmapFont.h"
#include "platform/Surface.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Common images by number, in the order of the fixed table of names.
enum class ImageId {
    Red, Green, Blue, Purple, Yellow, Cyan, White, Grey,
    Wall, Fire, TrapRight, TrapLeft, BrokenWall, Front1, Background, FrontTitle,
    FreezingAnimation, LargeText, BlueText, WhiteText, WhiteBlueText, SmallBlueText,
    Arch, Step, Clock, TrapDoor, Demo, Elevator,
};

// The one catalogue of the game's pictures and bitmap fonts, by name:
// the common images of `common/` (loaded once) and the block pictures of the
// chosen graphic set in `themes` (dealt at random to the eight block colours,
// each with a lightened twin named with an "h" appended: "red", "redh").
//
// The colour names are aliases of the set's pictures, never owners: they are
// removed before the set is discarded, so with no set loaded they name
// nothing and no block is drawn.
class Theme {
public:
    // The process-wide theme is the one constructed last; at most one exists.
    explicit Theme(const QString& programFolder);
    ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The process-wide theme; null before the game's set-up created it.
    static Theme* instance();

    // A missing "elevator" picture names the wall's.
    void loadCommonImages();
    // Discards the current set and loads the named one; true when at least
    // eight pictures loaded. A refused set leaves no block pictures.
    bool loadGraphicSet(const QString& name);
    // Deals eight distinct pictures of the set to the colours at random.
    void shuffleBlockImages();

    // A picture (common image or dealt block picture), or null.
    const Surface* image(const QString& name) const;
    const Surface* image(ImageId id) const;
    // A bitmap font of the catalogue ("blue_text", "white_text",
    // "white_blue_text", "small_blue_text", "large_text"), or null.
    const BitmapFont* font(const QString& name) const;
    const BitmapFont* font(ImageId id) const;

    static QString nameOf(ImageId id);
    // "red", "green", "blue", "cyan", "white", "grey", "purple", "yellow":
    // the order in which pictures are dealt.
    static const QStringList& blockColorNames();
    int setPictureCount() const { return int(setPictures.size()); }

    // A graphic set is used only when it has at least this many pictures.
    static constexpr int blockColorCount = 8;
    static constexpr int lightenFactor = 160; // percent, for the picked-up block

private:
    void removeColorAliases();

    QString folder; // ends in '/'
    std::vector<std::unique_ptr<Surface>> commonPictures; // owners of the common images
    std::vector<std::unique_ptr<BitmapFont>> commonFonts;
    std::vector<std::unique_ptr<Surface>> setPictures;    // the graphic set, as listed
    std::vector<std::unique_ptr<Surface>> setPicturesLit; // element i lightens setPictures[i]
    QHash<QString, const Surface*> pictures; // common images and the colour aliases
    QHash<QString, const BitmapFont*> fonts;
};
