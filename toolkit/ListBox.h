#pragma once

#include "toolkit/Signal.h"
#include "toolkit/Timer.h"
#include "toolkit/Widget.h"

#include <QStringList>

#include <memory>
#include <span>

class ScrollBar;

// A vertical list of text rows with a highlighted current item. The stylus
// selects (and scrolls while held above or below the rows), the up and down
// keys move (held, the application repeats them), the mouse wheel scrolls, and a scroll bar
// appears when the items do not fit.
class ListBox : public Widget {
public:
    ListBox(int x, int y, int width, int height, Widget* parent = nullptr);
    ListBox(const QStringList& items, int x, int y, int width, int height, Widget* parent = nullptr);
    ~ListBox() override;

    Signal1 clicked;        // on release: the current item inside the rows, else -1
    Signal1 currentChanged; // the stylus or a key moved the current item
    Signal1 activated;      // action key pressed and released on the current item
    Signal0 dismissed;      // the B key

    // Inserting at -1 or past the end appends.
    virtual void insertStringList(const QStringList& list, int index = -1);
    virtual void insertStrings(std::span<const QString> strings, int index = -1);
    virtual void insertItem(const QString& text, int index = -1);
    virtual void removeItem(int index);
    virtual void clear();
    virtual void setCurrentItem(int index); // no signal
    virtual void clearSelection();
    virtual void ensureVisible(int index);  // -1: the current item
    virtual int itemHeight() const;
    virtual int itemWidth() const;

    QString itemText(int index) const; // empty for -1 or past the end
    int count() const { return int(items.size()); }
    int currentItem() const { return current; }
    int topItem() const { return topIndex; }
    int visibleItemCount() const { return visibleCount; }
    // Sizes the list to show `rows` rows (once fonts are known).
    void setVisibleRows(int rows);
    void setScrollBarAlways(bool always);
    ScrollBar* scrollBar() const { return bar.get(); }

    void show() override;
    void hide() override;
    void setOpacity(int opacity) override;

protected:
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    void stylusMoveEvent(PointerEvent& event) override;
    void stylusUpEvent(PointerEvent& event) override;
    void keyPressEvent(KeyEvent& event) override;
    void keyReleaseEvent(KeyEvent& event) override;
    bool repeatsKey(const KeyEvent& event) const override;
    void wheelEvent(PointerEvent& event) override;
    void resizeEvent() override;
    void polish() override;
    void fontChange() override;

    void layoutRows();
    // Row under y (list coordinates): -2 above the rows, -3 below them, -1
    // a row without an item.
    int itemAt(int y) const;
    const QStringList& itemList() const { return items; }

    // One step of the up or down key; false at the end. The current item
    // moves, and the rows scroll to keep it shown.
    virtual bool moveUp();
    virtual bool moveDown();
    // The first row shown, kept within the rows there are; the scroll bar follows.
    void scrollTo(int value);

    int textOffsetX { 4 };
    int textOffsetY { 0 };
    int rowsPerWheelStep { 1 };

private:
    void select(int index);
    void step();
    void scrollLineDown();
    void scrollLineUp();
    void scrollPageDown();
    void scrollPageUp();
    int lastTopIndex() const; // the highest top row that leaves no row empty

    QStringList items;
    int topIndex { 0 };
    int current { 0 };
    bool tracking { false };
    int autoScroll { 0 };  // -1 up, 1 down: the stylus is held above or below the rows
    int repeatDelay { 0 }; // frames before the next automatic step
    int visibleCount { 0 };
    bool keyHeld { false }; // up or down is held: the stylus waits
    bool actionKeyHeld { false }; // A went down here: its release activates
    int visibleRows { 0 };
    std::unique_ptr<ScrollBar> bar;
    bool scrollBarAlways { false };
    Timer stepTimer; // every frame while the list is shown
};
