/*
 * A push button that shows a text caption or an image, looks pressed while held, and outlines
 * itself when it shows the key focus. A stylus press inside the button changes its look, grabs
 * input through the application's modal stack and emits pressed. The matching release restores the
 * look and, when it lands inside, plays the click effect and emits released and then clicked,
 * checking after each emission that the button still exists before releasing the grab. While
 * autoSize holds, adjustSize fits the size to the image or text and border, and it runs again on
 * polish and font changes.
 */
#include "toolkit/Button.h"

#include "platform/Surface.h"
#include "toolkit/Application.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/Painter.h"
#include "toolkit/Text.h"

Button::Button(int id, const QString& text, int x, int y, int width, int height, Widget* parent, ButtonStyles style)
    : Widget(x, y, width, height, parent)
    , autoSize(width == -1 || height == -1)
    , caption(text)
    , buttonStyle(style)
    , buttonId(id)
{
    update();
    if (buttonStyle.testFlag(ButtonStyle::Bevel))
        setBorderWidth(1);
    // Before the display is ready the text button keeps the size it was given; polish and
    // fontChange call adjustSize later.
    if (Application::instance()->displayReady())
        adjustSize();
}

Button::Button(int id, const Surface* image, Ownership ownership, int x, int y, int width, int height, Widget* parent,
               ButtonStyles style)
    : Widget(x, y, width, height, parent)
    , autoSize(width == -1 || height == -1)
    , buttonStyle(style)
    , picture(image)
    , ownsImage(ownership == Ownership::Owned)
    , buttonId(id)
{
    update();
    if (buttonStyle.testFlag(ButtonStyle::Bevel))
        setBorderWidth(1);
}

Button::~Button()
{
    dropImage();
}

void Button::dropImage()
{
    // Only an owned image is deleted; a borrowed one is just forgotten.
    if (ownsImage)
        delete picture;
    picture = nullptr;
    ownsImage = false;
}

void Button::setText(const QString& text)
{
    caption = text;
    dropImage();
    update();
}

void Button::setImage(const Surface* image, Ownership ownership)
{
    // Setting the same image again keeps it alive and only changes its ownership.
    if (image != picture)
        dropImage();
    picture = image;
    ownsImage = ownership == Ownership::Owned;
    update();
}

void Button::adjustSize()
{
    if (!autoSize)
        return;
    const int b = borderWidth();
    // Example: text 40 pixels wide without a border gives width 40 + 0 + 8 = 48 and height
    // fontHeight() + 5; with a border of 1 it gives 50 and fontHeight() + 4.
    const int contentWidth = picture ? picture->width() : textWidth(caption, font());
    // Without a border the key focus frame is the button's edge: a blank row
    // or two between it and the letters' tops and descenders (the text sits
    // a pixel below the middle).
    const int focusRoom = b == 0 && !picture ? 5 : 0;
    const int height = picture ? picture->height() + 2 * b : fontHeight() + 4 * b + focusRoom;
    resize(contentWidth + 2 * b + 8, height);
}

void Button::setGeometry(int x, int y, int width, int height)
{
    // Any explicit dimension ends auto sizing; only width and height both -1 keep it.
    if (width != -1 || height != -1)
        autoSize = false;
    Widget::setGeometry(x, y, width, height);
}

void Button::resize(int width, int height)
{
    if (width != -1 || height != -1)
        autoSize = false;
    Widget::resize(width, height);
}

void Button::polish()
{
    adjustSize();
}

void Button::fontChange()
{
    adjustSize();
}

void Button::paintEvent(Painter& painter)
{
    painter.setPen(color(ColorRole::Foreground));
    painter.setFont(font());
    QRect rect = contentRect();
    // The pressed look takes precedence over the focus colours, though the focus outline is still
    // drawn afterwards.
    if (down) {
        if (buttonStyle.testFlag(ButtonStyle::ShiftDown))
            rect.translate(1, 1);
        if (buttonStyle.testFlag(ButtonStyle::HighlightDown))
            painter.setPen(color(ColorRole::Highlight));
        painter.setFont(highlightFont());
    } else if (showsKeyFocus()) {
        painter.setPen(color(ColorRole::HighlightedText));
        painter.setFont(highlightFont());
    }
    drawContents(rect, painter);
    if (showsKeyFocus())
        paintKeyFocus(painter);
}

