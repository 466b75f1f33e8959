#pragma once

#include <vector>

class Button;

// The buttons the keys move between, in order, and the one among them that
// has the key focus (it shows it while the keys are in use). Hidden and
// disabled buttons are passed over. It neither owns the buttons nor outlives
// them: whoever made them keeps it.
class FocusChain {
public:
    // At the ends: stay there, or go round to the other end.
    enum class Ends { Stop, Wrap };

    FocusChain() = default;
    explicit FocusChain(std::vector<Button*> buttons, Ends ends = Ends::Stop);
    FocusChain(const FocusChain&) = delete;
    FocusChain& operator=(const FocusChain&) = delete;

    void setButtons(std::vector<Button*> buttons, Ends ends = Ends::Stop);
    // The focus on the first button that can take it.
    void reset();
    // The focus on this button; nothing when it is not in the chain.
    void focus(Button* button);
    // The focus one button on, or back; false when it could not move.
    bool next() { return move(1); }
    bool previous() { return move(-1); }
    // The button with the focus; when that one is hidden or disabled, the
    // first one that is not takes the focus. Null when none can.
    Button* focused();

private:
    bool move(int step);
    void setIndex(int index);
    bool usable(int index) const;

    std::vector<Button*> buttons;
    Ends ends { Ends::Stop };
    int index { -1 };
};
