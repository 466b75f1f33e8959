/*
 * Turns a theme's images into the picture set the board is drawn with: fixed pictures come by
 * image id, and each block colour's plain and carried pictures come by the name blockName gives
 * it.
 */
#include "boardview/BoardPictures.h"

#include "assets/Theme.h"

QString BoardPictures::blockName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Red: return QStringLiteral("red");
    case ObjectKind::Yellow: return QStringLiteral("yellow");
    case ObjectKind::Blue: return QStringLiteral("blue");
    case ObjectKind::Green: return QStringLiteral("green");
    case ObjectKind::Purple: return QStringLiteral("purple");
    case ObjectKind::White: return QStringLiteral("white");
    case ObjectKind::Cyan: return QStringLiteral("cyan");
    case ObjectKind::Grey: return QStringLiteral("grey");
    // Kinds that are not block colours get an empty name, so fromTheme skips them and their block
    // entries stay null.
    default: return QString();
    }
}

BoardPictures BoardPictures::fromTheme(const Theme& theme)
{
    BoardPictures pictures;
    pictures.background = theme.image(ImageId::Background);
    pictures.wall = theme.image(ImageId::Wall);
    pictures.elevator = theme.image(ImageId::Elevator);
    pictures.brokenWall = theme.image(ImageId::BrokenWall);
    pictures.fire = theme.image(ImageId::Fire);
    pictures.freezing = theme.image(ImageId::FreezingAnimation);
    pictures.trapLeft = theme.image(ImageId::TrapLeft);
    pictures.trapRight = theme.image(ImageId::TrapRight);
    // Walks every ObjectKind code from 0 up to objectKindCount, matching the arrays' indexing by
    // kind.
    for (int code = 0; code < objectKindCount; ++code) {
        const QString name = blockName(ObjectKind(code));
        if (name.isEmpty())
            continue;
        pictures.blocks[std::size_t(code)] = theme.image(name);
        // The carried twin's catalogue name is the plain name with "h" appended, e.g. "red" gives
        // "redh".
        pictures.carriedBlocks[std::size_t(code)] = theme.image(name + QLatin1Char('h'));
    }
    return pictures;
}
