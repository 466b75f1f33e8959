/*
 * Runs the widget toolkit on top of the shell. The shell's input hooks become events posted to a
 * mutex-guarded queue, and each frame() on the frame thread answers a pending close request, ticks
 * the timers, drains the queue through deliver() and paints the visible top-level widgets. Several
 * pieces of state are shared by these steps: the top-level list ordered by layer, the modal stack
 * whose last widget captures input, the timer list, and the key repeat that follows the widget a
 * held key went to. A single instance is registered in a file-level pointer that instance()
 * returns.
 */
#include "toolkit/Application.h"

#include "platform/Surface.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

// Set by the constructor and cleared by the destructor, so instance() is null outside that span.
Application* theApplication = nullptr;

Palette initialPalette()
{
    Palette palette;
    roleColor(palette, ColorRole::Foreground) = QColor(0, 0, 0);
    roleColor(palette, ColorRole::Background) = QColor(192, 192, 192);
    roleColor(palette, ColorRole::Highlight) = QColor(0, 0, 255);
    roleColor(palette, ColorRole::Light) = QColor(255, 255, 255);
    roleColor(palette, ColorRole::Dark) = QColor(64, 64, 64);
    roleColor(palette, ColorRole::HighlightedText) = QColor(255, 255, 255);
    return palette;
}

} // namespace

Application::Application(const AppConfig& config)
    : AppShell(config)
    , defaultPalette(initialPalette())
    , nominalFrameRate(config.frameRate)
    , paintTarget(&AppShell::backBuffer())
{
    assert(!theApplication && "one application per process");
    theApplication = this;
}

Application::~Application()
{
    // Oldest first: a widget that owns top-level widgets of its own (a combo
    // box's popup, the game's dialogs) was made before them and deletes them
    // itself, and each deleted widget leaves the list.
    while (!topLevel.empty()) {
        // The oldest is looked up again after every delete, because one deletion may take further
        // top-level widgets out of the list.
        delete *std::min_element(topLevel.begin(), topLevel.end(), [](const Widget* a, const Widget* b) {
            return a->creationNumber() < b->creationNumber();
        });
    }
    // Widgets and timers that outlive the application leave the lists alone.
    theApplication = nullptr;
}

Application* Application::instance()
{
    return theApplication;
}

int Application::exec()
{
    run();
    return 0;
}

void Application::quit(int, int)
{
    requestQuit();
}

