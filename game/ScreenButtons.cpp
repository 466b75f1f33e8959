/*
 * Builds the fourteen buttons of the game screens, sorts them into four groups by screen, and
 * later places and shows them. The constructor passes every button to add(), which keeps it alive
 * in `owned`, indexes it in `buttons` by its GameButton value and appends it to its group's list.
 * showOnly() and hideAll() walk those group lists. Every button starts at (10, 230), so layOut()
 * must run before the buttons are seen in their places.
 */
#include "game/ScreenButtons.h"

#include "toolkit/Button.h"
#include "toolkit/PulseButton.h"

ScreenButtons::ScreenButtons(Widget* parent)
{
    // A size of -1 lets the button fit its label; 1 makes a 1 x 1 button that layOut() later
    // sizes.
    const auto textButton = [parent](GameButton id, const char* label, int size) {
        return new Button(int(id), QString::fromLatin1(label), 10, 230, size, size, parent, ButtonStyle::Plain);
    };
    // The menu's buttons size themselves to their labels and show no frame.
    add(GameButton::Play, textButton(GameButton::Play, "Play the Game", -1), Group::Title);
    add(GameButton::Options, textButton(GameButton::Options, "Options", -1), Group::Title);
    add(GameButton::Instructions, textButton(GameButton::Instructions, "Instructions", -1), Group::Title);
    add(GameButton::Credits, textButton(GameButton::Credits, "Credits", -1), Group::Title);
    add(GameButton::LoadSavedGames, textButton(GameButton::LoadSavedGames, "Load Saved Games", -1), Group::Title);
    add(GameButton::Quit, textButton(GameButton::Quit, "Quit", -1), Group::Title);
    Widget::setBorderWidthAll(members(Group::Title), 0);

    add(GameButton::TextBack, textButton(GameButton::TextBack, "Go Back", 1), Group::Text);
    // Made here rather than by textButton so `demo` keeps its PulseButton type; add() still takes
    // it into `owned`.
    demo = new PulseButton(int(GameButton::Demo), nullptr, Ownership::Borrowed, 10, 230, 1, 1, parent,
                           ButtonStyle::Bevel | ButtonStyle::ShiftDown);
    add(GameButton::Demo, demo, Group::Text);
    Widget::setBorderWidthAll(members(Group::Text), 1);

    add(GameButton::Abort, textButton(GameButton::Abort, "Abort", 1), Group::Play);
    add(GameButton::Pause, textButton(GameButton::Pause, "Pause", 1), Group::Play);
    add(GameButton::Restart, textButton(GameButton::Restart, "Restart", 1), Group::Play);
    Widget::setBorderWidthAll(members(Group::Play), 1);

    add(GameButton::SavedBack, textButton(GameButton::SavedBack, "Go Back", 1), Group::SavedGames);
    add(GameButton::Delete, textButton(GameButton::Delete, "Delete", 1), Group::SavedGames);
    add(GameButton::Load, textButton(GameButton::Load, "Load", 1), Group::SavedGames);
    Widget::setBorderWidthAll(members(Group::SavedGames), 1);

    // The key order is not the add() order: Load Saved Games comes second, just under Play, where
    // layOut() puts it. Wrap takes the keys from Quit back to Play.
    menuChain.setButtons({ button(GameButton::Play), button(GameButton::LoadSavedGames), button(GameButton::Options),
                          button(GameButton::Instructions), button(GameButton::Credits), button(GameButton::Quit) },
                         FocusChain::Ends::Wrap);
    textChain.setButtons({ button(GameButton::TextBack), demo });
}

// Destroying `owned` deletes every button, including the one `demo` points to.
ScreenButtons::~ScreenButtons() = default;

// `owned` holds the button for this object's lifetime; `buttons` and the group list only point at
// it.
void ScreenButtons::add(GameButton id, Button* button, Group group)
{
    owned.emplace_back(button);
    buttons[std::size_t(id)] = button;
    members(group).push_back(button);
}

// Each entry sits 23 below the one before, shifted right of Play: with Play at (76, 132) the rest
// land at (96, 155), (112, 178), (122, 201), (127, 224) and (124, 247).
void ScreenButtons::layOut(int w, int h)
{
    // The menu steps down and to the right from "Play the Game".
    Button* play = button(GameButton::Play);
    play->move(76, 132);
    const QRect p = play->geometry();
    Button* loadSaved = button(GameButton::LoadSavedGames);
    loadSaved->move(p.left() + 20, p.top() + 23);
    Button* options = button(GameButton::Options);
    options->move(p.left() + 36, loadSaved->y() + 23);
    Button* instructions = button(GameButton::Instructions);
    instructions->move(p.left() + 46, options->y() + 23);
    Button* credits = button(GameButton::Credits);
    credits->move(p.left() + 51, instructions->y() + 23);
    button(GameButton::Quit)->move(p.left() + 48, credits->y() + 23);

    // For w = 239 and h = 319 the row is at y 292, the middle buttons at x (239 - 69) / 2 = 85 and
    // the right ones at 166, ending at 236, as the demo button does from 136.
    const int bottomRow = h - 27;
    button(GameButton::TextBack)->setGeometry(4, bottomRow, 100, 20);
    button(GameButton::Demo)->setGeometry(w - 103, bottomRow, 100, 20);
    for (const auto& [left, middle, right] : { std::array { GameButton::Abort, GameButton::Pause, GameButton::Restart },
                                                std::array { GameButton::SavedBack, GameButton::Delete, GameButton::Load } }) {
        button(left)->setGeometry(4, bottomRow, 70, 20);
        button(middle)->setGeometry((w - 69) / 2, bottomRow, 70, 20);
        button(right)->setGeometry(w - 73, bottomRow, 70, 20);
    }
}

// Compares list addresses to skip the chosen group, so its buttons are not hidden before they are
// shown.
void ScreenButtons::showOnly(Group group)
{
    for (std::vector<Widget*>& each : groups) {
        if (&each != &members(group))
            Widget::hideAll(each);
    }
    Widget::showAll(members(group));
}

void ScreenButtons::hideAll()
{
    for (std::vector<Widget*>& each : groups)
        Widget::hideAll(each);
}

// Touches only the Play group's three buttons; showAll() here would show Restart and Abort
// whatever screen is up.
void ScreenButtons::showPaused(bool paused)
{
    Button* pause = button(GameButton::Pause);
    pause->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // The one button the keys can press there: A, B and start all resume.
    pause->setKeyFocus(paused);
    const std::vector<Widget*> leaving { button(GameButton::Restart), button(GameButton::Abort) };
    if (paused)
        Widget::hideAll(leaving);
    else
        Widget::showAll(leaving);
}
