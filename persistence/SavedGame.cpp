#include "persistence/SavedGame.h"

#include "base/DataFile.h"
#include "base/WholeFile.h"
#include "engine/Board.h"
#include "levels/LevelFile.h"
#include "levels/LevelText.h"
#include "levels/TextScanner.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// The largest saved game the game can write: every column of the largest
// board full, a fixture on every cell, each record of 18 fields at most 16
// characters long, and a few lines around them. Anything larger is no saved
// game and is not read.
constexpr qint64 recordBytes = 18 * 17 + 2;
constexpr qint64 maxSavedGameBytes = 4096 + 2 * Board::maxCells * recordBytes;

// The summary's lines: the mode line, the header, the level set's name and
// the two scores.
constexpr qsizetype summaryLines = 5;

// Beyond Latin-1, a level set's name is written as this and the name's UTF-8
// bytes, one character a byte: no set's name holds a '/', so no name written
// one character a byte, as every earlier save holds it, reads otherwise.
constexpr char16_t utf8NameMark = u'/';

// The line of the level set's name; empty when no line can hold it (a zero
// or a line break in it).
std::optional<QString> setNameLine(const QString& name)
{
    if (name.contains(QChar(0)) || name.contains(lineEnd))
        return std::nullopt;
    for (const QChar c : name) {
        if (c.unicode() > 0xff)
            return QChar(utf8NameMark) + QString::fromLatin1(name.toUtf8());
    }
    return name;
}

// The name the line holds; false when its UTF-8 is broken.
bool setNameFromLine(const QString& line, QString& name)
{
    if (!line.startsWith(QChar(utf8NameMark))) {
        name = line;
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    name = decoder(line.sliced(1).toLatin1());
    return !decoder.hasError();
}

// A line of "-"-separated numbers, built in place: a saved game holds a
// record of 18 fields per object, and a string per field cost an allocation
// each. Floats as printf's "%f" writes them in the C locale, whatever the
// program's locale is.
class NumberLine {
public:
    NumberLine& operator<<(int value) { return put([=](char* at, char* end) { return std::to_chars(at, end, value); }); }
    // The header, score and count lines are written as unsigned 32-bit values.
    NumberLine& operator<<(quint32 value)
    {
        return put([=](char* at, char* end) { return std::to_chars(at, end, value); });
    }
    NumberLine& operator<<(bool value) { return *this << int(value); }
    NumberLine& operator<<(float value)
    {
        return put([=](char* at, char* end) {
            return std::to_chars(at, end, double(value), std::chars_format::fixed, 6);
        });
    }

    void appendTo(QString& text) const
    {
        text += QLatin1StringView(buffer.data(), at - buffer.data());
        text += lineEnd;
    }

private:
    template <typename Write>
    NumberLine& put(Write write)
    {
        char* const end = buffer.data() + buffer.size();
        char* start = at;
        if (start != buffer.data() && start != end)
            *start++ = '-';
        const auto written = write(start, end);
        if (written.ec == std::errc())
            at = written.ptr;
        return *this;
    }

    // The widest float ("-3.4e38" in full, six decimals) takes 47 characters:
    // 18 of them fit with their separators.
    std::array<char, 18 * 48> buffer;
    char* at = buffer.data();
};

QChar terrainLetter(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Wall: return QLatin1Char('w');
    case ObjectKind::DamagedPlatform: return QLatin1Char('b');
    case ObjectKind::Empty: return QLatin1Char('.');
    case ObjectKind::Sealed: return QLatin1Char('t');
    default: return QChar();
    }
}

void appendRecord(QString& text, const BoardObject& o)
{
    NumberLine line;
    line << int(o.kind) << o.hasCursor << o.carried << o.frame << o.x << o.y << o.col << o.row << o.pathCol1
         << o.pathRow1 << o.pathCol2 << o.pathRow2 << o.vy << o.vx << o.riding << o.countdown << o.stepped
         << o.goingDown;
    line.appendTo(text);
}

// Reads the "-"-separated fields of an object record in order.
class RecordReader {
public:
    explicit RecordReader(QStringView line)
        : scanner(line)
    {
    }

