#pragma once

#include "platform/AppShell.h"
#include "toolkit/Event.h"
#include "toolkit/KeyRepeat.h"
#include "toolkit/Palette.h"
#include "toolkit/Signal.h"
#include "toolkit/Widget.h"

#include <QRect>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class BitmapFont;
class Timer;

// The bridge between the shell and the widget toolkit. Input arrives on the
// window thread and waits in a locked queue; once per frame, on the frame
// thread, the application ticks the timers, delivers the queued events and
// lets the visible top-level widgets paint into the back buffer.
//
// There is one Application per process, reached through instance(). It owns
// nothing but its lists, and deletes the top-level widgets left at its
// destruction, oldest first, so that widgets owning top-level widgets of
// their own delete those themselves.
class Application : public AppShell {
public:
    explicit Application(const AppConfig& config = AppConfig());
    ~Application() override;

    static Application* instance();

    // Runs the shell; 0 whatever the run returned.
    int exec();
    // Asks the program to end (the arguments are not used).
    void quit(int, int);

    // Emitted on the frame thread when the system asked the program to end
    // (closeRequested); the program's own Quit answers it, and may stay (its
    // player went back to the game): a later request is emitted again. With
    // nothing connected the run just ends.
    Signal0 closeRequest;
    // The frame loop and every modal loop call it once per frame.
    void handleCloseRequest();

    // Index of a virtual key in the key list, comparing left, right, up,
    // down, A, B, C, start in that order; 0 (up) for a key not in the list.
    static int keyIndexOf(int virtualKey, const KeyList& keys);

    // Most events the queue holds before it drops the oldest.
    static constexpr std::size_t queueLimit = 1025;

    // Runs the toolkit without the shell's display: widgets paint into a
    // back buffer the caller owns, and frames are stepped with frame()
    // (tests, benchmarks, screenshots).
    void openWithoutDisplay(Surface& backBuffer);

    // One frame: timers, queued events, painting. Returns 0.
    int frame();

    // Hands an event taken from the queue to its widget: keys to the top of
    // the modal stack, else the focus widget, else `fallback`; pointer
    // events to the top of the modal stack, else `fallback`, else the
    // top-level widget under the point. Window events go to the signal
    // below. The frame and the modal loops deliver through here.
    //
    // A held key that its widget repeats (Widget::repeatsKey) is pressed
    // again by the application (KeyRepeat), only for as long as it would
    // still go to that widget: a dialog opened meanwhile gets none of it.
    void deliver(Event& event, Widget* fallback = nullptr);
    // A widget going away takes the repeat of a key held on it along.
    void forgetKeyTarget(const Widget* widget);

    // On the frame thread, when the window lost the input focus.
    Signal0 focusLost;
    // On the frame thread, when a game controller in use was unplugged.
    Signal0 controllerLost;

    // Whether the last input came from keys rather than the stylus (false
    // at the start). Widgets show where the keys act (a focused button, the
    // board's cursor) only while it is true; when it changes, the whole
    // screen is repainted.
    bool keysInUse() const { return lastInputFromKeys; }

    // Presents the back buffer and waits for the next frame exactly as the
    // frame thread does between frames; modal loops call it once per frame.
    // Without a display nothing is presented.
    virtual void presentAndWait();

    // The shell's hooks.
    int createSurfaces(Display& display) override;
    int processNextFrame(Surface& backBuffer) override;
    void closeRequested() override;
    int keyDown(int virtualKey, const KeyList& keys) override;
    int keyUp(int virtualKey, const KeyList& keys) override;
    int stylusDown(int x, int y) override;
    int stylusUp(int x, int y) override;
    int stylusMove(int x, int y) override;
    int secondaryStylus(int x, int y, bool down) override;
    int textInput(int character) override;
    int wheel(int x, int y, int steps) override;
    void windowDeactivated() override;
    void controllerRemoved() override;

    // Palette and fonts that new top-level widgets copy.
    void setPaletteColor(int index, const QColor& color);
    void setDefaultFont(const BitmapFont* font, FontScope scope = FontScope::Own);
    void setDefaultHighlightFont(const BitmapFont* font, FontScope scope = FontScope::Own);
    const Palette& palette() const { return defaultPalette; }
    const BitmapFont* defaultFont() const { return normalFont; }
    const BitmapFont* defaultHighlightFont() const { return highlightFont; }

    // Top-level widgets, by layer.
    void addTopLevel(Widget* widget);
    void removeTopLevel(Widget* widget);
    void raise(Widget* widget);
    const std::vector<Widget*>& topLevelWidgets() const { return topLevel; }
    Widget* topLevelAt(int x, int y) const;

    // The modal stack: its last widget receives all input (pointer capture).
    void grab(Widget* widget);
    void releaseGrab(Widget* widget);
    void removeFromModalStack(Widget* widget); // wherever it stands
    // Pops the stack down to the widget and the widget itself; nothing when
    // it is not on the stack.
    void unwindModalStack(Widget* widget);
    const std::vector<Widget*>& modalStack() const { return modal; }
    Widget* modalTop() const { return modal.empty() ? nullptr : modal.back(); }
    // Whether the widget belongs to what takes the keys now: the top of the
    // modal stack (with the top-level widget it is part of), or anything
    // while the stack is empty. Only there is a key focus shown.
    bool holdsKeys(const Widget& widget) const;

    Widget* focusWidget() const { return focus; }
    void setFocusWidget(Widget* widget) { focus = widget; }

    void invalidate(const QRect& area);
    void repaintUpperLayers();
    QRect screenRect() const;

    Surface& backBufferSurface() const { return *paintTarget; }
    bool displayReady() const { return ready; }
    int frameRate() const { return nominalFrameRate; }

    // Every existing timer, in creation order; ticked once per frame, and the
    // held key's repeat counted on.
    void addTimer(Timer* timer);
    void removeTimer(Timer* timer);
    void tickTimers();

    // The queue. Posting may happen on any thread; taking only on the frame
    // thread, and the lock is never held while an event is delivered.
    void postKey(int keyIndex, bool pressed);
    void postPointer(PointerAction action, int x, int y, int wheelSteps = 0);
    void postWindowEvent(WindowAction action);
    std::unique_ptr<Event> takeEvent();
    std::size_t queuedEventCount() const;

    // Paints every visible top-level widget in list order.
    void paintTopLevel();

private:
    void postEvent(std::unique_ptr<Event> event);
    void deliverWindowEvent(const WindowEvent& event);
    // Whether a key event goes on to `target`: a repeat only while the key
    // is held and would go where its press went.
    bool followHeldKey(const KeyEvent& event, const Widget* target);
    void noteInputFrom(EventKind kind);
    void becomeDisplayReady();

    std::deque<std::unique_ptr<Event>> eventQueue; // guarded by queueLock
    mutable std::mutex queueLock;
    std::vector<Widget*> topLevel;
    std::vector<Widget*> modal;
    std::vector<Timer*> timers;
    int tickDepth { 0 }; // timers removed while ticking leave a null until the tick ends
    KeyRepeat keyRepeat;
    Widget* focus { nullptr };
    const BitmapFont* normalFont { nullptr };
    const BitmapFont* highlightFont { nullptr };
    Palette defaultPalette;
    bool ready { false };
    bool lastInputFromKeys { false };
    std::atomic<bool> closePending { false }; // set on the window thread
    bool answeringClose { false };            // closeRequest is being emitted
    int nominalFrameRate;
    Surface* paintTarget; // the shell's back buffer, or the one given to openWithoutDisplay
    Display* displayObject { nullptr }; // null without a display
};
