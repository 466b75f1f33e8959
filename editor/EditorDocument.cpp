/*
 * Loads a level set into a LevelSetEdit, either from the built-in lines or from a file, and
 * records where a save should go. An empty path marks a copy that needs a name before it can be
 * saved. The opener chooses between copy and in-place saving from the file's folder and whether it
 * can be written. save writes to the recorded path, while saveAs checks a name, builds a path in
 * the player's levels folder and adopts that path. Every successful write goes through write,
 * which marks the edit saved.
 */
#include "editor/EditorDocument.h"

#include "base/DataFile.h"
#include "base/WholeFile.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// setName matches it case-insensitively, so "Mine.LEVELS" still loses its suffix.
const QString extension = QStringLiteral(".levels");

// Whether the file is one the game ships, or one the player could not
// write: either way it is edited as a copy.
bool editedAsCopy(const QString& path)
{
    const QFileInfo file(path);
    // Canonical paths resolve links and relative parts, so the shipped folder matches however the
    // path was spelled. An empty result, when the folder cannot be resolved, never counts as a
    // match.
    const QString shipped = QFileInfo(Settings::shared().programFolder + QStringLiteral("levels")).canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!shipped.isEmpty() && folder == shipped)
        return true;
    // An existing file is a copy when it is read-only, and a new file is a copy when its folder
    // cannot be written.
    return file.exists() ? !file.isWritable() : !QFileInfo(file.absolutePath()).isWritable();
}

QString setName(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    // "Puzzles.levels" gives "Puzzles"; a name without the suffix comes back whole.
    return file.endsWith(extension, Qt::CaseInsensitive) ? file.chopped(extension.size()) : file;
}

} // namespace

void EditorDocument::openBuiltIn(int levelIndex)
{
    LevelSetDesign set;
    LevelSetDesign::fromLines(builtInLevelSet(), false, set);
    editing = LevelSetEdit(set, levelIndex);
    filePath.clear();
    shownName = QStringLiteral("Default");
}

bool EditorDocument::openFile(const QString& path, int levelIndex, QString& problem)
{
    LevelSetDesign set;
    // A path with no file behind it skips reading and keeps the default-constructed set.
    if (QFileInfo::exists(path)) {
        QStringList lines;
        if (!readLines(path, lines, { maxLevelSetBytes })) {
            problem = QStringLiteral("Unable to read %1.").arg(path);
            return false;
        }
        if (!LevelSetDesign::fromLines(lines, true, set, &problem))
            return false;
    }
    // The document changes only after the read and the parse have both succeeded, so a failed open
    // keeps the set already in hand.
    editing = LevelSetEdit(set, levelIndex);
    shownName = setName(path);
    filePath = editedAsCopy(path) ? QString() : QFileInfo(path).absoluteFilePath();
    return true;
}

QString EditorDocument::proposedName() const
{
    // The base is trimmed to 29 characters so that a space and one digit still fit within 32. The
    // built-in set gives "My Levels", then "My Levels 2", "My Levels 3" and so on while each name
    // is taken.
    const QString base = QStringLiteral("My %1")
                             .arg(shownName == QLatin1String("Default") ? QStringLiteral("Levels") : shownName)
                             .left(longestName - 3);
    QString name = base;
    for (int k = 2; nameTaken(name); ++k)
        name = QStringLiteral("%1 %2").arg(base).arg(k);
    return name;
}

QString EditorDocument::nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Give the set a name.");
    if (name.size() > longestName)
        return QStringLiteral("A name has at most %1 letters.").arg(longestName);
    for (const QChar c : name) {
        // Only codes 32 to 126 pass, so a space is allowed but a tab or any non-ASCII letter is
        // not.
        if (c.unicode() < 32 || c.unicode() > 126 || c == QLatin1Char('/'))
            return QStringLiteral("A name has letters, digits, spaces and signs, no \"/\".");
    }
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("A name does not start with \".\".");
    if (name == QLatin1String("Default"))
        return QStringLiteral("Default names the built-in set.");
    return QString();
}

bool EditorDocument::nameTaken(const QString& name)
{
    // Only the player's levels folder is searched; the names of shipped sets are not checked.
    return levelSetNames({ Settings::userLevelsFolder() }).contains(name);
}

bool EditorDocument::save(QString& problem)
{
    if (needsName()) {
        problem = QStringLiteral("The copy needs a name.");
        return false;
    }
    return write(filePath, problem);
}

bool EditorDocument::saveAs(const QString& name, QString& problem)
{
    problem = nameProblem(name);
    if (!problem.isEmpty())
        return false;
    const QString folder = Settings::userLevelsFolder();
    const QString path = levelSetPath({ folder }, name);
    // mkpath also succeeds when the folder already exists. filePath and shownName change only
    // after the write succeeds, so a failed saveAs leaves the document pointing where it did.
    if (!QDir().mkpath(folder) || !write(path, problem))
        return false;
    filePath = path;
    shownName = name;
    return true;
}

bool EditorDocument::write(const QString& path, QString& problem)
{
    // Any successful write, whether by save or saveAs, clears the modified state through
    // markSaved.
    if (!writeWholeFile(path, editing.set().toFile())) {
        problem = QStringLiteral("Unable to save the level set.");
        return false;
    }
    editing.markSaved();
    return true;
}
