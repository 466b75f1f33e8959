#pragma once

// Input crossing from the window thread to the frame thread through the
// application's queue.

enum class EventKind { Key, Pointer, Window, Text };

// Index of a hardware key in the device's key list.
enum class HardwareKey { Up, Down, Left, Right, A, B, C, Start, Hint, Undo, Redo, NextBlock, PreviousBlock };

// The stylus, or the mouse's left button, goes down, up or moves; the right
// button goes down or up apart from it.
enum class PointerAction { Up = 0, Down = 1, Move = 2, DoubleTap = 3, Wheel = 4, SecondaryDown = 5, SecondaryUp = 6 };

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

    int keyIndex; // 0 up, 1 down, 2 left, 3 right, 4 A, 5 B, 6 C, 7 start, 8 hint, 9 undo, 10 redo,
                  // 11 next block, 12 previous block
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

// A character typed while the keyboard types (Application::setTyping);
// `character` 8 takes the last one back.
class TextEvent : public Event {
public:
    static constexpr int takeBack = 8;

    explicit TextEvent(int c) : Event(EventKind::Text), character(c) { }

    int character;
};

class WindowEvent : public Event {
public:
    explicit WindowEvent(WindowAction a) : Event(EventKind::Window), action(a) { }

    WindowAction action;
};
