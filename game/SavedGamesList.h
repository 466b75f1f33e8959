#pragma once

#include "toolkit/ListBox.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The saved games of a folder ("*.puzzle"), one two-line row each: the level
// set's name and when the game was saved over the level number and the
// score. Files whose summary cannot be read are left out.
class SavedGamesList : public ListBox {
public:
    // `folder` ends in '/'.
    SavedGamesList(const QString& folder, int x, int y, int width, int height, Widget* parent = nullptr);

    // Reads the folder again.
    void refresh();
    // The file of the current row; empty without rows.
    QString selectedPath() const;
    // Deletes the file of the current row, then reads the folder again.
    void deleteSelected();

    const QString& folderPath() const { return folder; }
    // When the game of a row was saved (its file's time), in the player's
    // locale, short form; empty for no row.
    QString savedTime(int row) const { return savedTimes.value(row); }

    // The date and time as the rows show them: the locale's short form, in
    // digits our fonts can draw.
    static QString shortDateTime(const QDateTime& time);

    int itemHeight() const override;

protected:
    void polish() override;
    void paintEvent(Painter& painter) override;

private:
    // The row's two lines, its brush, pen and font set; leaves the clip narrowed.
    void paintRowText(Painter& painter, int row, int top) const;
    // Where the rows' text ends on the right, short of the scroll bar.
    int textRight() const;

    QString folder;
    QStringList paths;      // the file of each row, in row order
    QStringList savedTimes; // when each row's game was saved, as shown
};
