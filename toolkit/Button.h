#pragma once

#include "toolkit/Signal.h"
#include "toolkit/Widget.h"

#include <QFlags>
#include <QString>

class Surface;

enum class ButtonStyle : unsigned {
    Plain = 0,
    Bevel = 1,         // border 1; the frame sinks while down (unless flat)
    HighlightDown = 2, // text, and a Flat frame, in Highlight while down
    ShiftDown = 4,     // content moves 1 pixel right and down while down
};
Q_DECLARE_FLAGS(ButtonStyles, ButtonStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(ButtonStyles)

// A pressable text or image. With no border and no background it is the
// toolkit's label. A completed click (released inside) plays the "button"
// effect and emits released then clicked, each with the button's id.
//
// Keys reach a button through the FocusChain of whoever made it: the button
// with the key focus shows it (a white frame, and its highlighted text)
// while the keys are in use, and the A key triggers it.
class Button : public Widget {
public:
    // Width or height -1: the button sizes itself to its content once.
    Button(int id, const QString& text, int x, int y, int width, int height, Widget* parent = nullptr,
           ButtonStyles style = ButtonStyle::Plain);
    Button(int id, const Surface* image, Ownership ownership, int x, int y, int width, int height,
           Widget* parent = nullptr, ButtonStyles style = ButtonStyle::Plain);
    ~Button() override;

    Signal1 clicked;
    Signal1 pressed;
    Signal1 released;

    void setText(const QString& text);
    void setImage(const Surface* image, Ownership ownership);
    void adjustSize();

    // What a completed tap does: the "button" effect, released, clicked.
    // False when a slot destroyed the button.
    bool click();
    // What the A key does to the button with the key focus: a click; a
    // combo box opens its list instead.
    virtual void trigger();
    void setKeyFocus(bool on);
    bool hasKeyFocus() const { return keyFocus; }

    void setGeometry(int x, int y, int width, int height) override;
    void resize(int width, int height) override;

    QString text() const { return caption; }
    const Surface* image() const { return picture; }
    int id() const { return buttonId; }
    bool isDown() const { return down; }
    ButtonStyles style() const { return buttonStyle; }

protected:
    virtual void drawContents(const QRect& rect, Painter& painter);
    void paintEvent(Painter& painter) override;
    void stylusDownEvent(PointerEvent& event) override;
    void stylusUpEvent(PointerEvent& event) override;
    void polish() override;
    void fontChange() override;

    // Starts a press as the stylus does: pressed look, the capture, pressed.
    void beginPress();
    // Ends a press without a click: released look, no longer tracking.
    void showReleased();
    // The key focus is shown now.
    bool showsKeyFocus() const;
    void paintKeyFocus(Painter& painter) const;

private:
    void setDownLook(bool pressedLook);
    void dropImage();

    bool autoSize { false };
    QString caption;
    bool down { false };
    ButtonStyles buttonStyle;
    const Surface* picture { nullptr };
    bool ownsImage { false };
    int buttonId;
    bool tracking { false }; // the stylus went down here and is not up yet
    bool keyFocus { false };
    QColor savedDark;        // Dark while a Flat HighlightDown frame is lit
};
