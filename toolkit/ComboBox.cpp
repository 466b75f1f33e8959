/*
 * A button that shows the chosen item and, when pressed, opens a ListBox of its own as a top-level
 * widget. The pressed signal opens the list. The list's clicked and activated signals close it and
 * keep the highlighted row, and dismissed closes it and restores the previous choice. While the
 * list is open it holds the grab and the key focus, and fullHeight keeps its uncut height.
 */
#include "toolkit/ComboBox.h"

#include "toolkit/Application.h"
#include "toolkit/ListBox.h"
#include "toolkit/Painter.h"
#include "toolkit/ScrollBar.h"

#include <algorithm>

ComboBox::ComboBox(const QStringList& items, int id, int x, int y, int width, int height, int popupWidth,
                   int popupHeight, Widget* parent, ButtonStyles style)
    : Button(id, QString(), x, y, width, height, parent, style)
    , popup(std::make_unique<ListBox>(items, x, y, width, height))
{
    popup->setFrameStyle(FrameStyle::Flat);
    popup->hide();
    popup->setLayer(1);
    // The list has no parent to take colors from, so every color role is copied to it and to its
    // scroll bar.
    for (int role = 0; role < colorRoleCount; ++role) {
        popup->setColor(ColorRole(role), color(ColorRole(role)));
        popup->scrollBar()->setColor(ColorRole(role), color(ColorRole(role)));
    }
    popup->setFont(font(), FontScope::Propagated);
    popup->setHighlightFont(highlightFont(), FontScope::Propagated);
    popup->setOpacity(opacity());
    connect(popup->clicked, this, &ComboBox::closePopup);
    connect(popup->activated, this, &ComboBox::closePopup);
    connect(popup->dismissed, this, &ComboBox::dismissPopup);
    connect(pressed, this, &ComboBox::openPopup);
    current = items.isEmpty() ? -1 : 0;
    popup->resize(popupWidth, popupHeight);
}

ComboBox::~ComboBox() = default;

void ComboBox::setCurrentItem(int index)
{
    // The list ignores an index out of range, so the choice is read back from the list rather than
    // taken from the argument.
    popup->setCurrentItem(index);
    current = popup->currentItem();
    update();
}

void ComboBox::stepChoice(int step)
{
    const int index = current + step;
    // Nothing moves when there are no items (-1) or the step passes an end: with 3 items and
    // current 2, step 1 gives 3 and is ignored.
    if (current != -1 && index >= 0 && index < popup->count())
        setCurrentItem(index);
}

void ComboBox::trigger()
{
    // This starts a press rather than a click, so pressed opens the list; while the list is open,
    // this does nothing.
    if (!popup->isVisible())
        beginPress();
}

void ComboBox::setOpacity(int value)
{
    Widget::setOpacity(value);
    update();
    popup->setOpacity(value);
}

void ComboBox::openPopup(int)
{
    if (popup->isVisible())
        return;
    Application* app = Application::instance();
    const QRect box = mapRect();
    const int below = box.top() + box.height();
    const int roomBelow = app->screenRect().height() - below;
    const int roomAbove = box.top();
    fullHeight = popup->height();
    // Example: rows 12 high, border 1, 100 pixels below and 60 above, and a list 200 high give
    // (100 - 2) / 12 = 8 rows, so the list becomes 98 high and fits below.
    if (fullHeight > roomBelow && fullHeight > roomAbove) {
        // Too tall for either side: whole rows on the roomier one, and the
        // scroll bar reaches the rest.
        const int rowHeight = std::max(popup->itemHeight(), 1);
        const int frame = 2 * popup->borderWidth();
        const int rows = std::max((std::max(roomBelow, roomAbove) - frame) / rowHeight, 1);
        popup->resize(popup->width(), rows * rowHeight + frame);
    }
    int top = below;
    // The list goes below by default, and above when it would run off the bottom of the screen,
    // whether or not it was cut.
    if (app->screenRect().height() < top + popup->height())
        top = box.top() - popup->height();
    popup->move(box.left(), top);
    popup->ensureVisible(-1);
    if (popup->acceptsFocus())
        app->setFocusWidget(popup.get());
    app->grab(popup.get());
    popup->setChildrenGetEventsWhileModal(true);
    popup->show();
    app->raise(popup.get());
}

void ComboBox::closePopup(int index)
{
    Application* app = Application::instance();
    // A dismissal, or a release outside the list, passes -1, and the choice stays as it was.
    if (index != -1)
        current = popup->currentItem();
    app->releaseGrab(popup.get());
    popup->setChildrenGetEventsWhileModal(false);
    popup->hide();
    // The height is restored after hiding, so the cut size is never shown and the next opening
    // measures from the full list.
    popup->resize(popup->width(), fullHeight);
    // The press that opened the popup ends here; its release went to the popup.
    showReleased();
    app->releaseGrab(this);
}

// The choice stays, and so does its highlight for the next opening.
void ComboBox::dismissPopup()
{
    popup->setCurrentItem(current);
    closePopup(-1);
}

void ComboBox::paintEvent(Painter& painter)
{
    const int b = borderWidth();
    painter.setPen(color(ColorRole::Foreground));
    painter.setFont(font());
    if (isDown() && style().testFlag(ButtonStyle::HighlightDown))
        painter.setPen(color(ColorRole::HighlightedText));
    if (isDown() || showsKeyFocus())
        painter.setFont(highlightFont());
    const QString text = popup->itemText(current);
    if (current != -1 && !text.isEmpty()) {
        const PainterSaver saved(painter);
        painter.setOpacity(-1);
        const TextClip clip = isTranslucent() ? TextClip::OpaqueBox : TextClip::KeyedBox;
        painter.drawTextInBox(b + 4, b, width() - 17, height() - 1 - b, text, TextAlign::Left, clip);
    }
    painter.drawDownArrow(width() - 12 - b, (height() - 5) / 2);
    if (showsKeyFocus())
        paintKeyFocus(painter);
}
