#include "toolkit/Dialog.h"

#include "platform/Surface.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"

#include <memory>
#include <optional>

// Lives on exec()'s stack; the dialog's destructor marks it, so that a loop
// whose dialog a slot destroyed ends without touching it.
struct Dialog::ExecState {
    ExecState* outer { nullptr };
    bool destroyed { false };
    int result { 0 };
};

Dialog::Dialog(const QString& title, int x, int y, int width, int height, TitleBar titleBar, Widget* parent)
    : Window(title, x, y, width, height, titleBar, parent)
{
    hide();
    setChildrenGetEventsWhileModal(true);
}

Dialog::Dialog(int x, int y, int width, int height, Widget* parent)
    : Dialog(QString(), x, y, width, height, TitleBar::None, parent)
{
}

Dialog::~Dialog()
{
    for (ExecState* state = execState; state; state = state->outer) {
        state->destroyed = true;
        state->result = running ? noAnswer : resultCode;
    }
}

void Dialog::show()
{
    if (running)
        Window::show();
}

void Dialog::hide()
{
    if (!running)
        Window::hide();
}

void Dialog::done(int result)
{
    resultCode = result;
    running = false;
}

void Dialog::idle()
{
}

int Dialog::exec(Backdrop backdrop)
{
    if (running)
        return 0;
    Application* app = Application::instance();
    Surface& backBuffer = app->backBufferSurface();
    std::unique_ptr<Surface> background;
    if (backdrop == Backdrop::Captured) {
        background = std::make_unique<Surface>(backBuffer.width(), backBuffer.height());
        background->blit(0, 0, backBuffer);
    }
    ExecState state;
    state.outer = execState;
    execState = &state;
    // A combo box's list takes the focus while it is open and drops it when
    // it closes; the keys go back to where they were.
    Widget* focusBefore = app->focusWidget();
    std::optional<HostWatch> focusWatch;
    if (focusBefore)
        focusWatch.emplace(*focusBefore);

    running = true;
    app->grab(this);
    app->raise(this);
    // The key focus shown beneath goes, and comes back when the dialog is done.
    app->invalidate(app->screenRect());
    update();
    relayout();
    show();
    focusChain.reset();
    while (running && !app->quitRequested()) {
        app->handleCloseRequest();
        if (state.destroyed || !running || app->quitRequested())
            break;
        app->tickTimers();
        if (state.destroyed)
            break;
        while (std::unique_ptr<Event> event = app->takeEvent()) {
            app->deliver(*event, this);
            if (state.destroyed)
                break;
        }
        if (state.destroyed)
            break;
        idle();
        if (state.destroyed)
            break;
        if (background) {
            backBuffer.blit(0, 0, *background);
            update();
            paint();
        } else {
            app->paintTopLevel();
        }
        app->presentAndWait();
    }

    if (focusWatch && focusWatch->alive())
        app->setFocusWidget(focusBefore);
    if (state.destroyed) {
        if (background)
            backBuffer.blit(0, 0, *background);
        app->invalidate(app->screenRect());
        return state.result;
    }
    execState = state.outer;
    if (running) {
        // The program is quitting: no answer was given.
        running = false;
        resultCode = noAnswer;
    }
    if (background) {
        backBuffer.blit(0, 0, *background);
        update();
    }
    // Anything still holding the capture above the dialog (a button pressed
    // when a timer closed it) goes with it.
    app->unwindModalStack(this);
    hide();
    app->invalidate(app->screenRect());
    return resultCode;
}

bool Dialog::repeatsKey(const KeyEvent& event) const
{
    return event.keyIndex >= int(HardwareKey::Up) && event.keyIndex <= int(HardwareKey::Right);
}

void Dialog::keyPressEvent(KeyEvent& event)
{
    switch (HardwareKey(event.keyIndex)) {
    case HardwareKey::Up:
    case HardwareKey::Left:
        focusChain.previous();
        break;
    case HardwareKey::Down:
    case HardwareKey::Right:
        focusChain.next();
        break;
    case HardwareKey::A:
        if (Button* button = focusChain.focused())
            button->trigger();
        break;
    case HardwareKey::B:
        if (backOut)
            backOut->click();
        break;
    default:
        break;
    }
}