bool Button::showsKeyFocus() const
{
    const Application* app = Application::instance();
    // All three are needed: this button has the focus, keys were the last input, and its window
    // takes the keys now.
    return keyFocus && app->keysInUse() && app->holdsKeys(*this);
}

void Button::paintKeyFocus(Painter& painter) const
{
    painter.setPen(color(ColorRole::HighlightedText));
    painter.drawOutline(contentRect(), 1);
}

void Button::setKeyFocus(bool on)
{
    if (keyFocus == on)
        return;
    keyFocus = on;
    update(Repaint::Forced);
}

void Button::trigger()
{
    click();
}

bool Button::click()
{
    effects::play(QStringLiteral("button"));
    // A slot may close the dialog this button belongs to and destroy it.
    const HostWatch watch(*this);
    // A slot may have destroyed the button; in that case nothing of it is touched again and false
    // is returned.
    released.emit(buttonId);
    if (!watch.alive())
        return false;
    clicked.emit(buttonId);
    // The result tells the caller whether the button still exists.
    return watch.alive();
}

void Button::drawContents(const QRect& rect, Painter& painter)
{
    if (picture) {
        // Example: a rect from 0 to 47 with a 20-pixel picture gives x = (47 - 20 + 1) / 2 = 14,
        // leaving 14 pixels on each side.
        const int x = rect.left() + (rect.right() - rect.left() - picture->width() + 1) / 2;
        const int y = rect.top() + (rect.bottom() - rect.top() - picture->height() + 1) / 2;
        painter.drawPixmap(x, y, *picture, 0, 0, -1, -1, BlitFlag::ColorKey);
        return;
    }
    const PainterSaver saved(painter);
    painter.setOpacity(-1);
    // The text box clip follows the button's translucency.
    const TextClip clip = isTranslucent() ? TextClip::OpaqueBox : TextClip::KeyedBox;
    painter.drawTextInBox(rect.left(), rect.top(), rect.right(), rect.bottom(), caption, TextAlign::Centre, clip);
}

void Button::setDownLook(bool pressedLook)
{
    // Only a bevelled button whose frame is not flat switches between Raised and Sunken.
    const bool bevelled = buttonStyle.testFlag(ButtonStyle::Bevel) && frameStyle() != FrameStyle::Flat
        && frameStyle() != FrameStyle::FlatInset;
    if (bevelled) {
        setFrameStyle(pressedLook ? FrameStyle::Sunken : FrameStyle::Raised);
        setDirty();
    }
    const bool litFrame = buttonStyle.testFlag(ButtonStyle::HighlightDown) && frameStyle() == FrameStyle::Flat;
    // Dark is saved only on the change from up to down and restored only on the change back, so
    // repeated calls in one state never save the highlight colour as Dark.
    if (litFrame && pressedLook && !down) {
        savedDark = color(ColorRole::Dark);
        setColor(ColorRole::Dark, color(ColorRole::Highlight));
    } else if (litFrame && !pressedLook && down) {
        setColor(ColorRole::Dark, savedDark);
    }
    down = pressedLook;
    update();
}

void Button::showReleased()
{
    setDownLook(false);
    tracking = false;
}

void Button::stylusDownEvent(PointerEvent& event)
{
    // Presses outside the button's rectangle are ignored.
    if (mapRect().contains(event.x, event.y))
        beginPress();
}

void Button::beginPress()
{
    setDownLook(true);
    Application::instance()->grab(this);
    tracking = true;
    pressed.emit(buttonId);
}

void Button::stylusUpEvent(PointerEvent& event)
{
    // A release that was not preceded by a press on this button is ignored.
    if (!tracking)
        return;
    setDownLook(false);
    tracking = false;
    // A release outside skips the click but still frees the grab; a click that destroyed the
    // button returns before the application is handed this pointer.
    if (mapRect().contains(event.x, event.y) && !click())
        return;
    // releaseGrab pops only if this button is still the top of the modal stack.
    Application::instance()->releaseGrab(this);
}