int Application::keyIndexOf(int virtualKey, const KeyList& keys)
{
    // Indices 2 and 3 are tried before 0 and 1, so a virtual key stored at several indices
    // resolves to the first of them in this order. A match at index 0 and no match both return 0.
    constexpr int searchOrder[KeyList::keyCount] = { 2, 3, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    for (const int index : searchOrder) {
        if (keys.code(index) == virtualKey)
            return index;
    }
    return 0;
}

int Application::createSurfaces(Display& display)
{
    displayObject = &display;
    // Widgets created before the display existed get the chance to lay themselves out now.
    becomeDisplayReady();
    return 0;
}

int Application::processNextFrame(Surface&)
{
    return frame();
}

void Application::closeRequested()
{
    closePending = true;
}

void Application::handleCloseRequest()
{
    // exchange tests and clears the flag in one step, so a request set by the window thread in
    // between is not lost. Several requests arriving before one frame collapse into one.
    if (!closePending.exchange(false))
        return;
    // The window manager's close and a signal may both come for one ending:
    // while its answer runs (and asks), a later request is that one's; but
    // a signal ends what it asks, as nobody may be there to answer.
    if (answeringClose) {
        if (closingOnSignal())
            requestQuit();
        return;
    }
    // A slot that runs a modal loop re-enters this method from that loop; the flag tells those
    // nested calls apart from a new request.
    answeringClose = true;
    if (closeRequest.connectionCount() > 0)
        closeRequest.emit();
    else
        requestQuit();
    // Cleared once the slot returns, so that a later request is emitted again.
    answeringClose = false;
}

int Application::keyDown(int virtualKey, const KeyList& keys)
{
    postKey(keyIndexOf(virtualKey, keys), true);
    return 0;
}

int Application::keyUp(int virtualKey, const KeyList& keys)
{
    postKey(keyIndexOf(virtualKey, keys), false);
    return 0;
}

int Application::stylusDown(int x, int y)
{
    postPointer(PointerAction::Down, x, y);
    return 0;
}

int Application::stylusUp(int x, int y)
{
    postPointer(PointerAction::Up, x, y);
    return 0;
}

int Application::stylusMove(int x, int y)
{
    postPointer(PointerAction::Move, x, y);
    return 0;
}

int Application::secondaryStylus(int x, int y, bool down)
{
    postPointer(down ? PointerAction::SecondaryDown : PointerAction::SecondaryUp, x, y);
    return 0;
}

int Application::textInput(int character)
{
    postEvent(std::make_unique<TextEvent>(character));
    return 0;
}

int Application::wheel(int x, int y, int steps)
{
    postPointer(PointerAction::Wheel, x, y, steps);
    return 0;
}

void Application::windowDeactivated()
{
    postWindowEvent(WindowAction::Deactivated);
}

void Application::controllerRemoved()
{
    postWindowEvent(WindowAction::ControllerRemoved);
}

void Application::openWithoutDisplay(Surface& surface)
{
    paintTarget = &surface;
    becomeDisplayReady();
}

void Application::becomeDisplayReady()
{
    ready = true;
    for (std::size_t k = 0; k < topLevel.size(); ++k)
        topLevel[k]->relayout();
}

int Application::frame()
{
    handleCloseRequest();
    // With no top-level widgets, timers are not ticked and the queue is not drained, so events
    // pile up until queueLimit drops the oldest.
    if (topLevel.empty())
        return 0;
    tickTimers();
    // Each event is taken under the lock and delivered without it, so delivery may post further
    // events; those are delivered in the same frame.
    while (std::unique_ptr<Event> event = takeEvent())
        deliver(*event);
    paintTopLevel();
    return 0;
}

void Application::deliver(Event& event, Widget* fallback)
{
    if (event.kind == EventKind::Window) {
        deliverWindowEvent(static_cast<WindowEvent&>(event));
        return;
    }
    noteInputFrom(event.kind);
    Widget* target = modalTop();
    if (event.kind == EventKind::Key || event.kind == EventKind::Text) {
        // The focus widget is used only while it still accepts focus and is enabled, and only when
        // no widget is modal.
        if (!target && focus && focus->acceptsFocus() && focus->isEnabled())
            target = focus;
        if (!target)
            target = fallback;
        if (event.kind == EventKind::Text) {
            if (target)
                target->dispatchText(static_cast<TextEvent&>(event));
            return;
        }
        auto& key = static_cast<KeyEvent&>(event);
        // Presses and releases always go on; a repeat is dropped when it would reach a different
        // widget than its press did.
        if (followHeldKey(key, target) && target)
            target->dispatchKey(key);
        return;
    }
    auto& pointer = static_cast<PointerEvent&>(event);
    if (!target)
        target = fallback;
    if (!target) {
        target = topLevelAt(pointer.x, pointer.y);
        // topLevelAt checks only visibility, so a disabled widget under the point swallows the
        // event: no lower widget is tried.
        if (target && !(target->isVisible() && target->isEnabled()))
            target = nullptr;
    }
    if (target)
        target->dispatchStylus(pointer);
}

bool Application::followHeldKey(const KeyEvent& event, const Widget* target)
{
    if (event.repeat) {
        // A repeat passes only for the key and widget recorded at the press; any other repeat ends
        // the repeating.
        if (event.keyIndex == keyRepeat.heldKey() && target == keyRepeat.target())
            return true;
        keyRepeat.stop();
        return false;
    }
    if (event.pressed)
        keyRepeat.pressed(event.keyIndex, target, target && target->repeatsKey(event));
    else
        keyRepeat.released(event.keyIndex);
    return true;
}

void Application::forgetKeyTarget(const Widget* widget)
{
    if (keyRepeat.target() == widget)
        keyRepeat.stop();
}

void Application::deliverWindowEvent(const WindowEvent& event)
{
    // Either way the keys held are gone with it.
    keyRepeat.stop();
    if (event.action == WindowAction::Deactivated)
        focusLost.emit();
    else
        controllerLost.emit();
}

void Application::noteInputFrom(EventKind kind)
{
    const bool fromKeys = kind == EventKind::Key || kind == EventKind::Text;
    // Only a switch between keys and stylus repaints, marking every top-level widget on screen
    // dirty so that focus marks appear or vanish.
    if (fromKeys == lastInputFromKeys)
        return;
    lastInputFromKeys = fromKeys;
    invalidate(screenRect());
}

void Application::paintTopLevel()
{
    for (std::size_t k = 0; k < topLevel.size(); ++k) {
        if (topLevel[k]->isVisible())
            topLevel[k]->paint();
    }
}

void Application::presentAndWait()
{
    if (displayObject)
        presentFrame();
}

void Application::setPaletteColor(int index, const QColor& color)
{
    // Indices outside 0 to colorRoleCount - 1 are ignored.
    if (index >= 0 && index < colorRoleCount)
        defaultPalette[std::size_t(index)] = color;
}

void Application::setDefaultFont(const BitmapFont* font, FontScope scope)
{
    normalFont = font;
    // With FontScope::Own only the default that later widgets copy changes; otherwise every
    // existing top-level widget and its children take the font as well.
    if (scope == FontScope::Own)
        return;
    for (std::size_t k = 0; k < topLevel.size(); ++k)
        topLevel[k]->setFontWithChildren(font);
}

void Application::setDefaultHighlightFont(const BitmapFont* font, FontScope scope)
{
    highlightFont = font;
    if (scope == FontScope::Own)
        return;
    for (std::size_t k = 0; k < topLevel.size(); ++k)
        topLevel[k]->setHighlightFontWithChildren(font);
}

void Application::addTopLevel(Widget* widget)
{
    // Erasing first makes re-adding a move instead of a duplicate. The widget goes after all
    // widgets of its layer or lower: layers [0, 0, 1] plus a new layer-0 widget give [0, 0, 0, 1],
    // so the newest of a layer paints last within it.
    std::erase(topLevel, widget);
    auto place = topLevel.end();
    while (place != topLevel.begin() && (*std::prev(place))->layer() > widget->layer())
        --place;
    topLevel.insert(place, widget);
    widget->update();
}

void Application::removeTopLevel(Widget* widget)
{
    std::erase(topLevel, widget);
    std::erase(modal, widget);
}

void Application::raise(Widget* widget)
{
    std::erase(topLevel, widget);
    // Goes last whatever its layer, so it paints above higher layers until it is added again.
    topLevel.push_back(widget);
}

Widget* Application::topLevelAt(int x, int y) const
{
    // Walks from the last-painted end, so the topmost visible widget containing the point wins.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->clipRect().contains(x, y))
            return *it;
    }
    return nullptr;
}

