/*
 * Turns a Board into hand-built JSON text, writing its fields in a fixed order. Helpers escape
 * strings, print floats in shortest round-trip form, and lay out grids and object lists with fixed
 * indentation. boardJson collects each field through a lambda and joins the fields with commas.
 * Objects are looked up by id through board.object, so every id in the columns, in the fixtures
 * and in the selection must refer to an object.
 */
#include "tools/kubrix-levels/BoardJson.h"

#include "engine/Board.h"

#include <charconv>

namespace {

const char* stateName(BoardState state)
{
    switch (state) {
    case BoardState::NoLevel: return "NoLevel";
    case BoardState::Loaded: return "Loaded";
    case BoardState::Intro: return "Intro";
    case BoardState::Playing: return "Playing";
    case BoardState::Over: return "Over";
    }
    // Reached only for a value outside the five listed states.
    return "?";
}

QString quoted(const QString& text)
{
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

// The shortest text that reads back as the same 32-bit float.
QString number(float value)
{
    char text[32];
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString objectJson(const BoardObject& o)
{
    // Bools are written as 0 or 1, not as true or false. The two-argument arg calls fill two
    // placeholders at once, and the argument order must match the placeholder numbering.
    return QStringLiteral("{\"kind\": %1, \"hasCursor\": %2, \"carried\": %3, \"frame\": %4, \"x\": %5, \"y\": %6, "
                          "\"col\": %7, \"row\": %8, \"pathCol1\": %9, \"pathRow1\": %10, \"pathCol2\": %11, "
                          "\"pathRow2\": %12, \"vy\": %13, \"vx\": %14, \"riding\": %15, \"countdown\": %16, "
                          "\"stepped\": %17, \"goingDown\": %18}")
        .arg(int(o.kind)).arg(int(o.hasCursor)).arg(int(o.carried)).arg(o.frame).arg(number(o.x), number(o.y))
        .arg(o.col).arg(o.row).arg(o.pathCol1).arg(o.pathRow1).arg(o.pathCol2).arg(o.pathRow2)
        .arg(number(o.vy), number(o.vx)).arg(int(o.riding)).arg(o.countdown).arg(int(o.stepped))
        .arg(int(o.goingDown));
}

QString objectList(const Board& board, const ObjectList& list, const QString& indent)
{
    // An empty list prints inline as []. Otherwise each object goes on its own line, two spaces
    // past indent, and the closing bracket sits back at indent.
    if (list.isEmpty())
        return QStringLiteral("[]");
    QStringList items;
    for (ObjectId id : list)
        items.append(indent + QStringLiteral("  ") + objectJson(board.object(id)));
    return QStringLiteral("[\n") + items.join(QStringLiteral(",\n")) + QLatin1Char('\n') + indent + QLatin1Char(']');
}

// Rows of the grid, one line each.
template<typename Cell>
QString grid(const Board& board, Cell cell)
{
    QStringList rows;
    for (int row = 0; row < board.height; ++row) {
        QStringList cells;
        for (int col = 0; col < board.width; ++col)
            cells.append(cell(col, row));
        rows.append(QStringLiteral("    [") + cells.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    // A zero-height board prints []. Rows are indented four spaces and the closing bracket two,
    // matching the indentation of the top-level fields.
    return rows.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[\n") + rows.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

QString selectedJson(const Board& board)
{
    // The selection is none, one of the two marker ids, or a block found by searching every column
    // and reported by column and index. An id found in no column also prints null.
    if (board.selected == Board::noObject)
        return QStringLiteral("null");
    if (board.selected == Board::emptyMarkerId)
        return QStringLiteral("\"emptyMarker\"");
    if (board.selected == Board::wallMarkerId)
        return QStringLiteral("\"wallMarker\"");
    for (int c = 0; c < board.width; ++c) {
        const qsizetype index = board.column(c).indexOf(board.selected);
        if (index >= 0)
            return QStringLiteral("{\"column\": %1, \"index\": %2}").arg(c).arg(index);
    }
    return QStringLiteral("null");
}

} // namespace

QString boardJson(const Board& board)
{
    QStringList fields;
    const auto field = [&](const char* name, const QString& value) {
        fields.append(QStringLiteral("  \"%1\": %2").arg(QLatin1String(name), value));
    };

    // Terrain kinds are printed as their integer values, with the top row first.
    field("terrain", grid(board, [&](int col, int row) { return QString::number(int(board.terrainAt(col, row))); }));
    QStringList dirty;
    for (int c = 0; c < board.width; ++c)
        dirty.append(QString::number(int(board.dirtyColumns.test(c))));
    field("dirtyColumns", QLatin1Char('[') + dirty.join(QStringLiteral(", ")) + QLatin1Char(']'));
    QStringList columns;
    for (int c = 0; c < board.width; ++c)
        columns.append(QStringLiteral("    ") + objectList(board, board.column(c), QStringLiteral("    ")));
    field("columns", columns.isEmpty() ? QStringLiteral("[]")
                                       : QStringLiteral("[\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]"));
    // The kind of the block each cell held at the last match search.
    field("cellIndex", grid(board, [&](int col, int row) {
              // A cell with no indexed object, or whose object is not a block, prints null.
              const BoardObject* o = board.indexedObject(col, row);
              return o && o->isBlock() ? QString::number(int(o->kind)) : QStringLiteral("null");
          }));
    field("fixtures", objectList(board, board.fixtures(), QStringLiteral("  ")));
    field("width", QString::number(board.width));
    field("height", QString::number(board.height));
    field("levelNumber", QString::number(board.levelNumber));
    field("limit", QString::number(board.limit));
    // The markers are in neither the columns nor the fixtures, so they are written separately by
    // id.
    field("emptyMarker", objectJson(board.object(Board::emptyMarkerId)));
    field("wallMarker", objectJson(board.object(Board::wallMarkerId)));
    field("selected", selectedJson(board));
    field("vanishCountdown", QString::number(board.vanishCountdown));
    field("checkMatches", flag(board.checkMatches));
    field("tickCounter", QString::number(board.tickCounter));
    field("score", QString::number(board.score));
    field("hudDirty", flag(board.hudDirty));
    field("completed", flag(board.completed));
    // The state is the only enum written by name instead of by number.
    field("state", quoted(QLatin1String(stateName(board.state))));
    field("blocksLeft", QString::number(board.blocksLeft));
    field("levelCount", QString::number(board.levelCount));
    field("stepCounter", QString::number(board.stepCounter));
    field("introStepsLeft", QString::number(board.introStepsLeft));
    field("moveLimited", flag(board.moveLimited));
    QStringList cached;
    for (const QString& line : board.cachedLines)
        cached.append(quoted(line));
    field("cachedLines", QLatin1Char('[') + cached.join(QStringLiteral(", ")) + QLatin1Char(']'));
    field("cachedFileName", quoted(board.cachedFileName));
    // Each field sits on its own line and is separated by commas, and a trailing newline follows
    // the closing brace.
    return QStringLiteral("{\n") + fields.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}
