#include "toolkit/Dialog.h"

#include "platform/Surface.h"
#include "toolkit/Application.h"

#include <memory>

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

    running = true;
    app->grab(this);
    app->raise(this);
    update();
    relayout();
    show();
    while (running && !app->quitRequested()) {
        app->handleCloseRequest();
        if (state.destroyed || !running || app->quitRequested())
            break;
        app->tickTimers();
        if (state.destroyed)
            break;
        while (std::unique_ptr<Event> event = app->takeEvent()) {
            deliverModal(*event);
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
    return resultCode;
}

void Dialog::deliverModal(Event& event)
{
    Application* app = Application::instance();
    Widget* target = app->modalTop();
    if (event.kind == EventKind::Pointer) {
        (target ? target : this)->dispatchStylus(static_cast<PointerEvent&>(event));
        return;
    }
    if (!target) {
        Widget* focus = app->focusWidget();
        target = focus && focus->acceptsFocus() ? focus : this;
    }
    target->dispatchKey(static_cast<KeyEvent&>(event));
}
