#pragma once

#include "toolkit/ListBox.h"

#include <QString>
#include <QStringList>

// The saved games of a folder ("*.puzzle"), one two-line row each: the level
// set's name over the level number and the score. Files whose summary
// cannot be read are left out.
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

    int itemHeight() const override;

protected:
    void polish() override;
    void paintEvent(Painter& painter) override;

private:
    QString folder;
    QStringList paths; // the file of each row, in row order
};
