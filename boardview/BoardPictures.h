#pragma once

#include "engine/ObjectKind.h"

#include <QString>

#include <array>

class Surface;
class Theme;

// The pictures the board is drawn with, looked up once per paint; null where
// the theme has none (that part is then not drawn).
struct BoardPictures {
    const Surface* background { nullptr };
    const Surface* wall { nullptr };
    const Surface* elevator { nullptr }; // colour-keyed: the shaft shows through
    const Surface* brokenWall { nullptr }; // crack stages, 20 pixels each
    const Surface* fire { nullptr };       // animation frames, 20 pixels each
    const Surface* freezing { nullptr };   // drawn over a fire pit that cools down
    const Surface* trapLeft { nullptr };
    const Surface* trapRight { nullptr };
    std::array<const Surface*, objectKindCount> blocks {};        // by kind
    std::array<const Surface*, objectKindCount> carriedBlocks {}; // the lightened twins

    const Surface* block(ObjectKind kind, bool carried) const
    {
        return (carried ? carriedBlocks : blocks)[std::size_t(kind)];
    }

    // The catalogue name of a block colour ("red"); empty for other kinds.
    static QString blockName(ObjectKind kind);
    // The theme's pictures as dealt now: the block aliases change with every
    // dealing, so look them up again for each paint.
    static BoardPictures fromTheme(const Theme& theme);
};
