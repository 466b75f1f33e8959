#pragma once

#include "toolkit/ListBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>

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
    // A file name for a new save that no file of the folder has: the tick
    // count, or the first count after it that is free. Tick counts start
    // again with every boot, so an older save may already hold one.
    QString unusedFileName(std::uint32_t tick) const;

    int itemHeight() const override;

protected:
    void polish() override;
    void paintEvent(Painter& painter) override;

private:
    QString folder;
    QStringList paths; // the file of each row, in row order
};
