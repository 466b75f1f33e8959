#pragma once

// Input crossing from the window thread to the frame thread through the
// application's queue.

enum class EventKind { Key, Pointer, Window };

// Index of a hardware key in the device's key list.
enum class HardwareKey { Up, Down, Left, Right, A, B, C, Start, Hint, NextBlock, PreviousBlock };

enum class PointerAction { Up = 0, Down = 1, Move = 2, DoubleTap = 3, Wheel = 4 };

// What happened to the program's window, or to the controllers it reads.
enum class WindowAction {
    Deactivated,       // it lost the input focus
    ControllerRemoved, // a game controller in use was unplugged
};

class Event {
public:
    explicit Event(EventKind k) : kind(k) { }
    virtual ~Event() = default;

    const EventKind kind;
};

class KeyEvent : public Event {
public:
    KeyEvent(int index, bool isPress, bool isRepeat = false)
        : Event(EventKind::Key), keyIndex(index), pressed(isPress), repeat(isRepeat)
    {
    }

    bool is(HardwareKey key) const { return keyIndex == int(key); }

    int keyIndex; // 0 up, 1 down, 2 left, 3 right, 4 A, 5 B, 6 C, 7 start, 8 hint, 9 next block, 10 previous block
    bool pressed;
    bool repeat; // a press the application repeats while the key is held (never a release)
};

class PointerEvent : public Event {
public:
    PointerEvent(PointerAction a, int screenX, int screenY, int steps = 0)
        : Event(EventKind::Pointer), action(a), x(screenX), y(screenY), wheelSteps(steps)
    {
    }

    PointerAction action;
    int localX { 0 }; // relative to the widget the event is delivered to
    int localY { 0 };
    int x;            // display coordinates
    int y;
    int wheelSteps;   // Wheel: notches turned, positive away from the player (up)
};

class WindowEvent : public Event {
public:
    explicit WindowEvent(WindowAction a) : Event(EventKind::Window), action(a) { }

    WindowAction action;
};