void Application::grab(Widget* widget)
{
    // A widget that already holds the capture keeps it once: a list that
    // grabs on its own press inside an open combo popup would otherwise sit
    // twice on the stack and leave the combo box holding the capture.
    if (modalTop() != widget)
        modal.push_back(widget);
}

void Application::releaseGrab(Widget* widget)
{
    // Only the top is popped; releasing a widget that is not on top does nothing.
    if (modalTop() == widget)
        modal.pop_back();
}

bool Application::holdsKeys(const Widget& widget) const
{
    // Top-level widgets are compared, so every child of the modal widget's window counts as
    // holding the keys.
    return modal.empty() || modal.back()->topLevelWidget() == widget.topLevelWidget();
}

void Application::removeFromModalStack(Widget* widget)
{
    std::erase(modal, widget);
}

void Application::unwindModalStack(Widget* widget)
{
    if (std::find(modal.begin(), modal.end(), widget) == modal.end())
        return;
    // The widget is known to be on the stack, so this stops before the stack empties.
    while (modal.back() != widget)
        modal.pop_back();
    modal.pop_back();
}

void Application::invalidate(const QRect& area)
{
    for (Widget* widget : topLevel) {
        if (widget->isVisible() && widget->clipRect().intersects(area))
            widget->markDirty();
    }
}

void Application::repaintUpperLayers()
{
    for (std::size_t k = 0; k < topLevel.size(); ++k) {
        // Layer 0 is left to its own dirty state; everything above it is repainted.
        if (topLevel[k]->layer() > 0)
            topLevel[k]->update(Repaint::Forced);
    }
}

QRect Application::screenRect() const
{
    // Measured on paintTarget, so without a display this is the caller's surface.
    return QRect(0, 0, paintTarget->width(), paintTarget->height());
}

void Application::addTimer(Timer* timer)
{
    timers.push_back(timer);
}

void Application::removeTimer(Timer* timer)
{
    // Outside a tick the timer is erased; during one its slot is nulled so the indices of a walk
    // in progress stay valid.
    if (tickDepth == 0) {
        std::erase(timers, timer);
        return;
    }
    std::replace(timers.begin(), timers.end(), timer, static_cast<Timer*>(nullptr));
}

void Application::tickTimers()
{
    // A slot may create or destroy timers, or run a dialog whose loop ticks
    // this list again; the list is walked by index and only compacted once
    // the outermost walk is over.
    // First, so that a modal loop a timer runs counts its own frames.
    if (const int key = keyRepeat.advance(nominalFrameRate); key >= 0)
        postEvent(std::make_unique<KeyEvent>(key, true, true));
    ++tickDepth;
    const float rate = float(nominalFrameRate);
    // size() is read on every pass, so timers added by a slot are ticked in the same walk.
    for (std::size_t k = 0; k < timers.size(); ++k) {
        Timer* timer = timers[k];
        // Nulled slots and timers with frequency 0 are skipped.
        if (timer && timer->frequency() != 0)
            timer->tick(rate);
    }
    if (--tickDepth == 0)
        std::erase(timers, static_cast<Timer*>(nullptr));
}

void Application::postKey(int keyIndex, bool pressed)
{
    postEvent(std::make_unique<KeyEvent>(keyIndex, pressed));
}

void Application::postPointer(PointerAction action, int x, int y, int wheelSteps)
{
    postEvent(std::make_unique<PointerEvent>(action, x, y, wheelSteps));
}

void Application::postWindowEvent(WindowAction action)
{
    postEvent(std::make_unique<WindowEvent>(action));
}

void Application::postEvent(std::unique_ptr<Event> event)
{
    const std::lock_guard lock(queueLock);
    // With queueLimit events queued, the front is dropped before the push, so the size never
    // exceeds queueLimit.
    if (eventQueue.size() >= queueLimit)
        eventQueue.pop_front();
    eventQueue.push_back(std::move(event));
}

std::unique_ptr<Event> Application::takeEvent()
{
    const std::lock_guard lock(queueLock);
    if (eventQueue.empty())
        return nullptr;
    std::unique_ptr<Event> event = std::move(eventQueue.front());
    eventQueue.pop_front();
    return event;
}

std::size_t Application::queuedEventCount() const
{
    const std::lock_guard lock(queueLock);
    return eventQueue.size();
}
