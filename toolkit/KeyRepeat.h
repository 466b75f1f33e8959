#pragma once

class Widget;

// The game's own repeat of a held key: the window system's repeat is not
// used (its pace differs from desktop to desktop, and a controller has
// none). A key whose widget says it repeats (Widget::repeatsKey) is pressed
// again after `delayMs`, then `perSecond` times a second, until it is let
// go, another key is pressed, or its presses would go elsewhere (a dialog
// opened over the screen it was pressed on). Time is counted in frames at
// the nominal frame rate, like the timers.
class KeyRepeat {
public:
    static constexpr int delayMs = 250;
    static constexpr int perSecond = 12;

    // A key went down and went to `target`; it repeats when `repeats`.
    void pressed(int keyIndex, const Widget* target, bool repeats);
    // A key was let go.
    void released(int keyIndex);
    void stop();

    // One frame passed: the key to press again now, or -1.
    int advance(int frameRate);

    bool isHeld() const { return key >= 0; }
    int heldKey() const { return key; }
    const Widget* target() const { return heldTarget; } // compared, never used: it may be gone

private:
    int key { -1 };
    const Widget* heldTarget { nullptr };
    double elapsedMs { 0.0 }; // since the press
    double nextMs { 0.0 };    // when the next repeat is due
};
