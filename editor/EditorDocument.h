#pragma once

#include "levels/LevelSetEdit.h"

#include <QString>

// The level set the editor works on, where it came from and where it goes.
//
// A set the game ships (the built-in set, or a file of the program's levels
// folder) or a file that cannot be written is never changed: it is edited
// as a copy, saved in the player's levels folder under a name the author
// gives at the first save. Any other file is saved where it is. Saving
// writes the whole file at once (written beside it, read back, renamed),
// so a save that breaks off never costs the file.
class EditorDocument {
public:
    static constexpr int longestName = 32;

    // The built-in set, as a copy.
    void openBuiltIn(int levelIndex = 0);
    // A level-set file; one that does not exist yet is a new set of one
    // level, saved there. False, saying why, when it cannot be read or holds
    // no level the game loads.
    bool openFile(const QString& path, int levelIndex, QString& problem);

    LevelSetEdit& edit() { return editing; }
    const LevelSetEdit& edit() const { return editing; }

    // The set's name as the options list it; for a copy not yet saved, the
    // name of what it copies ("Default" for the built-in set).
    QString name() const { return shownName; }
    QString path() const { return filePath; }
    // A copy that has no name of its own yet: its first save asks for one.
    bool needsName() const { return filePath.isEmpty(); }
    // A name for the copy that no set of the player's has: "My " and the
    // name, with a number after it when that is taken.
    QString proposedName() const;
    // Whether a name can be given: a file name of 1 to `longestName` of the
    // printable ASCII characters, no "/", not starting with "." and not
    // "Default" (which names the built-in set). Empty when it can; else why.
    static QString nameProblem(const QString& name);
    // Whether the player has a set of that name already.
    static bool nameTaken(const QString& name);

    // Writes the set where it belongs; a copy needs a name first.
    bool save(QString& problem);
    // Writes the set into the player's levels folder under `name`, which it
    // is from then on.
    bool saveAs(const QString& name, QString& problem);

private:
    bool write(const QString& path, QString& problem);

    LevelSetEdit editing;
    QString filePath; // where a save goes; empty for a copy without a name
    QString shownName;
};
