#pragma once

#include "toolkit/Dialog.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class Button;

// Whether a message box's buttons keep the widths their labels give them or
// all take the widest one's.
enum class ButtonWidths { Fitted, Equal };

// A dialog showing lines of text over a row of up to three buttons, one per
// label; the result is the index of the button tapped. An empty label gives
// no button. By keys: the arrows move between the buttons, A presses the
// focused one, and B gives the answer that backs out: the first of
// "Cancel", "No", "Close" and "Quit" the box has, or its only button.
class MessageBox : public Dialog {
public:
    MessageBox(const QString& title, const QString& text, int x, int y, int width, int height, TitleBar titleBar,
               const QStringList& labels, ButtonWidths widths = ButtonWidths::Fitted, Widget* parent = nullptr);
    ~MessageBox() override;

    // Asks a question and waits for the answer: a box with a title bar and
    // no parent, centred on the screen along an axis given as -1, run
    // without a captured background and destroyed afterwards. Returns the
    // index of the button tapped (noAnswer when the program quits first).
    static int ask(const QString& title, const QString& text, int x, int y, int width, int height,
                   const QStringList& labels, ButtonWidths widths, int opacity, int titleOpacity);

    int lineCount() const { return int(lines.size()); }
    Button* line(int index) const { return lines[std::size_t(index)].get(); }
    Button* button(int index) const { return buttons[std::size_t(index)].get(); } // null where absent

protected:
    void resizeEvent() override;

private:
    static Button* backOutAmong(const std::vector<Button*>& present);

    std::vector<std::unique_ptr<Button>> lines; // one label per line of the text
    std::array<std::unique_ptr<Button>, 3> buttons;
    int spacing { 6 };
    int margin { 2 };
    ButtonWidths buttonWidths;
};
