#pragma once

// What a board object is. The same codes serve as terrain codes: the terrain
// grid only ever holds Wall, DamagedPlatform, Empty and Sealed. The numbers
// are stored in saved games and must not change.
enum class ObjectKind : int {
    Red = 0,
    Yellow = 1,
    Blue = 2,
    Green = 3,
    Purple = 4,
    Wall = 5,
    DamagedPlatform = 6,
    Elevator = 7,
    FirePit = 8,
    TrapDoor = 9,
    Empty = 10,
    Sealed = 11,  // a fire pit burning a block, or a trap door closing
    White = 12,
    Cyan = 13,
    Grey = 14,
};

constexpr int objectKindCount = 15;

// The eight colours are the codes below 5 and above 11.
constexpr bool isBlockKind(ObjectKind kind)
{
    return int(kind) < int(ObjectKind::Wall) || int(kind) > int(ObjectKind::Sealed);
}

constexpr bool isValidKind(int code)
{
    return code >= 0 && code < objectKindCount;
}
