#pragma once

#include "platform/Surface.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <memory>

class Button;
class ComboBox;
class ListBox;
class PulseButton;
class TextView;

// One screen of the toolkit's widgets: a list, a combo box, a pulsing
// image button, a text view with an animated icon, buttons that ask a
// question or quit, and a line that tells what was last done. A message
// box greets the user a tenth of a second after the start.
class DemoScreen : public Widget {
public:
    DemoScreen();
    ~DemoScreen() override;

private:
    void greet();
    void ask(int id);
    void quit(int id);
    void listClicked(int index);
    void comboClicked(int id);
    void report(const QString& text);

    Surface pulsePicture;
    std::unique_ptr<Button> title;
    std::unique_ptr<ListBox> list;
    std::unique_ptr<ComboBox> combo;
    std::unique_ptr<PulseButton> pulse;
    std::unique_ptr<Button> askButton;
    std::unique_ptr<Button> quitButton;
    std::unique_ptr<TextView> text;
    std::unique_ptr<Button> status;
    Timer greeting;
};
