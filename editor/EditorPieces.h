#pragma once

#include "engine/ObjectKind.h"

#include <QString>

#include <array>

// The pieces an author paints with, in the order C and the wheel go
// through them.
struct EditorPieces {
    static constexpr std::array<ObjectKind, 14> order {
        ObjectKind::Empty,           ObjectKind::Wall,    ObjectKind::Red,      ObjectKind::Yellow,   ObjectKind::Blue,
        ObjectKind::Green,           ObjectKind::Purple,  ObjectKind::White,    ObjectKind::Cyan,     ObjectKind::Grey,
        ObjectKind::DamagedPlatform, ObjectKind::FirePit, ObjectKind::TrapDoor, ObjectKind::Elevator,
    };
    static constexpr int count = int(order.size());

    // The piece `steps` places on from `piece`, round the ends.
    static ObjectKind after(ObjectKind piece, int steps);
    // What the bar calls it: "Red block", "Fire pit".
    static QString name(ObjectKind piece);
};
