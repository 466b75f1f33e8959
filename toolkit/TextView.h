#pragma once

#include "toolkit/ListBox.h"

#include <QRect>
#include <QString>

#include <map>

class Surface;

// A small picture shown inside a text view's lines: a strip of frames side
// by side, animated frame after frame with the last one held a while.
class Icon {
public:
    // frameWidth 0 means one still frame as wide as the image.
    Icon(const Surface* image, Ownership ownership, int frameWidth = 0, int holdFrames = 0);
    Icon(Icon&& other) noexcept;
    Icon& operator=(Icon&&) = delete;
    Icon(const Icon&) = delete;
    ~Icon();

    // Next animation tick: frames advance, the last one is held
    // `holdFrames` ticks, then the strip starts again.
    void advance();

    const Surface& image() const { return *picture; }
    int frameCount() const { return frames; }
    int currentFrame() const { return frame; }
    int frameWidth() const { return width; }
    QRect frameRect() const;

private:
    const Surface* picture;
    int frames;
    int frame { 0 };
    bool ownsImage;
    int width;
    int holdFrames;
    int holdCounter { 0 };
};

// A scrolling multi-line text: a list whose rows are the lines of its text
// wrapped to its width, with small animated icons inline. "<marker><key>"
// in the text stands for the icon added under that key. The up and down
// keys scroll a line at a time, the mouse wheel three.
class TextView : public ListBox {
public:
    TextView(int x, int y, int width, int height, Widget* parent = nullptr);
    TextView(const QString& text, int x, int y, int width, int height, Widget* parent = nullptr);
    ~TextView() override;

    void setText(const QString& text);
    QString text() const { return wholeText; }
    void clear() override;
    // Replaces an icon of the same key.
    void addIcon(QChar key, Icon&& icon);
    void clearIcons();
    const Icon* icon(QChar key) const;
    void setMarker(QChar character) { marker = character; }

    void show() override;
    void hide() override;
    int itemHeight() const override;

protected:
    void polish() override;
    void resizeEvent() override;
    void paintEvent(Painter& painter) override;
    // No line is current: the keys scroll.
    bool moveUp() override;
    bool moveDown() override;

private:
    void layoutText();
    const Icon* iconAfterMarker(int index) const;
    void paintLineWithIcons(Painter& painter, const QString& line, int rowTop, int textTop);
    void animateIcons();

    QString wholeText;
    std::map<char16_t, Icon> icons;
    bool layoutPending { false }; // set before the display existed
    QChar marker;                 // none until set
    bool hasIcons { false };      // the last layout placed an icon
    int maxIconHeight { 0 };
    int iconFrequency { 8 };
    Timer iconTimer;
};
