/*
 * Loads one level of a level-set file onto a Board, and maps level-set names to files across
 * several folders. The lines of the file read last, and the line of each level's block, are cached
 * on the board, so loading again from the same path skips reading and searching. firstBlockLine
 * finds where the blocks start, and readModeAndCount copies the mode and count onto the board
 * before every load.
 */
#include "levels/LevelFile.h"

#include "base/DataFile.h"
#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <algorithm>
#include <limits>

namespace {

// The line of the first level block: after the count, and the mode line
// when there is one.
qsizetype firstBlockLine(const QStringList& lines)
{
    const bool modeLine = !lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'));
    return modeLine ? 2 : 1;
}

// The set's mode and count onto the board.
void readModeAndCount(Board& board, const QStringList& lines)
{
    const qsizetype countLine = firstBlockLine(lines) - 1;
    // Without a mode line countLine is 0, so the set is never move-limited. With one, only a
    // second character '1' makes it so: ".0" and "." give false.
    board.moveLimited = countLine == 1 && lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
    int count = 0;
    // When the count does not read, levelCount keeps its earlier value.
    if (countLine < lines.size() && TextScanner(lines[countLine]).readInt(count))
        board.levelCount = count;
}

} // namespace

bool loadLevelFile(Board& board, const QString& path, int number)
{
    // Set before anything else, so every early false return leaves the board without a level.
    board.state = BoardState::NoLevel;
    if (path == board.cachedFileName && !board.cachedLines.isEmpty()) {
        if (!DataFile(path).exists())
            return false;
    } else {
        QStringList lines;
        // When the read fails, or the file is larger than maxLevelSetBytes, the previous cache is
        // left untouched.
        if (!readLines(path, lines, { maxLevelSetBytes }))
            return false;
        // The count only tells the game where the set ends; the search
        // walks the whole file.
        board.cachedLevelBlocks = findLevelBlocks(lines, firstBlockLine(lines), std::numeric_limits<qsizetype>::max());
        // The cache is replaced only after a successful read, and the name is stored with the
        // lines so the two stay consistent.
        board.cachedLines = std::move(lines);
        board.cachedFileName = path;
    }

    readModeAndCount(board, board.cachedLines);
    // A number with no block passes -1 as the block line.
    return loadLevelBlockAt(board, board.cachedLines, board.cachedLevelBlocks.value(number, -1));
}

bool loadLevelOfSet(Board& board, const QStringList& lines, int number)
{
    board.state = BoardState::NoLevel;
    readModeAndCount(board, lines);
    // Nothing is cached here: each call searches the lines again for the level's block.
    return loadLevelBlock(board, lines, firstBlockLine(lines), number, std::numeric_limits<qsizetype>::max());
}

bool isLevelSetName(const QString& name)
{
    // These names would make levelsFolder + name point outside the folder.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

namespace {

const QString levelSetExtension = QStringLiteral(".levels");

QStringList levelSetFiles(const QString& levelsFolder)
{
    return listDirectory(levelsFolder, QLatin1Char('*') + levelSetExtension, ListFiles);
}

// The file of the set in one folder; empty when the folder has none.
QString levelSetFileIn(const QString& levelsFolder, const QString& name)
{
    // The exact name with the lowercase extension is tried first. Otherwise the listed files are
    // compared with the extension's length chopped off, so "Easy.LEVELS" compares as "Easy".
    const QString path = levelsFolder + name + levelSetExtension;
    if (DataFile(path).exists())
        return path;
    for (const QString& file : levelSetFiles(levelsFolder)) {
        if (file.chopped(levelSetExtension.size()) == name)
            return levelsFolder + file;
    }
    return QString();
}

} // namespace

QString levelSetPath(const QStringList& levelsFolders, const QString& name)
{
    if (!isLevelSetName(name) || levelsFolders.isEmpty())
        return QString();
    for (const QString& folder : levelsFolders) {
        const QString path = levelSetFileIn(folder, name);
        if (!path.isEmpty())
            return path;
    }
    // This path may not exist; loading from it then fails.
    return levelsFolders.first() + name + levelSetExtension;
}

QStringList levelSetNames(const QStringList& levelsFolders)
{
    QStringList names;
    for (const QString& folder : levelsFolders) {
        for (const QString& file : levelSetFiles(folder))
            names << file.chopped(levelSetExtension.size());
    }
    // std::unique drops only adjacent repeats, so sorting first merges the same name found in
    // several folders.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool levelSetHolds(const QStringList& lines, int number)
{
    // Only the block's presence is checked; the level is not parsed.
    return findLevelBlock(lines, firstBlockLine(lines), number, std::numeric_limits<qsizetype>::max()) >= 0;
}
