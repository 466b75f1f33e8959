#pragma once

#include "platform/AppShell.h"
#include "platform/VirtualController.h"

#include <QString>

#include <vector>

// Scripted input and a frame limit for a run. A script holds one event a
// line, tagged with the frame that sees it (0 is the first frame):
//
//   12 key down 4      key index 0 up, 1 down, 2 left, 3 right, 4 A, 5 B, 6 C, 7 start,
//                      8 hint, 9 undo, 10 redo, 11 next block, 12 previous block
//   12 key up 4
//   30 tap 120 200     stylus down at a screen point
//   31 release 120 200 stylus up
//   32 move 125 200    stylus move
//   34 right down 120 200 the right mouse button down at a screen point
//   35 right up 120 200
//   36 text My Set     characters typed while the keyboard types (a name)
//   33 wheel 120 200 -1 the mouse wheel turned a notch down (positive: up) over a point
//   40 window close    the window closed (or Ctrl+Q): the game's Quit path
//   41 window deactivate the window lost the input focus
//   50 pad attach      a game controller plugged in (SDL's virtual one)
//   52 pad down 4      its button for key index 4 (D-pad, A, B, X, Start, Y, shoulders) pressed
//   53 pad up 4
//   60 pad detach      unplugged
//
// Empty lines and lines starting with '#' are skipped. Events go through the
// shell's input callbacks before their frame does its work, in file order
// within a frame.
class FrameScript : public FrameObserver {
public:
    // False with "file:line: reason" in `error` when the file cannot be read
    // or a line is not an event.
    bool load(const QString& path, QString& error);
    bool parse(const QString& text, const QString& sourceName, QString& error);

    // Quit before frame `frames` starts, so exactly that many frames run;
    // -1 for no limit.
    void setFrameLimit(int frames) { frameLimit = frames; }

    void frameStarting(AppShell& shell, int frame) override;

private:
    struct Event {
        enum class Kind {
            KeyDown, KeyUp, Tap, Release, Move, SecondaryDown, SecondaryUp, Wheel, Text, Close, Deactivate,
            PadAttach, PadDetach, PadDown, PadUp
        };
        int frame { 0 };
        Kind kind { Kind::Tap };
        int a { 0 }; // key index, or x
        int b { 0 }; // y
        int c { 0 }; // wheel notches
        QString text; // typed
    };

    static bool parseLine(const QString& line, Event& event);
    void deliver(AppShell& shell, const Event& event);

    std::vector<Event> events; // by frame, file order within a frame
    std::size_t next { 0 };
    int frameLimit { -1 };
    VirtualController pad;
};