    bool next(int& value) { return separator() && scanner.readInt(value); }
    bool next(float& value) { return separator() && scanner.readFloat(value); }
    bool next(bool& value)
    {
        int number = 0;
        if (!next(number))
            return false;
        value = number != 0;
        return true;
    }

private:
    bool separator()
    {
        if (first) {
            first = false;
            return true;
        }
        return scanner.expect(QLatin1Char('-'));
    }

    TextScanner scanner;
    bool first = true;
};

bool readRecord(QStringView line, BoardObject& o)
{
    RecordReader reader(line);
    int kind = 0;
    const bool read = reader.next(kind) && reader.next(o.hasCursor) && reader.next(o.carried)
        && reader.next(o.frame) && reader.next(o.x) && reader.next(o.y) && reader.next(o.col)
        && reader.next(o.row) && reader.next(o.pathCol1) && reader.next(o.pathRow1)
        && reader.next(o.pathCol2) && reader.next(o.pathRow2) && reader.next(o.vy) && reader.next(o.vx)
        && reader.next(o.riding) && reader.next(o.countdown) && reader.next(o.stepped)
        && reader.next(o.goingDown);
    if (!read || !isValidKind(kind))
        return false;
    o.kind = ObjectKind(kind);
    return true;
}

// Whether an object could stand on this board in a game: its cell and its
// whole area on the board, an elevator's path too, speeds and animation
// stages in their ranges. The engine relies on no more than this.
bool fitsBoard(const BoardObject& o, const Board& board)
{
    // No speed ever crosses more than the tallest board in one step.
    constexpr float maxSpeed = float(Board::cellSize * Board::maxHeight);
    const auto onBoard = [&](int col, int row) {
        return col >= 0 && col < board.width && row >= 0 && row < board.height;
    };
    if (!onBoard(o.col, o.row))
        return false;
    if (!(o.x >= 0 && o.x <= float(Board::cellSize * (board.width - 1))
          && o.y >= 0 && o.y <= float(Board::cellSize * (board.height - 1))))
        return false;
    if (!(std::fabs(o.vx) <= maxSpeed && std::fabs(o.vy) <= maxSpeed))
        return false;
    switch (o.kind) {
    case ObjectKind::Elevator:
        return onBoard(o.pathCol1, o.pathRow1) && onBoard(o.pathCol2, o.pathRow2);
    case ObjectKind::DamagedPlatform:
        return o.frame >= 0 && o.frame < Board::crackStages;
    case ObjectKind::FirePit:
        return o.frame >= 0 && o.frame < Board::fireFrames && o.vy >= 0 && o.vy <= Board::freezeTime;
    case ObjectKind::TrapDoor:
        return o.frame >= 0 && o.frame <= 4;
    default:
        return true;
    }
}

// Walks the lines of a saved game.
class SavedGameReader {
public:
    explicit SavedGameReader(QStringList lines)
        : lines(std::move(lines))
    {
    }

    bool hasLine() const { return at < lines.size(); }
    const QString& peek() const { return lines[at]; }
    bool next(QString& line)
    {
        if (!hasLine())
            return false;
        line = lines[at++];
        return true;
    }
    bool skip() { return at++ < lines.size(); }
    bool nextSetName(QString& name)
    {
        QString line;
        return next(line) && setNameFromLine(line, name);
    }
    bool nextInts(std::initializer_list<int*> values)
    {
        QString line;
        return next(line) && TextScanner(line).readInts(QLatin1Char('-'), values);
    }
    // The optional mode line: true when it says the level counts moves.
    bool readModeLine()
    {
        if (!hasLine() || !peek().startsWith(QLatin1Char('.')))
            return false;
        QString line;
        next(line);
        return line.size() > 1 && line[1] == QLatin1Char('1');
    }

private:
    QStringList lines;
    qsizetype at = 0;
};

