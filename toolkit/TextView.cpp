/*
 * An Icon is a horizontal strip of frames that it may own. TextView wraps wholeText into rows with
 * layoutText, loads them into the ListBox, and draws them in paintEvent; rows containing the
 * marker are drawn piece by piece, with each icon's current frame blitted. iconTimer runs at
 * iconFrequency while the view is shown and has icons, advancing every icon together and
 * repainting. A setText before the display is ready defers the layout to polish.
 */
#include "toolkit/TextView.h"

#include "platform/Surface.h"
#include "toolkit/Application.h"
#include "toolkit/Painter.h"
#include "toolkit/Text.h"

#include <algorithm>
#include <utility>

Icon::Icon(const Surface* image, Ownership ownership, int frameWidth, int hold)
    : picture(image)
    , ownsImage(ownership == Ownership::Owned)
    , width(frameWidth > 0 ? frameWidth : image->width())
    , holdFrames(hold)
{
    // Integer division drops the pixels left over: a 40-pixel image with 16-pixel frames has 2
    // frames.
    frames = width > 0 ? image->width() / width : 0;
}

Icon::Icon(Icon&& other) noexcept
    : picture(other.picture)
    , frames(other.frames)
    , frame(other.frame)
    , ownsImage(std::exchange(other.ownsImage, false))
    , width(other.width)
    , holdFrames(other.holdFrames)
    , holdCounter(other.holdCounter)
{
}

Icon::~Icon()
{
    if (ownsImage)
        delete picture;
}

void Icon::advance()
{
    // With 3 frames and holdFrames 2, the frames go 1, 2 (the hold starts), held, held, then 0, so
    // the last frame stays up for three ticks.
    if (holdCounter > 0) {
        --holdCounter;
        return;
    }
    ++frame;
    if (frame == frames - 1)
        holdCounter = holdFrames;
    if (frame >= frames)
        frame = 0;
}

QRect Icon::frameRect() const
{
    // Frames are laid side by side from x = 0, each as tall as the whole image.
    return QRect(frame * width, 0, width, picture->height());
}

TextView::TextView(int x, int y, int width, int height, Widget* parent)
    : TextView(QString(), x, y, width, height, parent)
{
}

TextView::TextView(const QString& text, int x, int y, int width, int height, Widget* parent)
    : ListBox(x, y, width, height, parent)
{
    connect(iconTimer.timeout, this, &TextView::animateIcons);
    setAcceptsFocus(false);
    // The view always shows a scroll bar, and each wheel notch scrolls three rows.
    setScrollBarAlways(true);
    rowsPerWheelStep = 3;
    setText(text);
}

TextView::~TextView() = default;

void TextView::setText(const QString& text)
{
    wholeText = text;
    if (Application::instance()->displayReady())
        layoutText();
    else
        layoutPending = true;
}

void TextView::clear()
{
    // Unlike setText, this lays out at once without checking that the display is ready.
    wholeText.clear();
    layoutText();
}

void TextView::addIcon(QChar key, Icon&& icon)
{
    // The row height only grows here; replacing an icon with a smaller one keeps the larger height
    // until clearIcons.
    maxIconHeight = std::max(maxIconHeight, icon.image().height());
    // emplace keeps an existing key, so the old icon is removed first.
    icons.erase(key.unicode());
    icons.emplace(key.unicode(), std::move(icon));
    // A hidden view leaves the timer off; show starts it.
    if (isVisible() && !iconTimer.isActive())
        iconTimer.start(iconFrequency);
}

void TextView::clearIcons()
{
    icons.clear();
    maxIconHeight = 0;
    iconTimer.stop();
}

const Icon* TextView::icon(QChar key) const
{
    const auto found = icons.find(key.unicode());
    return found != icons.end() ? &found->second : nullptr;
}

bool TextView::moveUp()
{
    const int top = topItem();
    scrollTo(top - 1);
    // True only when the top row actually changed, so false at either end.
    return topItem() != top;
}

bool TextView::moveDown()
{
    const int top = topItem();
    scrollTo(top + 1);
    return topItem() != top;
}

void TextView::show()
{
    if (!icons.empty())
        iconTimer.start(iconFrequency);
    ListBox::show();
}

void TextView::hide()
{
    iconTimer.stop();
    ListBox::hide();
}

int TextView::itemHeight() const
{
    // Each row is tall enough for the font or the tallest icon, whichever is larger, plus padding
    // above and below.
    return std::max(fontHeight(), maxIconHeight) + 2 * textOffsetY;
}

void TextView::polish()
{
    if (layoutPending) {
        layoutPending = false;
        layoutText();
    }
    ListBox::polish();
}

void TextView::resizeEvent()
{
    layoutText();
    ListBox::resizeEvent();
}

const Icon* TextView::iconAfterMarker(int index) const
{
    // A marker in the last position has no key after it and stays plain text.
    if (marker.isNull() || index + 1 >= wholeText.size() || wholeText[index] != marker)
        return nullptr;
    return icon(wholeText[index + 1]);
}

