#pragma once

#include "platform/BitmapFont.h"
#include "platform/Surface.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// Common images by number, in the order of the fixed table of names.
enum class ImageId {
    Red, Green, Blue, Purple, Yellow, Cyan, White, Grey,
    Wall, Fire, TrapRight, TrapLeft, BrokenWall, Front1, Background, FrontTitle,
    FreezingAnimation, LargeText, BlueText, WhiteText, WhiteBlueText, SmallBlueText,
    Arch, Step, Clock, TrapDoor, Demo,
};

// The one catalogue of the game's pictures and bitmap fonts, by name:
// the common images of `common/` (loaded once) and the block pictures of the
// chosen graphic set in `themes` (dealt at random to the eight block colours,
// each with a lightened twin named with an "h" appended: "red", "redh").
class Theme {
public:
    explicit Theme(const QString& programFolder);
    ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The process-wide theme; null before the game's set-up created it.
    static Theme* instance();

    void loadCommonImages();
    // Discards the current set and loads the named one; true when at least
    // eight pictures loaded. A refused set leaves no block pictures.
    bool loadGraphicSet(const QString& name);
    void shuffleBlockImages();

    // A picture (common image or dealt block picture), or null.
    const Surface* image(const QString& name) const;
    const Surface* image(ImageId id) const;
    // A bitmap font of the catalogue ("blue_text", "white_text",
    // "white_blue_text", "small_blue_text", "large_text"), or null.
    const BitmapFont* font(const QString& name) const;
    const BitmapFont* font(ImageId id) const;

    static QString nameOf(ImageId id);
    int setPictureCount() const;

private:
    // The members below are a sketch; the implementation may change them.
    QString folder;
    QHash<QString, std::shared_ptr<const Surface>> pictures; // common images and colour aliases
    QHash<QString, std::shared_ptr<const BitmapFont>> fonts;
    std::vector<std::shared_ptr<Surface>> setPictures;
    std::vector<std::shared_ptr<Surface>> setPicturesLit;
};

// The start-up step of the game's set-up: creates the theme and the sound
// player, loads the common images and the graphic set of the `theme` setting,
// falling back to "Default".
void setUpAssets();