bool readTerrain(SavedGameReader& reader, Board& board)
{
    for (int row = 0; row < board.height; ++row) {
        QString line;
        if (!reader.next(line) || line.size() < board.width)
            return false;
        for (int col = 0; col < board.width; ++col) {
            switch (line[col].unicode()) {
            case '.':
            case 't':  // a sealed cell comes back open; its fixture is restored with it
                board.setTerrain(col, row, ObjectKind::Empty);
                break;
            case 'b':
                board.setTerrain(col, row, ObjectKind::DamagedPlatform);
                break;
            case 'w':
                board.setTerrain(col, row, ObjectKind::Wall);
                break;
            default:
                return false;
            }
        }
    }
    return true;
}

bool readObjects(SavedGameReader& reader, Board& board)
{
    for (int c = 0; c < board.width; ++c) {
        int column = 0;
        int count = 0;
        // The column number is not checked; the lines come in column order.
        if (!reader.nextInts({ &column, &count }) || count < 0 || count > board.height)
            return false;
        for (int i = 0; i < count; ++i) {
            QString line;
            BoardObject o;
            if (!reader.next(line) || !readRecord(line, o) || o.col != c || !fitsBoard(o, board))
                return false;
            const ObjectId id = board.addToColumn(c, o);
            if (o.hasCursor)
                board.selected = id;
        }
    }
    return true;
}

bool readFixtures(SavedGameReader& reader, Board& board)
{
    int count = 0;
    if (!reader.nextInts({ &count }) || count < 0 || count > board.width * board.height)
        return false;
    for (int i = 0; i < count; ++i) {
        QString line;
        BoardObject o;
        if (!reader.next(line) || !readRecord(line, o) || !fitsBoard(o, board))
            return false;
        board.addFixture(o);
    }
    return true;
}

bool restore(Board& board, const QString& path, int& gameScore, const QStringList& builtInLines,
             const QStringList& levelsFolders, QString& levelSetName)
{
    QStringList lines;
    if (!readLines(path, lines, { maxSavedGameBytes }))
        return false;
    SavedGameReader reader(lines);
    reader.readModeLine();  // the level set's own mode line counts

    QString line;
    LevelHeader header;
    if (!reader.next(line) || !parseHeader(line, header) || !reader.nextSetName(levelSetName))
        return false;

    // Reading the level again restores the level count, the mode and the
    // level-set cache; the saved game replaces everything else.
    if (!levelSetName.isEmpty()) {
        if (!loadLevelFile(board, levelSetPath(levelsFolders, levelSetName), header.number))
            return false;
    } else if (!loadBuiltInLevel(board, builtInLines, header.number)) {
        return false;  // a level the set does not hold could not be restarted
    }
    board.setUp(header.width, header.height);
    board.levelNumber = header.number;
    board.limit = header.limit;

    if (!reader.nextInts({ &gameScore }) || !reader.nextInts({ &board.score }) || !reader.skip())
        return false;
    if (!readTerrain(reader, board) || !reader.skip())
        return false;
    if (!readObjects(reader, board) || !reader.skip())
        return false;
    if (!readFixtures(reader, board) || !reader.skip())
        return false;
    int vanishCountdown = 0;
    int tickCounter = 0;
    int blocksLeft = 0;
    if (!reader.nextInts({ &vanishCountdown, &tickCounter, &blocksLeft }))
        return false;
    if (vanishCountdown < 0 || vanishCountdown > Board::vanishSteps || tickCounter < 0 || blocksLeft < 0)
        return false;
    board.vanishCountdown = vanishCountdown;
    board.tickCounter = tickCounter;
    board.blocksLeft = blocksLeft;
    // The records carry the list order and the riders: no sorting, no
    // markRiders. Play resumes without the intro.
    board.state = BoardState::Playing;
    return true;
}

} // namespace

