#pragma once

#include "toolkit/FocusChain.h"
#include "toolkit/Window.h"

// What a running dialog is drawn over: the screen behind it repainted each
// frame (Live), or a picture of it taken when the dialog opened (Captured),
// so only the dialog itself is repainted.
enum class Backdrop { Live, Captured };

// A window run modally: exec() runs a frame loop of its own (timers, input,
// painting, presenting) until done() gives a result, and returns it.
// Dialogs nest: one executed from a slot of another runs its loop on top.
//
// Keys: the arrows move the key focus along the dialog's buttons (its
// focus chain, which starts on the first button each time the dialog
// runs), A triggers the focused button and B clicks the button that backs
// out, when the dialog has one. The focus widget the dialog found is given
// back when it ends.
class Dialog : public Window {
public:
    // exec()'s result when the program was asked to quit before an answer.
    static constexpr int noAnswer = -1;

    Dialog(const QString& title, int x, int y, int width, int height, TitleBar titleBar, Widget* parent = nullptr);
    Dialog(int x, int y, int width, int height, Widget* parent = nullptr);
    ~Dialog() override;

    // Runs the modal loop over the backdrop. Returns 0 at once for a dialog
    // that is already running. The loop also ends when the program is asked
    // to quit (noAnswer) or when a slot destroys the dialog (the result it
    // had).
    virtual int exec(Backdrop backdrop = Backdrop::Live);
    virtual void done(int result);

    // Shown only while running, hidden only while not.
    void show() override;
    void hide() override;

    bool isRunning() const { return running; }
    int result() const { return resultCode; }

protected:
    // Once per frame of the modal loop.
    virtual void idle();
    void storeResult(int result) { resultCode = result; }
    void keyPressEvent(KeyEvent& event) override;
    // The arrows, held, go on moving the focus.
    bool repeatsKey(const KeyEvent& event) const override;

    FocusChain& keyFocus() { return focusChain; }
    // The button B clicks; none by default.
    void setBackOutButton(Button* button) { backOut = button; }

private:
    struct ExecState;

    bool running { false };
    int resultCode { 0 };
    ExecState* execState { nullptr }; // the innermost exec() running this dialog
    FocusChain focusChain;
    Button* backOut { nullptr };
};
