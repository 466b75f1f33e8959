#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The layers of the source tree as the table under "## Layers" in
// docs/architecture.md gives them: each row names a folder and the folders
// it may include; a folder may also include whatever those may include.
class LayerTable {
public:
    // Reads the first table after the "## Layers" heading. False, with the
    // reason in `error`, when there is no such table, a row names no folder,
    // a folder has two rows or names one the table does not hold.
    bool parse(const QString& markdown, QString& error);

    QStringList folders() const { return allowed.keys(); }
    // The table's folder a path from the source root lies in (the longest
    // that holds it), or empty when it lies in none.
    QString folderOf(const QString& path) const;
    bool mayInclude(const QString& from, const QString& to) const;
    // Folders that reach themselves through the rows: layers that are not.
    QStringList cycles() const;

private:
    QStringList reach(const QString& folder) const;

    QMap<QString, QStringList> allowed; // folder (without '/') -> the folders its row names
};

// An #include "..." that the table forbids, or that names no folder of it.
struct IncludeViolation {
    QString file; // from the source root
    int line;     // 1 for the first
    QString message;
};

// Reads the `#include "..."` lines of every .h and .cpp file under the
// table's folders in `sourceRoot` and returns those against the table.
QList<IncludeViolation> checkIncludes(const QString& sourceRoot, const LayerTable& table);

// The .h and .cpp files of the source folders (those with a CMakeLists.txt
// at the top of the source root, but for `exempt`) that lie in no folder of
// the table, so nothing checks what they include.
QStringList filesInNoLayer(const QString& sourceRoot, const LayerTable& table, const QStringList& exempt);