QString savedGameText(const Board& board, int gameScore, const QString& levelSetName)
{
    const std::optional<QString> nameLine = setNameLine(levelSetName);
    if (!nameLine)
        return QString();
    const auto numbers = [](std::initializer_list<quint32> values) {
        NumberLine line;
        for (quint32 value : values)
            line << value;
        return line;
    };
    QString text;
    text.reserve(256 + board.width * (board.height + 3) + qsizetype(board.objectCount()) * 128);
    if (board.moveLimited)
        text += QStringLiteral(".1") + lineEnd;
    numbers({ quint32(board.levelNumber), quint32(board.width), quint32(board.height), quint32(board.limit) })
        .appendTo(text);
    text += *nameLine + lineEnd;
    numbers({ quint32(gameScore) }).appendTo(text);
    numbers({ quint32(board.score) }).appendTo(text);
    text += lineEnd;
    for (int row = 0; row < board.height; ++row) {
        for (int col = 0; col < board.width; ++col) {
            const QChar letter = terrainLetter(board.terrainAt(col, row));
            if (!letter.isNull())
                text += letter;
        }
        text += lineEnd;
    }
    text += lineEnd;
    for (int c = 0; c < board.width; ++c) {
        const ObjectList& list = board.column(c);
        numbers({ quint32(c), quint32(list.size()) }).appendTo(text);
        for (ObjectId id : list)
            appendRecord(text, board.object(id));
    }
    text += lineEnd;
    numbers({ quint32(board.fixtures().size()) }).appendTo(text);
    for (ObjectId id : board.fixtures())
        appendRecord(text, board.object(id));
    text += lineEnd;
    NumberLine counters;
    counters << board.vanishCountdown << board.tickCounter << board.blocksLeft;
    counters.appendTo(text);
    return text;
}

bool saveGame(const Board& board, const QString& path, int gameScore, const QString& levelSetName)
{
    const QString text = savedGameText(board, gameScore, levelSetName);
    // Ended by one line feed, as the file helpers' writeLine ends a line.
    return !text.isEmpty() && writeWholeFile(path, text.toLatin1() + '\n');
}

QString unusedSavedGameName(const QString& folder, std::uint32_t number)
{
    for (;; ++number) {
        const QString name = QString::number(number) + QStringLiteral(".puzzle");
        if (!QFile::exists(folder + name))
            return name;
    }
}

void recoverUnfinishedSaves(const QString& folder, const QStringList& builtInLines,
                            const QStringList& levelsFolders)
{
    takeUnfinishedWrites(folder, [&](const QString& unfinished, const QString& meantFor) {
        Board board;
        if (!loadSavedGame(board, unfinished, nullptr, builtInLines, levelsFolders)) {
            QFile::remove(unfinished);
            return;
        }
        // Never over a save that took the name meanwhile.
        if (!renameWithoutReplacing(unfinished, meantFor)) {
            const std::uint32_t after = QFileInfo(meantFor).completeBaseName().toUInt() + 1;
            renameWithoutReplacing(unfinished, folder + unusedSavedGameName(folder, after));
        }
    });
}

bool loadSavedGame(Board& board, const QString& path, int* gameScoreOut, const QStringList& builtInLines,
                   const QStringList& levelsFolders, QString* levelSetNameOut)
{
    // Restored into a copy, so a file that breaks off leaves no half-restored board.
    Board restored = board;
    int gameScore = 0;
    QString levelSetName;
    if (!restore(restored, path, gameScore, builtInLines, levelsFolders, levelSetName)) {
        board.state = BoardState::NoLevel;
        return false;
    }
    board = std::move(restored);
    if (gameScoreOut)
        *gameScoreOut = gameScore;
    if (levelSetNameOut)
        *levelSetNameOut = levelSetName;
    return true;
}

bool readSavedGameSummary(const QString& path, unsigned& score, int& levelNumber, QString& levelSetName)
{
    QStringList lines;
    if (!readLines(path, lines, { maxSavedGameBytes, summaryLines }))
        return false;
    SavedGameReader reader(lines);
    reader.readModeLine();
    int number = 0;
    int width = 0;
    int height = 0;
    int limit = 0;
    int gameScore = 0;
    int boardScore = 0;
    QString name;
    if (!reader.nextInts({ &number, &width, &height, &limit }) || !reader.nextSetName(name)
        || !reader.nextInts({ &gameScore }) || !reader.nextInts({ &boardScore }))
        return false;
    // Scores are unsigned, as they are written; the sum is what the status
    // line will show.
    score = unsigned(gameScore) + unsigned(boardScore);
    levelNumber = number;
    levelSetName += name;
    return true;
}
