/*
 * A scrolled list of strings with one current row. items holds the text, topIndex the first row
 * shown, and visibleCount how many whole rows fit. layoutRows recomputes visibleCount and shows
 * the scroll bar only when it is needed, and the bar's signals move topIndex. A stylus drag
 * selects rows and, past the top or bottom, sets autoScroll, which step() applies on the 50 ms
 * timer; the arrow keys move the selection. A stylus release emits clicked, an A release emits
 * activated, and B emits dismissed.
 */
#include "toolkit/ListBox.h"

#include "toolkit/Application.h"
#include "toolkit/Painter.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/Text.h"

#include <algorithm>
#include <utility>

ListBox::ListBox(int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
{
    connect(stepTimer.timeout, this, &ListBox::step);
    bar = std::make_unique<ScrollBar>(0, 0, 0, 0, 0, 0, 0, 0, 0, this);
    connect(bar->lineDown, this, &ListBox::scrollLineDown);
    connect(bar->lineUp, this, &ListBox::scrollLineUp);
    connect(bar->pageDown, this, &ListBox::scrollPageDown);
    connect(bar->pageUp, this, &ListBox::scrollPageUp);
    connect(bar->valueChanged, this, &ListBox::scrollTo);
    bar->resize(11, 10);
    setAcceptsFocus(true);
    setBorderWidth(1);
    setFrameStyle(FrameStyle::Raised);
    setBackgroundMode(BackgroundMode::None);
    stepTimer.start(50);
    // Every new list takes the application's focus widget as it is made, including a combo box's
    // hidden list.
    Application::instance()->setFocusWidget(this);
}

ListBox::ListBox(const QStringList& list, int x, int y, int width, int height, Widget* parent)
    : ListBox(x, y, width, height, parent)
{
    insertStringList(list, -1);
}

ListBox::~ListBox() = default;

void ListBox::insertStringList(const QStringList& list, int index)
{
    insertStrings(std::span<const QString>(list.constData(), std::size_t(list.size())), index);
}

void ListBox::insertStrings(std::span<const QString> strings, int index)
{
    // An index out of range, such as -1, appends the strings; current is not shifted by the
    // inserted rows.
    if (index < 0 || index > count())
        index = count();
    for (const QString& text : strings)
        items.insert(index++, text);
    layoutRows();
    update();
}

void ListBox::insertItem(const QString& text, int index)
{
    insertStrings(std::span<const QString>(&text, 1), index);
}

void ListBox::removeItem(int index)
{
    if (index < 0 || index >= count())
        return;
    items.removeAt(index);
    // A change is needed only when the last row was current. With 3 items and current 2, removing
    // row 2 makes current 1; a list that is now empty gets 0.
    if (current == count())
        current = count() < 2 ? 0 : count() - 1;
    layoutRows();
    update();
}

void ListBox::clear()
{
    items.clear();
    current = 0;
    topIndex = 0;
    layoutRows();
    update();
}

void ListBox::setCurrentItem(int index)
{
    if (index < 0 || index >= count())
        return;
    current = index;
    update();
}

void ListBox::clearSelection()
{
    current = -1;
    update();
}

void ListBox::ensureVisible(int index)
{
    if (index == -1)
        index = current;
    if (index < 0)
        return; // nothing selected: nothing to show
    // A row below the view becomes the top row, unless that would leave empty rows at the bottom.
    // With 20 items and 5 visible, row 9 becomes the top, and row 18 gives a top of 15.
    if (index < topIndex)
        topIndex = index;
    else if (index > topIndex + visibleCount - 1)
        topIndex = std::min(index, lastTopIndex());
    else
        return;
    bar->setValue(topIndex);
    update();
}

int ListBox::lastTopIndex() const
{
    return std::max(count() - visibleCount, 0);
}

int ListBox::itemHeight() const
{
    return fontHeight() + 2 * textOffsetY;
}

int ListBox::itemWidth() const
{
    const int width = this->width() - 2 * borderWidth();
    return scrollBarAlways ? width - bar->width() : width;
}

QString ListBox::itemText(int index) const
{
    return index >= 0 && index < count() ? items[index] : QString();
}

void ListBox::setVisibleRows(int rows)
{
    visibleRows = rows;
    if (rows > 0 && Application::instance()->displayReady())
        resize(width(), rows * itemHeight() + 2 * borderWidth());
}

void ListBox::setScrollBarAlways(bool always)
{
    scrollBarAlways = always;
    layoutRows();
}

void ListBox::show()
{
    stepTimer.start(50);
    Widget::show();
    layoutRows();
}

void ListBox::hide()
{
    stepTimer.stop();
    Widget::hide();
}

void ListBox::setOpacity(int opacity)
{
    Widget::setOpacity(opacity);
    if (isVisible())
        update();
    bar->setOpacity(opacity);
    if (bar->isVisible())
        bar->update();
}

void ListBox::resizeEvent()
{
    layoutRows();
    update();
}

void ListBox::polish()
{
    if (visibleRows > 0)
        setVisibleRows(visibleRows);
}

void ListBox::fontChange()
{
    if (visibleRows > 0)
        setVisibleRows(visibleRows);
    else
        resizeEvent();
}

void ListBox::layoutRows()
{
    const int b = borderWidth();
    const int rowHeight = itemHeight();
    visibleCount = rowHeight > 0 ? std::max((height() - 2 * b) / rowHeight, 0) : 0;
    // The bar shows when it is forced, or when at least one row fits but not all of them. A height
    // of 50, border 1 and rows 12 high give 4 rows, so 10 items show the bar.
    if (!scrollBarAlways && !(visibleCount > 0 && visibleCount < count())) {
        bar->hide();
        return;
    }
    bar->move(width() - b - bar->width(), b);
    bar->resize(bar->width(), height() - 2 * b);
    bar->setModel(0, count(), 1, visibleCount, 0);
    bar->show();
}

int ListBox::itemAt(int y) const
{
    const int b = borderWidth();
    const int rowHeight = itemHeight();
    // The result is -2 in the top border, -3 at or past the bottom of the last whole row, and -1
    // past the last item; a drag turns -2 and -3 into auto-scrolling. Otherwise, with border 1,
    // rows 12 high and topIndex 3, y 14 gives 15 / 12 + 3 = 4.
    if (y < b)
        return -2;
    if (y >= visibleCount * rowHeight - b)
        return -3;
    const int index = (y + b) / rowHeight + topIndex;
    return index < count() ? index : -1;
}

void ListBox::select(int index)
{
    current = index;
    currentChanged.emit(index);
    ensureVisible(-1);
    update();
}

void ListBox::stylusDownEvent(PointerEvent& event)
{
    if (keyHeld)
        return;
    // Tracking starts even off the rows, so a drag that begins on the border still selects and
    // scrolls; only a press on a row takes the grab.
    tracking = true;
    const int index = itemAt(event.localY);
    if (index < 0)
        return;
    if (index != current)
        select(index);
    Application::instance()->grab(this);
}

void ListBox::stylusMoveEvent(PointerEvent& event)
{
    if (!tracking || keyHeld)
        return;
    const int index = itemAt(event.localY);
    // autoScroll is cleared on every move and set again only while the stylus stays above (-1) or
    // below (1) the rows.
    autoScroll = 0;
    if (index >= 0 && index != current)
        select(index);
    else if (index == -2)
        autoScroll = -1;
    else if (index == -3)
        autoScroll = 1;
}

void ListBox::stylusUpEvent(PointerEvent& event)
{
    if (!tracking)
        return;
    const HostWatch watch(*this);
    // A release outside the content reports -1, which a combo box takes as no choice.
    clicked.emit(contentRect().contains(event.localX, event.localY) ? current : -1);
    if (!watch.alive())
        return; // a slot closed and destroyed the list
    Application::instance()->releaseGrab(this);
    tracking = false;
    autoScroll = 0;
}

void ListBox::keyPressEvent(KeyEvent& event)
{
    if (event.is(HardwareKey::A))
        actionKeyHeld = true;
    if (event.is(HardwareKey::B)) {
        dismissed.emit();
        return;
    }
    // The arrow keys do nothing while a drag is auto-scrolling.
    if (autoScroll)
        return;
    // A held key comes again from the application (repeatsKey).
    if (event.is(HardwareKey::Up) || event.is(HardwareKey::Down)) {
        keyHeld = true;
        if (event.is(HardwareKey::Up))
            moveUp();
        else
            moveDown();
    }
}

bool ListBox::repeatsKey(const KeyEvent& event) const
{
    return event.is(HardwareKey::Up) || event.is(HardwareKey::Down);
}

void ListBox::keyReleaseEvent(KeyEvent& event)
{
    // The release of an A that opened this list (a combo box's) is not a choice.
    if (event.is(HardwareKey::A) && std::exchange(actionKeyHeld, false) && current != -1) {
        const HostWatch watch(*this);
        activated.emit(current);
        if (!watch.alive())
            return;
    }
    // The release of any key clears keyHeld, which lets the stylus select again.
    keyHeld = false;
}

bool ListBox::moveUp()
{
    if (current <= 0)
        return false;
    --current;
    // topIndex follows the selection by one row; ensureVisible then covers a current row that was
    // far out of view.
    if (current < topIndex) {
        --topIndex;
        bar->setValue(topIndex);
    }
    currentChanged.emit(current);
    ensureVisible(-1);
    update();
    return true;
}

bool ListBox::moveDown()
{
    if (current >= count() - 1)
        return false;
    ++current;
    if (current > topIndex + visibleCount - 1) {
        ++topIndex;
        bar->setValue(topIndex);
    }
    update();
    ensureVisible(-1);
    currentChanged.emit(current);
    return true;
}

void ListBox::step()
{
    const int frameRate = Application::instance()->frameRate();
    // repeatDelay counts timer ticks between scroll steps; at a frame rate of 60 it is set to 6.
    if (repeatDelay > 0) {
        --repeatDelay;
        return;
    }
    if (autoScroll == 0)
        return;
    const int target = topIndex + autoScroll;
    // A step that would pass the end holds the view. With 10 items, 4 visible and top 6, scrolling
    // down gives target 7; since 10 < 11, the top stays at 6.
    if (count() < visibleCount + target) {
        topIndex = std::max(target - 1, 0);
        return;
    }
    if (target >= 0 && target < count()) {
        topIndex = target;
        // Going up, the top row becomes current; going down, the last visible one does. From top 5
        // of 10 items with 4 visible, scrolling down gives top 6 and current 9.
        current = autoScroll < 0 ? target : std::min(target + visibleCount - 1, count() - 1);
        bar->setValue(topIndex);
        update();
    } else {
        // A target above the first row ends the auto-scroll at the top.
        autoScroll = 0;
        topIndex = 0;
    }
    repeatDelay = frameRate / 10;
}

void ListBox::scrollLineDown()
{
    if (topIndex < count() - visibleCount)
        ++topIndex;
    update();
}

void ListBox::scrollLineUp()
{
    if (topIndex > 0)
        --topIndex;
    update();
}

void ListBox::scrollPageDown()
{
    topIndex = std::min(topIndex + visibleCount, lastTopIndex());
    update();
}

void ListBox::scrollPageUp()
{
    topIndex = std::max(topIndex - visibleCount, 0);
    update();
}

void ListBox::scrollTo(int value)
{
    topIndex = std::clamp(value, 0, lastTopIndex());
    bar->setValue(topIndex);
    update(Repaint::Forced);
}

void ListBox::wheelEvent(PointerEvent& event)
{
    // Positive steps turn the wheel up and move the view toward the first row.
    scrollTo(topIndex - event.wheelSteps * rowsPerWheelStep);
}

void ListBox::paintEvent(Painter& painter)
{
    const int b = borderWidth();
    const int rowWidth = itemWidth();
    const int rowHeight = itemHeight();
    int y = b;
    for (int row = topIndex; row < count() && row < topIndex + visibleCount; ++row) {
        const bool highlighted = row == current;
        painter.setBrush(color(highlighted ? ColorRole::Highlight : ColorRole::Background));
        painter.setPen(color(highlighted ? ColorRole::HighlightedText : ColorRole::Foreground));
        painter.setFont(highlighted ? highlightFont() : font());
        painter.fillRect(b, y, rowWidth, rowHeight);
        const PainterSaver saved(painter);
        painter.setOpacity(-1);
        painter.drawText(b + textOffsetX, y + textOffsetY, items[row], TextClip::KeyedBox);
        y += rowHeight;
    }
    // The background mode is None, so the space below the last row is cleared here.
    painter.setBrush(color(ColorRole::Background));
    painter.fillRect(b, y, rowWidth, height() - b - y);
}
