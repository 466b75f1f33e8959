/*
 * Cycles through EditorPieces::order and gives each piece the name shown in the editor's bar.
 */
#include "editor/EditorPieces.h"

#include <algorithm>

ObjectKind EditorPieces::after(ObjectKind piece, int steps)
{
    // A piece missing from order, such as Sealed, gets index 14 (count), and the modulo folds it
    // back: after(Sealed, 1) is order[1], Wall.
    const int index = int(std::find(order.begin(), order.end(), piece) - order.begin());
    // The double modulo keeps negative steps in range: from Empty (0) by -1 gives (-1 % 14 + 14) %
    // 14 = 13, Elevator.
    return order[size_t(((index + steps) % count + count) % count)];
}

QString EditorPieces::name(ObjectKind piece)
{
    switch (piece) {
    case ObjectKind::Empty: return QStringLiteral("Empty");
    case ObjectKind::Wall: return QStringLiteral("Wall");
    case ObjectKind::Red: return QStringLiteral("Red block");
    case ObjectKind::Yellow: return QStringLiteral("Yellow block");
    case ObjectKind::Blue: return QStringLiteral("Blue block");
    case ObjectKind::Green: return QStringLiteral("Green block");
    case ObjectKind::Purple: return QStringLiteral("Purple block");
    case ObjectKind::White: return QStringLiteral("White block");
    case ObjectKind::Cyan: return QStringLiteral("Cyan block");
    case ObjectKind::Grey: return QStringLiteral("Grey block");
    case ObjectKind::DamagedPlatform: return QStringLiteral("Damaged platform");
    case ObjectKind::FirePit: return QStringLiteral("Fire pit");
    case ObjectKind::TrapDoor: return QStringLiteral("Trap door");
    case ObjectKind::Elevator: return QStringLiteral("Elevator");
    // Sealed is not in order, so it falls through to an empty name.
    case ObjectKind::Sealed: break;
    }
    return QString();
}