// Greedy wrapping, measured character by character: a line ends at a line
// feed (which it keeps), before an icon that does not fit, or where the
// next character would reach the width. There it goes back to the last run
// of spaces on the line, dropping the spaces; a word longer than the line is
// broken where it overflows.
void TextView::layoutText()
{
    const int lineWidth = itemWidth();
    const int length = int(wholeText.size());
    QStringList lines;
    hasIcons = false;
    int lineStart = 0;
    int spaceRun = -1; // start of the latest run of spaces on this line
    int x = textOffsetX;
    const auto firstNonSpace = [&](int from) {
        while (from < length && wholeText[from] == u' ')
            ++from;
        return from;
    };
    for (int i = 0;;) {
        // Past the end the character is null, so the end of the text goes through the same break
        // logic.
        const QChar c = i < length ? wholeText[i] : QChar();
        bool lineFeed = false;
        bool iconPlaced = false;
        if (c == u'\n') {
            lineFeed = true;
        } else if (const Icon* inlineIcon = iconAfterMarker(i)) {
            // An icon that does not fit is moved to a new line, unless it would be first on the
            // line, in which case it is placed even if too wide; continue re-examines the marker
            // on the new line without advancing.
            if (lineWidth <= x + inlineIcon->frameWidth() && i > lineStart) {
                // The icon starts the next line.
                lines << wholeText.mid(lineStart, i - lineStart);
                lineStart = i;
                spaceRun = -1;
                x = textOffsetX;
                continue;
            }
            x += inlineIcon->frameWidth();
            hasIcons = true;
            iconPlaced = true;
            // i now points at the key, so a break here ends the line just after it.
            ++i; // over the key
        } else if (i < length) {
            // Records only the first space of each run.
            if (c == u' ' && (i == lineStart || wholeText[i - 1] != u' '))
                spaceRun = i;
            x += textWidth(QStringView(&c, 1), font());
        }
        const bool atEnd = i >= length;
        if (!(x >= lineWidth || lineFeed || atEnd)) {
            ++i;
            continue;
        }
        int lineEnd = i;
        int next = i;
        if (lineFeed || iconPlaced) {
            lineEnd = next = i + 1;
        } else if (atEnd) {
            lineEnd = next = length;
        } else if (c == u' ') {
            lineEnd = spaceRun;
            next = firstNonSpace(i);
        } else if (spaceRun > lineStart) {
            lineEnd = spaceRun;
            next = firstNonSpace(spaceRun);
        } else if (i == lineStart) {
            lineEnd = next = i + 1; // one character wider than the line
        }
        lines << wholeText.mid(lineStart, lineEnd - lineStart);
        // A trailing line feed adds no empty row, but an empty text still yields one empty row.
        if (next >= length)
            break;
        i = lineStart = next;
        spaceRun = -1;
        x = textOffsetX;
    }
    ListBox::clear();
    insertStringList(lines, -1);
}

void TextView::paintEvent(Painter& painter)
{
    const int b = borderWidth();
    const int rowHeight = itemHeight();
    const int rowWidth = itemWidth();
    // Centres the glyph cells vertically in the row, less the offset.
    const int textTop = (rowHeight - textHeight(font()) - textOffsetY) / 2;
    // With a tiled background the rows are not filled, so the pixmap shows through.
    const bool tiled = backgroundMode() == BackgroundMode::Pixmap && backgroundPixmap();
    const QColor background = color(ColorRole::Background);
    int y = b;
    for (int row = topItem(); row < count() && row < topItem() + visibleItemCount(); ++row) {
        if (!tiled) {
            painter.setBrush(background);
            painter.fillRect(b, y, rowWidth, rowHeight);
        }
        // Restores the painter's state after each row.
        const PainterSaver saved(painter);
        painter.setOpacity(-1);
        painter.setBrush(background);
        painter.setPen(color(ColorRole::Foreground));
        painter.setFont(font());
        const QString& line = itemList()[row];
        // Only rows that contain the marker take the slower icon path.
        if (hasIcons && !marker.isNull() && line.contains(marker))
            paintLineWithIcons(painter, line, y, y + textTop);
        else
            painter.drawText(b + textOffsetX, y + textTop, line, TextClip::KeyedBox);
        y += rowHeight;
    }
    // Clears the area below the last drawn row.
    painter.setBrush(background);
    painter.fillRect(b, y, rowWidth, height() - y);
}

void TextView::paintLineWithIcons(Painter& painter, const QString& line, int rowTop, int textTop)
{
    int x = borderWidth() + textOffsetX;
    // The first piece is the text before any marker, and each later piece begins with a key; a
    // piece whose key has no icon is drawn as text with the marker left out.
    for (QStringView piece : QStringView(line).split(marker)) {
        if (!piece.isEmpty()) {
            if (const Icon* shown = icon(piece.front())) {
                const QRect frame = shown->frameRect();
                painter.drawPixmap(x, rowTop, shown->image(), frame.x(), frame.y(), frame.width(), frame.height(),
                                   BlitFlag::ColorKey);
                x += shown->frameWidth();
                piece = piece.mid(1);
            }
        }
        // drawText returns the advance, so the pieces are drawn one after another.
        x += painter.drawText(x, textTop, piece, TextClip::KeyedBox);
    }
}

void TextView::animateIcons()
{
    // Icons do not advance while the view is hidden.
    if (!isVisible())
        return;
    for (auto& [key, animated] : icons)
        animated.advance();
    update();
}
