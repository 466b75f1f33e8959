/*
 * Tracks which button in a list of buttons it does not own has the key focus. Only setIndex
 * changes index, and it turns the old button's focus look off before turning the new one's on.
 * focused() repairs the index when its button has since been hidden or disabled.
 */
#include "toolkit/FocusChain.h"

#include "toolkit/Button.h"

#include <algorithm>

FocusChain::FocusChain(std::vector<Button*> members, Ends atEnds)
{
    setButtons(std::move(members), atEnds);
}

void FocusChain::setButtons(std::vector<Button*> members, Ends atEnds)
{
    // The index is cleared before the vector is replaced, while the old index still points into
    // the old buttons.
    setIndex(-1);
    buttons = std::move(members);
    ends = atEnds;
    reset();
}

void FocusChain::reset()
{
    setIndex(-1);
    focused();
}

void FocusChain::focus(Button* button)
{
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    if (found != buttons.end())
        setIndex(int(found - buttons.begin()));
}

Button* FocusChain::focused()
{
    if (!usable(index)) {
        const int count = int(buttons.size());
        int first = 0;
        while (first < count && !usable(first))
            ++first;
        setIndex(first < count ? first : -1);
    }
    return index >= 0 ? buttons[std::size_t(index)] : nullptr;
}

bool FocusChain::move(int step)
{
    if (!focused())
        return false;
    const int count = int(buttons.size());
    // passed ends the search after count - 1 other buttons. With Wrap, 4 buttons, index 0 and step
    // -1, k = -1 becomes 3.
    for (int k = index + step, passed = 1; passed < count; k += step, ++passed) {
        if (ends == Ends::Wrap)
            k = (k + count) % count;
        else if (k < 0 || k >= count)
            return false;
        if (usable(k)) {
            setIndex(k);
            return true;
        }
    }
    return false;
}

void FocusChain::setIndex(int newIndex)
{
    if (newIndex == index)
        return;
    if (index >= 0 && index < int(buttons.size()))
        buttons[std::size_t(index)]->setKeyFocus(false);
    index = newIndex;
    if (index >= 0)
        buttons[std::size_t(index)]->setKeyFocus(true);
}

bool FocusChain::usable(int k) const
{
    if (k < 0 || k >= int(buttons.size()))
        return false;
    const Button* button = buttons[std::size_t(k)];
    return button->isVisible() && button->isEnabled();
}
