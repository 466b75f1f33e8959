#include "game/SavedGamesList.h"

#include "assets/Theme.h"
#include "base/DataFile.h"
#include "persistence/SavedGame.h"
#include "toolkit/Painter.h"

namespace {

const QChar separator = QLatin1Char('|'); // between the name, the score and the level of a row
constexpr int textInset = 4;
constexpr int scoreLeft = 134;

} // namespace

SavedGamesList::SavedGamesList(const QString& folder, int x, int y, int width, int height, Widget* parent)
    : ListBox(x, y, width, height, parent)
    , folder(folder)
{
}

void SavedGamesList::refresh()
{
    paths.clear();
    QStringList rows;
    for (const QString& name : listDirectory(folder, QStringLiteral("*.puzzle"), ListFiles)) {
        const QString path = folder + name;
        int score = 0;
        int levelNumber = 0;
        QString levelSetName;
        if (!readSavedGameSummary(path, score, levelNumber, levelSetName))
            continue;
        if (levelSetName.isEmpty())
            levelSetName = QStringLiteral("Default");
        paths << path;
        rows << levelSetName + separator + QString::number(score) + separator + QString::number(levelNumber);
    }
    clear();
    insertStringList(rows);
}

QString SavedGamesList::selectedPath() const
{
    return paths.value(currentItem());
}

void SavedGamesList::deleteSelected()
{
    const int row = currentItem();
    if (row < 0 || row >= paths.size() || count() == 0)
        return;
    DataFile(paths[row]).remove();
    refresh();
}

int SavedGamesList::itemHeight() const
{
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
    const int rowWidth = itemWidth();
    const int rowHeight = itemHeight();
    const int lineHeight = fontHeight();
    int y = b;
    for (int row = topItem(); row < count() && row < topItem() + visibleItemCount(); ++row) {
        const bool highlighted = row == currentItem();
        painter.setBrush(color(highlighted ? ColorRole::Highlight : ColorRole::Background));
        painter.setPen(color(highlighted ? ColorRole::HighlightedText : ColorRole::Foreground));
        painter.setFont(highlighted ? highlightFont() : font());
        painter.fillRect(b, y, rowWidth, rowHeight);

        // Split from the end: a level set's name may hold the separator.
        const QString text = itemText(row);
        const qsizetype levelAt = text.lastIndexOf(separator);
        const qsizetype scoreAt = text.lastIndexOf(separator, levelAt - 1);
        const int left = b + textInset;
        const int lowerLine = y + lineHeight + textInset;
        const PainterSaver saved(painter);
        painter.setOpacity(-1);
        painter.drawText(left, y + textInset, QStringLiteral("Level Set:  ") + text.left(scoreAt), TextClip::KeyedBox);
        painter.drawText(left, lowerLine, QStringLiteral("Current Level: ") + text.mid(levelAt + 1),
                         TextClip::KeyedBox);
        painter.drawText(b + scoreLeft, lowerLine,
                         QStringLiteral("Score: ") + text.mid(scoreAt + 1, levelAt - scoreAt - 1), TextClip::KeyedBox);
        y += rowHeight;
    }
    painter.setBrush(color(ColorRole::Background));
    painter.fillRect(b, y, rowWidth, height() - b - y);
}
