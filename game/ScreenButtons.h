#pragma once

#include "game/GameScreen.h"
#include "toolkit/FocusChain.h"

#include <array>
#include <memory>
#include <vector>

class Button;
class PulseButton;
class Widget;

// The buttons of the game widget's screens, made once and shown a group at
// a time: the title menu, the instructions and credits, the play screen,
// the saved-games screen.
class ScreenButtons {
public:
    enum class Group { Title, Text, Play, SavedGames };

    // All fourteen, children of `parent`; laid out by layOut().
    explicit ScreenButtons(Widget* parent);
    ~ScreenButtons();

    Button* button(GameButton id) const { return buttons[std::size_t(id)]; }
    const std::array<Button*, gameButtonCount>& all() const { return buttons; }
    PulseButton* demoButton() const { return demo; }

    // `w` and `h`: the parent's right - left and bottom - top.
    void layOut(int w, int h);
    // Shows the group and hides the other three.
    void showOnly(Group group);
    // Hides every group: a screen of its own (the level editor) is shown.
    void hideAll();
    // While paused only the pause button, labelled "Resume", is shown, with
    // the key focus.
    void showPaused(bool paused);

    // The keys' way through the menu, top to bottom and round again.
    FocusChain& menuKeys() { return menuChain; }
    // The keys' way between Go Back and the demo button.
    FocusChain& textKeys() { return textChain; }

private:
    void add(GameButton id, Button* button, Group group);
    std::vector<Widget*>& members(Group group) { return groups[std::size_t(group)]; }

    std::array<Button*, gameButtonCount> buttons {}; // by identity; owned by `owned`
    std::vector<std::unique_ptr<Button>> owned;
    PulseButton* demo { nullptr };
    std::array<std::vector<Widget*>, 4> groups;
    FocusChain menuChain;
    FocusChain textChain;
};
