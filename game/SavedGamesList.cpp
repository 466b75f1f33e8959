/*
 * Lists the saved games of one folder. refresh() reads each "*.puzzle" file's summary and keeps
 * its path and save time in lists parallel to the rows. Each row's text packs the level set's
 * name, the score and the level between separators. paintRowText() splits them apart again and
 * draws each row as two lines: the name and time above, the level and score below.
 */
#include "game/SavedGamesList.h"

#include "assets/Theme.h"
#include "base/DataFile.h"
#include "persistence/SavedGame.h"
#include "toolkit/Painter.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/Text.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

const QChar separator = QLatin1Char('|'); // between the name, the score and the level of a row
constexpr int textInset = 4;
constexpr int scoreLeft = 134;
constexpr int nameGap = 6; // between the level set's name and the time of the save

// True when every character is Latin-1 (code 0xff or below); empty text counts as drawable.
bool drawable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

} // namespace

SavedGamesList::SavedGamesList(const QString& folder, int x, int y, int width, int height, Widget* parent)
    : ListBox(x, y, width, height, parent)
    , folder(folder)
{
}

QString SavedGamesList::shortDateTime(const QDateTime& time)
{
    const QLocale locale;
    const QString text = locale.toString(time, QLocale::ShortFormat);
    if (drawable(text))
        return text;
    // Our fonts stop at Latin-1: the locale's order in Western digits, and
    // without the marks that only steer the direction of a script.
    QString western = QLocale::c().toString(time, locale.dateTimeFormat(QLocale::ShortFormat));
    western.removeIf([](QChar c) { return c.unicode() > 0xff; });
    return western;
}

void SavedGamesList::refresh()
{
    paths.clear();
    savedTimes.clear();
    QStringList rows;
    for (const QString& name : listDirectory(folder, QStringLiteral("*.puzzle"), ListFiles)) {
        const QString path = folder + name;
        unsigned score = 0;
        int levelNumber = 0;
        QString levelSetName;
        // A file whose summary cannot be read gets no row, path or time, so the three lists stay
        // aligned by index.
        if (!readSavedGameSummary(path, score, levelNumber, levelSetName))
            continue;
        if (levelSetName.isEmpty())
            levelSetName = QStringLiteral("Default");
        paths << path;
        savedTimes << shortDateTime(QFileInfo(path).lastModified());
        rows << levelSetName + separator + QString::number(score) + separator + QString::number(levelNumber);
    }
    clear();
    insertStringList(rows);
}

QString SavedGamesList::selectedPath() const
{
    // Out of range, such as -1 with nothing selected, this gives an empty path, which
    // loadSelectedSavedGame() treats as nothing to load.
    return paths.value(currentItem());
}

void SavedGamesList::deleteSelected()
{
    const int row = currentItem();
    if (row < 0 || row >= paths.size() || count() == 0)
        return;
    // refresh() rebuilds the rows and both parallel lists after the file is removed.
    DataFile(paths[row]).remove();
    refresh();
}

int SavedGamesList::textRight() const
{
    // The text ends at the row's right edge or the visible scroll bar's left edge, whichever is
    // further left, less the inset.
    int right = borderWidth() + itemWidth();
    if (scrollBar()->isVisible()) // drawn over the rows' right end
        right = std::min(right, scrollBar()->x());
    return right - textInset;
}

int SavedGamesList::itemHeight() const
{
    // Two text lines per row, each with its inset.
    return (fontHeight() + textInset) * 2;
}

void SavedGamesList::polish()
{
    if (const Theme* theme = Theme::instance())
        setHighlightFont(theme->font(ImageId::WhiteBlueText));
    ListBox::polish();
}

void SavedGamesList::paintEvent(Painter& painter)
{
    const int b = borderWidth();
    int y = b;
    for (int row = topItem(); row < count() && row < topItem() + visibleItemCount(); ++row) {
        const bool highlighted = row == currentItem();
        // Restores the painter after each row, so the clip paintRowText() sets does not carry over
        // to the next row.
        const PainterSaver saved(painter);
        painter.setBrush(color(highlighted ? ColorRole::Highlight : ColorRole::Background));
        painter.setPen(color(highlighted ? ColorRole::HighlightedText : ColorRole::Foreground));
        painter.setFont(highlighted ? highlightFont() : font());
        painter.fillRect(b, y, itemWidth(), itemHeight());
        painter.setOpacity(-1);
        paintRowText(painter, row, y);
        y += itemHeight();
    }
    // Fills the space below the last drawn row with the background.
    painter.setBrush(color(ColorRole::Background));
    painter.fillRect(b, y, itemWidth(), height() - b - y);
}

void SavedGamesList::paintRowText(Painter& painter, int row, int top) const
{
    // Split from the end: a level set's name may hold the separator.
    const QString text = itemText(row);
    const qsizetype levelAt = text.lastIndexOf(separator);
    // For "A|B|120|3", levelAt is 7 and scoreAt is 3, which gives level "3", score "120" and name
    // "A|B".
    const qsizetype scoreAt = text.lastIndexOf(separator, levelAt - 1);
    const int left = borderWidth() + textInset;
    const int lowerLine = top + fontHeight() + textInset;
    painter.drawText(left, lowerLine, QStringLiteral("Current Level: ") + text.mid(levelAt + 1), TextClip::KeyedBox);
    painter.drawText(borderWidth() + scoreLeft, lowerLine,
                     QStringLiteral("Score: ") + text.mid(scoreAt + 1, levelAt - scoreAt - 1), TextClip::KeyedBox);

    // The time of the save at the row's right end; a long name is cut short
    // of it.
    const QString time = savedTime(row);
    // The time is right-aligned to textRight().
    const int timeLeft = textRight() - textWidth(time, painter.font());
    painter.drawText(timeLeft, top + textInset, time, TextClip::KeyedBox);
    const QRect nameArea(left, top, timeLeft - nameGap - left, itemHeight());
    // The name's area, ending nameGap pixels before the time, is moved by the painter's origin and
    // intersected with the clip already set.
    painter.setClip(painter.clip() & nameArea.translated(painter.originX(), painter.originY()));
    painter.drawText(left, top + textInset, QStringLiteral("Level Set:  ") + text.left(scoreAt), TextClip::KeyedBox);
}
