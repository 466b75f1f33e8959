/*
 * Reads a layer table out of a markdown document into a map from each folder to the folders its
 * row names, then checks a source tree against that map. parse must run first, because folderOf,
 * reach, mayInclude and cycles all read the map it fills, and both free functions take a parsed
 * table. checkIncludes judges each file by the longest table folder that holds it. A quoted
 * include passes when it points into that folder or into any folder its row reaches, directly or
 * through other rows.
 */
#include "tests/layers/LayerTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Collects each backtick-quoted name in a cell and drops trailing slashes, so "`tools/tool/`"
// gives "tools/tool", the form of the map keys; a cell with no quoted name gives an empty list.
QStringList namesIn(const QString& cell)
{
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QStringList names;
    for (const QRegularExpressionMatch& match : quoted.globalMatch(cell)) {
        QString name = match.captured(1);
        while (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        names << name;
    }
    return names;
}

// The table's rows after its heading and separator lines.
QStringList tableRows(const QString& markdown)
{
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    qsizetype at = 0;
    // With no such heading, every later loop starts past the end and no rows come back.
    while (at < lines.size() && !lines[at].startsWith(QLatin1String("## Layers")))
        ++at;
    // The first '|' line after the heading is the table's header row.
    while (at < lines.size() && !lines[at].startsWith(QLatin1Char('|')))
        ++at;
    QStringList rows;
    // Skips the header and its separator, then stops at the first line not starting with '|', so a
    // later table after a blank line is not read.
    for (at += 2; at < lines.size() && lines[at].startsWith(QLatin1Char('|')); ++at)
        rows << lines[at];
    return rows;
}

// The source files under `folder`, from the source root, in name order.
QStringList sourceFiles(const QString& sourceRoot, const QString& folder)
{
    const QDir root(sourceRoot);
    QStringList files;
    QDirIterator it(sourceRoot + QLatin1Char('/') + folder, { QStringLiteral("*.h"), QStringLiteral("*.cpp") },
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

bool LayerTable::parse(const QString& markdown, QString& error)
{
    // Cleared first so a table parsed again holds only the new rows.
    allowed.clear();
    const QStringList rows = tableRows(markdown);
    if (rows.isEmpty()) {
        error = QStringLiteral("no table under a \"## Layers\" heading");
        return false;
    }
    for (const QString& row : rows) {
        // "| `low/` | |" splits with an empty cell before the leading bar, so the folder is
        // cells[1] and what it may include is cells[2]; the size check keeps cells[2] in range.
        const QStringList cells = row.split(QLatin1Char('|'));
        const QStringList folder = cells.size() > 2 ? namesIn(cells[1]) : QStringList();
        if (folder.size() != 1) {
            error = QStringLiteral("a row that names no single folder: %1").arg(row);
            return false;
        }
        if (allowed.contains(folder[0])) {
            error = QStringLiteral("two rows for %1").arg(folder[0]);
            return false;
        }
        allowed.insert(folder[0], namesIn(cells[2]));
    }
    // Runs once all rows are in, so a row may name a folder whose row comes later; cycles are not
    // refused here.
    for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
        for (const QString& below : it.value()) {
            if (!allowed.contains(below)) {
                error = QStringLiteral("%1 names %2, which has no row").arg(it.key(), below);
                return false;
            }
        }
    }
    return true;
}

QString LayerTable::folderOf(const QString& path) const
{
    QString found;
    // The longest match wins, so with rows for "a" and "a/b" the file "a/b/x.h" belongs to "a/b";
    // a path equal to a folder, with no slash after it, lies in none.
    for (const QString& folder : allowed.keys()) {
        if (path.startsWith(folder + QLatin1Char('/')) && folder.size() > found.size())
            found = folder;
    }
    return found;
}

QStringList LayerTable::reach(const QString& folder) const
{
    // Transitive closure by a worklist: with high→middle and middle→low, reach("high") is [middle,
    // low]. Skipping folders already reached ends the walk on cycles, and the folder itself
    // appears only when a cycle leads back to it.
    QStringList reached;
    QStringList next = allowed.value(folder);
    while (!next.isEmpty()) {
        const QString below = next.takeFirst();
        if (reached.contains(below))
            continue;
        reached << below;
        next += allowed.value(below);
    }
    return reached;
}

bool LayerTable::mayInclude(const QString& from, const QString& to) const
{
    // A folder may include its own headers whether or not its row names it.
    return from == to || reach(from).contains(to);
}

QStringList LayerTable::cycles() const
{
    QStringList circular;
    for (const QString& folder : allowed.keys()) {
        // d in d→a→b→c→a reaches the cycle but not itself, so it is not listed.
        if (reach(folder).contains(folder))
            circular << folder;
    }
    return circular;
}

QList<IncludeViolation> checkIncludes(const QString& sourceRoot, const LayerTable& table)
{
    // Only quoted includes, with any spaces around '#'; angle-bracket includes are not checked.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QList<IncludeViolation> violations;
    QSet<QString> seen; // a folder inside another one is walked twice
    // Keys come in sorted order, so violations are grouped by folder, "a" before "a/b".
    for (const QString& folder : table.folders()) {
        for (const QString& file : sourceFiles(sourceRoot, folder)) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            // Never empty, since the file was found under a table folder.
            const QString own = table.folderOf(file);
            QFile text(sourceRoot + QLatin1Char('/') + file);
            if (!text.open(QIODevice::ReadOnly)) {
                violations.append({ file, 0, QStringLiteral("cannot be read") });
                continue;
            }
            const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch match = include.match(lines[i]);
                if (!match.hasMatch())
                    continue;
                const QString header = match.captured(1);
                const QString target = table.folderOf(header);
                // A header under no table folder, such as a bare "Local.h", is reported, not
                // allowed.
                if (target.isEmpty()) {
                    violations.append({ file, int(i + 1),
                                        QStringLiteral("includes \"%1\", which lies in no folder of the layer "
                                                       "table (headers are included from the source root)")
                                            .arg(header) });
                } else if (!table.mayInclude(own, target)) {
                    violations.append({ file, int(i + 1),
                                        QStringLiteral("%1/ may not include %2/ (\"%3\")").arg(own, target, header) });
                }
            }
        }
    }
    return violations;
}

QStringList filesInNoLayer(const QString& sourceRoot, const LayerTable& table, const QStringList& exempt)
{
    QStringList outside;
    const QDir root(sourceRoot);
    // Only top-level folders with a CMakeLists.txt count, and exempt ones are skipped.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (exempt.contains(folder) || !root.exists(folder + QStringLiteral("/CMakeLists.txt")))
            continue;
        for (const QString& file : sourceFiles(sourceRoot, folder)) {
            if (table.folderOf(file).isEmpty())
                outside << file;
        }
    }
    return outside;
}
