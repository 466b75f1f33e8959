/*
 * Converts a level set between file lines and a LevelSetDesign. fromLines reads the mode, the
 * count and each level's block, in number order, into a local design that replaces `set` only when
 * everything reads. toLines and toFile write the set back, numbering levels by their place.
 * headerLine finds where a level's header lands in that written text.
 */
#include "levels/LevelSetDesign.h"

#include "engine/Board.h"
#include "levels/LevelText.h"
#include "levels/Refusal.h"
#include "levels/TextScanner.h"

#include <algorithm>
#include <limits>

bool LevelSetDesign::fromLines(const QStringList& lines, bool hasModeLine, LevelSetDesign& set, QString* problem)
{
    LevelSetDesign read;
    qsizetype countLine = 0;
    if (hasModeLine && !lines.isEmpty() && lines[0].startsWith(QLatin1Char('.'))) {
        read.moveLimited = lines[0].size() > 1 && lines[0][1] == QLatin1Char('1');
        countLine = 1;
    }
    // The count line is required; `set` is left untouched on this refusal.
    if (countLine >= lines.size() || !TextScanner(lines[countLine]).readInt(read.count)) {
        return refuse(problem, QStringLiteral("line %1: expected the number of levels").arg(countLine + 1));
    }
    const QHash<int, qsizetype> blocks = findLevelBlocks(lines, countLine + 1, std::numeric_limits<qsizetype>::max());
    QList<int> numbers = blocks.keys();
    std::sort(numbers.begin(), numbers.end());
    read.levels.clear();
    for (int number : numbers) {
        const qsizetype at = blocks.value(number);
        LevelDesign level;
        QString why;
        // The block is handed over as its header plus at most maxHeight rows; LevelDesign parses
        // and bounds it.
        if (!LevelDesign::fromText(lines.mid(at, Board::maxHeight + 1), level, &why)) {
            return refuse(problem, QStringLiteral("line %1: level %2: %3").arg(at + 1).arg(number).arg(why));
        }
        read.levels.append(level);
    }
    if (read.levels.isEmpty()) {
        return refuse(problem, QStringLiteral("the set holds no level"));
    }
    // Forced to fit the levels read: a count of 50 with 12 levels becomes 12, and 0 becomes 1.
    read.count = std::clamp(read.count, 1, int(read.levels.size()));
    set = read;
    return true;
}

QStringList LevelSetDesign::toLines() const
{
    // The mode line is always written, ".1" or ".0", even for a set read without one.
    QStringList lines { moveLimited ? QStringLiteral(".1") : QStringLiteral(".0"), QString::number(count) };
    for (qsizetype k = 0; k < levels.size(); ++k) {
        if (k > 0)
            lines << QString(); // the separator
        lines << levels[k].toText(int(k + 1));
    }
    return lines;
}

QByteArray LevelSetDesign::toFile() const
{
    return (toLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

qsizetype LevelSetDesign::headerLine(int index) const
{
    // Each earlier level adds its header, its rows and one separator. With heights 5 and 7, level
    // 0 starts at 2 and level 1 at 2 + 5 + 2 = 9. An index past the last level stops adding.
    qsizetype line = 2; // the mode line and the count
    for (int k = 0; k < index && k < levels.size(); ++k)
        line += levels[k].height() + 2;
    return line;
}
