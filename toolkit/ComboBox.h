#pragma once

#include "toolkit/Button.h"

#include <QStringList>

#include <memory>

class ListBox;

// A button showing the chosen item that opens a list of choices below
// itself, or above when there is no room below. A list too tall for either
// side is cut to the roomier one while it is open, and scrolls. By keys: A
// opens the list, up and down move in it, A takes the choice and B closes it
// unchanged; stepChoice() moves the choice without opening it.
class ComboBox : public Button {
public:
    ComboBox(const QStringList& items, int id, int x, int y, int width, int height, int popupWidth,
             int popupHeight, Widget* parent = nullptr, ButtonStyles style = ButtonStyle::Plain);
    ~ComboBox() override;

    void setCurrentItem(int index);
    int currentItem() const { return current; } // -1 when there are no items
    // The next (1) or previous (-1) item becomes the choice; none past the ends.
    void stepChoice(int step);
    void setOpacity(int opacity) override;
    // Opens the list as a press does.
    void trigger() override;

    ListBox* popupList() const { return popup.get(); }

protected:
    void paintEvent(Painter& painter) override;

private:
    void openPopup(int id);
    void closePopup(int index);
    void dismissPopup();

    std::unique_ptr<ListBox> popup; // a top-level list of its own
    int current { -1 };
    int fullHeight { 0 }; // the popup's own height, while it is open cut to fit
};
