#pragma once

#include "toolkit/AnimatedDialog.h"

#include <memory>

class Button;
class PulseButton;
class TextView;

// The greeting of a first run: a short message, a "Close" button and the
// pulsing demonstration button. It slides in from the left and out to the
// right; exec() returns startDemo when the demonstration button was
// tapped, else 0. The arrows move between the two buttons, A presses one,
// B closes.
class WelcomeDialog : public AnimatedDialog {
public:
    static constexpr int startDemo = 1;

    // A top-level dialog, centred on the screen whatever x and y say. (A
    // dialog with a parent would join the top-level list when it runs and
    // be left there when it dies.)
    WelcomeDialog(int x, int y, int width, int height);
    ~WelcomeDialog() override;

    Button* closeButton() const { return close.get(); }
    PulseButton* demoButton() const { return demo.get(); }
    TextView* messageView() const { return message.get(); }

protected:
    void resizeEvent() override;

private:
    void answer(int id);

    std::unique_ptr<Button> close;
    std::unique_ptr<PulseButton> demo;
    std::unique_ptr<TextView> message;
};
