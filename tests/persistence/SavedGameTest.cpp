/*
 * Tests saved games end to end: saveGame writes a board with a game score and a level set's name
 * as CRLF text, loadSavedGame restores it into a Board, finding a named set among the given
 * folders, and readSavedGameSummary reads only the score, level and name for a listing. Each test
 * works in its own temporary folder through the fixture's helpers, and load always offers the
 * built-in set and the fixture's levels folder. The tests pin down the exact bytes, a faithful
 * round trip in mid-play, how set names are encoded, that a save replaces its file only once fully
 * written, and that cut, padded or impossible files fail and leave no level.
 */
#include "persistence/SavedGame.h"

#include "engine/Board.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelFile.h"

#include "tests/engine/LevelFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class SavedGameTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    QString levelsFolder() const { return folder.path() + QStringLiteral("/levels/"); }

    // A file that cannot be opened reads as empty, so a missing file fails the comparison that
    // follows.
    QByteArray readBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // gameScore and setName are passed through as given and may stay null.
    bool load(Board& board, const QString& name, int* gameScore = nullptr, QString* setName = nullptr)
    {
        return loadSavedGame(board, path(name), gameScore, builtInLevelSet(), { levelsFolder() }, setName);
    }

    // Level 12 in mid-play: a red block burns in the fire pit and vanishes.
    Board burningLevel12()
    {
        // After two taps and 45 steps the board holds a positive vanish countdown and a sealed
        // cell, the state a save must carry through; each call returns a board of its own.
        Board board;
        EXPECT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 12));
        startPlaying(board);
        EXPECT_TRUE(board.tap(centreOf(4), centreOf(1)));
        EXPECT_TRUE(board.tap(centreOf(3), centreOf(1)));
        stepTimes(board, 45);
        EXPECT_GT(board.vanishCountdown, 0);
        EXPECT_EQ(board.terrainAt(3, 7), ObjectKind::Sealed);
        return board;
    }

    QTemporaryDir folder;
};

// Every field the file keeps.
void expectSameBoard(const Board& restored, const Board& saved)
{
    // Sealed terrain is expected back as empty and every other cell kind for kind; objects are
    // compared in list order, each column then the fixtures, and the selection by position only,
    // and only when it names an object above the wall marker.
    EXPECT_EQ(restored.width, saved.width);
    EXPECT_EQ(restored.height, saved.height);
    EXPECT_EQ(restored.levelNumber, saved.levelNumber);
    EXPECT_EQ(restored.limit, saved.limit);
    EXPECT_EQ(restored.score, saved.score);
    EXPECT_EQ(restored.vanishCountdown, saved.vanishCountdown);
    EXPECT_EQ(restored.tickCounter, saved.tickCounter);
    EXPECT_EQ(restored.blocksLeft, saved.blocksLeft);
    EXPECT_EQ(restored.moveLimited, saved.moveLimited);
    for (int row = 0; row < saved.height; ++row) {
        for (int col = 0; col < saved.width; ++col) {
            const ObjectKind kind = saved.terrainAt(col, row);
            EXPECT_EQ(restored.terrainAt(col, row), kind == ObjectKind::Sealed ? ObjectKind::Empty : kind);
        }
    }
    const auto sameObjects = [](const Board& a, const ObjectList& listA, const Board& b, const ObjectList& listB) {
        // A failed ASSERT here returns from the lambda alone, so a list of the wrong size stops
        // that list's comparison while the others still run.
        ASSERT_EQ(listA.size(), listB.size());
        for (qsizetype i = 0; i < listA.size(); ++i) {
            const BoardObject& x = a.object(listA[i]);
            const BoardObject& y = b.object(listB[i]);
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.hasCursor, y.hasCursor);
            EXPECT_EQ(x.carried, y.carried);
            EXPECT_EQ(x.frame, y.frame);
            EXPECT_EQ(x.x, y.x);
            EXPECT_EQ(x.y, y.y);
            EXPECT_EQ(x.col, y.col);
            EXPECT_EQ(x.row, y.row);
            EXPECT_EQ(x.pathCol1, y.pathCol1);
            EXPECT_EQ(x.pathRow1, y.pathRow1);
            EXPECT_EQ(x.pathCol2, y.pathCol2);
            EXPECT_EQ(x.pathRow2, y.pathRow2);
            EXPECT_EQ(x.vy, y.vy);
            EXPECT_EQ(x.vx, y.vx);
            EXPECT_EQ(x.riding, y.riding);
            EXPECT_EQ(x.countdown, y.countdown);
            EXPECT_EQ(x.stepped, y.stepped);
            EXPECT_EQ(x.goingDown, y.goingDown);
        }
    };
    for (int c = 0; c < saved.width; ++c)
        sameObjects(restored, restored.column(c), saved, saved.column(c));
    sameObjects(restored, restored.fixtures(), saved, saved.fixtures());
    if (saved.selected != Board::noObject && saved.selected > Board::wallMarkerId) {
        ASSERT_NE(restored.selectedObject(), nullptr);
        EXPECT_EQ(restored.selectedObject()->x, saved.selectedObject()->x);
        EXPECT_EQ(restored.selectedObject()->y, saved.selectedObject()->y);
    }
}

TEST_F(SavedGameTest, TheFileIsByteForByteTheFormat)
{
    Board board;
    // Header numbers are written without leading zeros: "7-03-02-020" becomes "7-3-2-20".
    ASSERT_TRUE(loadLevel(board, "7-03-02-020", { "RCF", "WWW" }));
    board.moveLimited = true;
    ASSERT_TRUE(saveGame(board, path("exact.puzzle"), 100, QStringLiteral("Mine")));
    const QByteArray expected =
        ".1\r\n"
        "7-3-2-20\r\n"
        "Mine\r\n"
        "100\r\n"
        "0\r\n"
        "\r\n"
        ".b.\r\n"
        "www\r\n"
        "\r\n"
        "0-1\r\n"
        "0-0-0-0-0.000000-0.000000-0-0-0-0-0-0-0.000000-0.000000-0-0-0-0\r\n"
        "1-1\r\n"
        "6-0-0-0-20.000000-0.000000-1-0-1-0-0-0-0.000000-0.000000-0-0-0-0\r\n"
        "2-0\r\n"
        "\r\n"
        "1\r\n"
        "8-0-0-0-40.000000-0.000000-2-0-2-0-0-0-0.000000-0.000000-0-0-0-0\r\n"
        "\r\n"
        "0-50-1\r\n"
        "\n";
    // The file is the text ending in CRLF followed by one extra LF.
    EXPECT_EQ(readBytes("exact.puzzle"), expected);
}

TEST_F(SavedGameTest, ASelectedCarriedCyanBlockGivesThePublishedRecord)
{
    Board board;
    ASSERT_TRUE(loadLevel(board, "001-04-07-020", { "W..W", "W..W", "W..W", "W..W", "W..W", "W.AW", "WWWW" }));
    startPlaying(board);
    ASSERT_TRUE(board.tap(centreOf(2), centreOf(5)));
    board.step();
    // After one step the carried block's record must match this line field for field, floats in
    // six-decimal form.
    EXPECT_TRUE(savedGameText(board, 0, QString())
                    .contains(QStringLiteral("\r\n13-1-1-0-40.000000-100.000000-2-5-2-5-0-0-0.000000-0.000000-0-0-1-0\r\n")));
}

TEST_F(SavedGameTest, AnElevatorGoingUpIsWrittenWithTwoMinusSignsAndComesBack)
{
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 4));
    startPlaying(board);
    stepTimes(board, 3);
    ASSERT_EQ(findInColumn(board, 2, ObjectKind::Elevator)->vy, -2.0f);
    ASSERT_TRUE(saveGame(board, path("up.puzzle"), 0, QString()));
    // The separator is a minus too, so a speed of -2 follows it as "--2.000000"; the reader must
    // take the second minus as the sign, as the restore below shows.
    EXPECT_TRUE(readBytes("up.puzzle").contains("-2-2-2-3--2.000000-0.000000-1-"));

    Board restored;
    ASSERT_TRUE(load(restored, "up.puzzle"));
    EXPECT_EQ(findInColumn(restored, 2, ObjectKind::Elevator)->vy, -2.0f);
}

TEST_F(SavedGameTest, ABoardInMidPlayComesBackExactly)
{
    const Board saved = burningLevel12();
    ASSERT_TRUE(saveGame(saved, path("mid.puzzle"), 320, QString()));

    Board restored;
    int gameScore = -1;
    QString setName = QStringLiteral("stale");
    ASSERT_TRUE(load(restored, "mid.puzzle", &gameScore, &setName));
    EXPECT_EQ(restored.state, BoardState::Playing);
    EXPECT_EQ(gameScore, 320);
    EXPECT_TRUE(setName.isEmpty());
    // The restored level count is the first entry of the built-in set, read as a number.
    EXPECT_EQ(restored.levelCount, builtInLevelSet().first().toInt());
    EXPECT_TRUE(restored.checkMatches);
    EXPECT_TRUE(restored.hudDirty);
    expectSameBoard(restored, saved);

    // A sealed cell comes back open; its fire pit, still burning, seals it
    // again only if it finds another block, so the rest of play matches.
    ASSERT_TRUE(saveGame(restored, path("again.puzzle"), 320, QString()));
    const QByteArray original = readBytes("mid.puzzle");
    const QByteArray again = readBytes("again.puzzle");
    // The only difference allowed is every 't' becoming '.', so the sealed cell's letter must be
    // the only 't' in the file.
    EXPECT_EQ(QString::fromLatin1(again), QString::fromLatin1(original).replace(QLatin1Char('t'), QLatin1Char('.')));
}

TEST_F(SavedGameTest, ALevelSetSaveReadsItsFileAgainAndFailsWithoutIt)
{
    ASSERT_TRUE(QDir().mkpath(levelsFolder()));
    QFile set(levelsFolder() + QStringLiteral("Mine.levels"));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    // The set holds level 5 under a count line of 9, which the restore takes as its levelCount.
    set.write(".1\r\n9\r\n5-04-02-007\r\nR.Y.\r\nWWWW");
    set.close();

    Board board;
    ASSERT_TRUE(loadLevelFile(board, set.fileName(), 5));
    startPlaying(board);
    ASSERT_TRUE(saveGame(board, path("set.puzzle"), 12, QStringLiteral("Mine")));
    EXPECT_TRUE(readBytes("set.puzzle").startsWith(".1\r\n5-4-2-7\r\nMine\r\n12\r\n"));

    Board restored;
    QString setName;
    ASSERT_TRUE(load(restored, "set.puzzle", nullptr, &setName));
    EXPECT_EQ(setName, QStringLiteral("Mine"));
    EXPECT_EQ(restored.levelCount, 9);
    EXPECT_TRUE(restored.moveLimited);
    EXPECT_EQ(restored.cachedFileName, set.fileName());

    ASSERT_TRUE(set.remove());
    EXPECT_FALSE(load(restored, "set.puzzle"));
    // Restoring needs the set's file again, not just the saved board: without it the load fails
    // and leaves no level.
    EXPECT_EQ(restored.state, BoardState::NoLevel);
}

// A name beyond Latin-1 was written with a zero byte in its place: "Game
// saved.", but the file never listed again.
TEST_F(SavedGameTest, EverySetNameComesBackAsItselfAndLatin1NamesKeepTheirBytes)
{
    ASSERT_TRUE(QDir().mkpath(levelsFolder()));
    // A name within Latin-1, one with a character just past it, and one with characters beyond the
    // Basic Multilingual Plane; each must come back unchanged from both the full load and the
    // summary.
    for (const QString& name :
         { QStringLiteral("Caf\u00e9"), QStringLiteral("Caf\u20ac"), QStringLiteral("\u4e2d \U0001F600 x") }) {
        SCOPED_TRACE(name.toStdString());
        QFile set(levelsFolder() + name + QStringLiteral(".levels"));
        ASSERT_TRUE(set.open(QIODevice::WriteOnly));
        set.write("1\r\n1-03-02-010\r\nR.R\r\nWWW");
        set.close();
        Board board;
        ASSERT_TRUE(loadLevelFile(board, set.fileName(), 1));
        ASSERT_TRUE(saveGame(board, path("named.puzzle"), 5, name));

        Board restored;
        QString setName;
        ASSERT_TRUE(load(restored, "named.puzzle", nullptr, &setName));
        EXPECT_EQ(setName, name);
        unsigned score = 0;
        int level = 0;
        QString listed;
        ASSERT_TRUE(readSavedGameSummary(path("named.puzzle"), score, level, listed));
        EXPECT_EQ(listed, name);
    }
    // After the loop the file holds the last name's save.
    EXPECT_TRUE(readBytes("named.puzzle").startsWith("1-3-2-10\r\n/\xe4\xb8\xad \xf0\x9f\x98\x80 x\r\n"))
        << "beyond Latin-1: a '/', which no set's name holds, and the name in UTF-8";

    Board board;
    ASSERT_TRUE(loadLevelFile(board, levelsFolder() + QStringLiteral("Caf\u00e9.levels"), 1));
    ASSERT_TRUE(saveGame(board, path("latin1.puzzle"), 5, QStringLiteral("Caf\u00e9")));
    EXPECT_TRUE(readBytes("latin1.puzzle").startsWith("1-3-2-10\r\nCaf\xe9\r\n")) << "one byte a character, as always";

    // A name that would break the file's lines is not saved at all.
    EXPECT_FALSE(saveGame(board, path("broken.puzzle"), 5, QStringLiteral("two\r\nlines")));
    // The failed save leaves no file at all, not even an empty one.
    EXPECT_FALSE(QFile::exists(path("broken.puzzle")));
}

TEST_F(SavedGameTest, ABuiltInSaveHasAnEmptySetNameAndKeepsItsLevelNumber)
{
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
    startPlaying(board);
    const QString text = savedGameText(board, 0, QString());
    // A built-in save has an empty name line between the header and the two scores; swapping the
    // header's first character, "1", for "9" below makes the copy name level 9.
    EXPECT_TRUE(text.startsWith(QStringLiteral("1-8-7-20\r\n\r\n0\r\n0\r\n\r\n")));

    // Level 9 is not in the built-in set yet: the restore still works and
    // keeps the saved number rather than that of the last level searched.
    writeBytes("nine.puzzle", QString(text).replace(0, 1, QStringLiteral("9")).toLatin1());
    Board restored;
    ASSERT_TRUE(load(restored, "nine.puzzle"));
    EXPECT_EQ(restored.levelNumber, 9);
    EXPECT_EQ(restored.state, BoardState::Playing);
}

TEST_F(SavedGameTest, SavingReplacesAnEarlierFileWholeAndLeavesNothingElse)
{
    // A long filler: rewriting the file in place without cutting it would leave a tail of 'x'
    // after the new text.
    writeBytes("slot.puzzle", QByteArray(10000, 'x'));
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
    ASSERT_TRUE(saveGame(board, path("slot.puzzle"), 0, QString()));
    EXPECT_EQ(readBytes("slot.puzzle"), (savedGameText(board, 0, QString()) + QLatin1Char('\n')).toLatin1());
    // Only the target remains, so no side file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "slot.puzzle" });

    EXPECT_FALSE(saveGame(board, path("no/such/folder/x.puzzle"), 0, QString()));
}

// Two games saving under one name shared one unfinished file, and each
// truncated what the other was writing.
TEST_F(SavedGameTest, ASaveIsWrittenInAFileOfItsOwnAndLeavesAnotherWritersAlone)
{
    // Another writer is played by a side file beside the target, held under an exclusive flock;
    // the save must still succeed without touching that file's bytes.
    writeBytes("slot.puzzle.saving", "another game's");
    const int held = ::open(QFile::encodeName(path("slot.puzzle.saving")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
    ASSERT_TRUE(saveGame(board, path("slot.puzzle"), 0, QString()));
    EXPECT_EQ(readBytes("slot.puzzle"), (savedGameText(board, 0, QString()) + QLatin1Char('\n')).toLatin1());
    EXPECT_EQ(readBytes("slot.puzzle.saving"), QByteArray("another game's"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList { "slot.puzzle", "slot.puzzle.saving" }));
    ::close(held);
}

TEST_F(SavedGameTest, ASaveThatCannotBeWrittenKeepsTheEarlierFile)
{
    writeBytes("kept.puzzle", "earlier");
    // The target is a folder's name: the new text is written beside it but
    // cannot replace it.
    ASSERT_TRUE(QDir().mkpath(path("folder.puzzle")));
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
    EXPECT_FALSE(saveGame(board, path("folder.puzzle"), 0, QString()));
    // With the folder left out of the list, no side file remains, and the other save is untouched.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "kept.puzzle" });
    EXPECT_EQ(readBytes("kept.puzzle"), QByteArray("earlier"));
}

TEST_F(SavedGameTest, FloatsAreWrittenAsPrintfWritesThemInAnyLocale)
{
    const float values[] = { 0.0f, -0.0f, 20.0f, -2.0f, 39.6f, 1.0f / 3.0f, 0.0078125f, 123456.789f, 1e-7f, -1e-7f };
    // Whether a locale with a decimal comma exists here; without one only the C locale is tested.
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (float value : values) {
        char expected[64];
        std::setlocale(LC_NUMERIC, "C");
        // The expected text is made under the C locale each time, then the comma locale is
        // restored for the save.
        std::snprintf(expected, sizeof expected, "%f", double(value));
        if (commaLocale)
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        Board board;
        ASSERT_TRUE(loadLevel(board, "001-01-01-001", { "R" }));
        board.changeObject(board.column(0)[0], [value](BoardObject& o) { o.vx = value; });
        // For this one-cell board the line at index 8 is the block's record, ending with vx and
        // four zero fields.
        const QString record = savedGameText(board, 0, QString()).split(QStringLiteral("\r\n"))[8];
        EXPECT_TRUE(record.endsWith(QStringLiteral("-%1-0-0-0-0").arg(QLatin1String(expected)))) << expected;
    }
    std::setlocale(LC_NUMERIC, "C");
}

TEST_F(SavedGameTest, ASummaryAddsTheGameScoreToTheBoardScore)
{
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 12));
    board.score = 64;
    board.moveLimited = true;
    ASSERT_TRUE(saveGame(board, path("summary.puzzle"), 100, QStringLiteral("Set")));
    unsigned score = 0;
    int level = 0;
    QString name = QStringLiteral("Name: ");
    ASSERT_TRUE(readSavedGameSummary(path("summary.puzzle"), score, level, name));
    // 64 on the board plus a game score of 100.
    EXPECT_EQ(score, 164u);
    EXPECT_EQ(level, 12);
    EXPECT_EQ(name, QStringLiteral("Name: Set"));

    // Scores are written unsigned; the largest was listed as -1.
    ASSERT_TRUE(saveGame(board, path("largest.puzzle"), int(4294967231u), QStringLiteral("Set")));
    QString largestName;
    ASSERT_TRUE(readSavedGameSummary(path("largest.puzzle"), score, level, largestName));
    // int(4294967231u) is -65; added to the board's 64 it gives -1, which read back unsigned is
    // 4294967295, the largest value.
    EXPECT_EQ(score, 4294967295u);

    // The score line "many" is not a number.
    writeBytes("bad.puzzle", "12-8-9-45\r\nSet\r\nmany\r\n64\r\n");
    EXPECT_FALSE(readSavedGameSummary(path("bad.puzzle"), score, level, name));
    EXPECT_FALSE(readSavedGameSummary(path("missing.puzzle"), score, level, name));
    // The summary appends to the name it is given, and the failed reads left it as the first read
    // made it.
    EXPECT_EQ(name, QStringLiteral("Name: Set"));
}

// A save padded with junk froze the saved-games list and took gigabytes.
TEST_F(SavedGameTest, TheLargestSaveLoadsWhileALargerFileIsRefused)
{
    // Every column of the largest board full and a fixture on every cell,
    // each record with its fields at their longest.
    Board board;
    ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 50));
    board.setUp(Board::maxWidth, Board::maxHeight);
    const auto longest = [](int col, int row) {
        // INT_MIN is the longest int in decimal, eleven characters with its sign, and the floats
        // take the last cell's position and a large negative speed, so every record is at its
        // longest while the file must still load.
        BoardObject o(col, row, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, ObjectKind::Red, true, true);
        o.x = float(Board::cellSize * (Board::maxWidth - 1));
        o.y = float(Board::cellSize * (Board::maxHeight - 1));
        o.vx = o.vy = -float(Board::cellSize * Board::maxHeight);
        o.countdown = INT_MIN;
        return o;
    };
    for (int col = 0; col < Board::maxWidth; ++col) {
        for (int row = 0; row < Board::maxHeight; ++row) {
            board.addToColumn(col, longest(col, row));
            board.addFixture(longest(col, row));
        }
    }
    board.tickCounter = board.blocksLeft = INT_MAX;
    ASSERT_TRUE(saveGame(board, path("largest.puzzle"), INT_MAX, QString()));
    Board restored;
    EXPECT_TRUE(load(restored, "largest.puzzle"));

    QFile padded(path("largest.puzzle"));
    // Grown to 1 MiB, the file fails both readers even though its start is the save that just
    // loaded.
    ASSERT_TRUE(padded.resize(1 << 20));  // zero bytes, which reading would drop
    EXPECT_FALSE(load(restored, "largest.puzzle"));
    unsigned score = 0;
    int level = 0;
    QString name;
    EXPECT_FALSE(readSavedGameSummary(path("largest.puzzle"), score, level, name)) << "not listed either";
}

TEST_F(SavedGameTest, AFileThatBreaksOffAnywhereFailsAndLeavesNoLevel)
{
    ASSERT_TRUE(saveGame(burningLevel12(), path("whole.puzzle"), 5, QString()));
    const QByteArray whole = readBytes("whole.puzzle");
    const QList<QByteArray> lines = whole.split('\n');
    // The file ends in CRLF and an extra LF, so splitting on LF leaves two empty pieces last;
    // stopping before them means every cut, from an empty file upward, drops at least the final
    // counters line.
    for (qsizetype kept = 0; kept < lines.size() - 2; ++kept) {
        QByteArray cut;
        for (qsizetype i = 0; i < kept; ++i)
            cut += lines[i] + '\n';
        writeBytes("cut.puzzle", cut);
        Board board;
        // The board holds a level first, so the failing load is seen to clear it.
        ASSERT_TRUE(loadBuiltInLevel(board, builtInLevelSet(), 1));
        int gameScore = -1;
        EXPECT_FALSE(load(board, "cut.puzzle", &gameScore)) << kept << " lines";
        EXPECT_EQ(board.state, BoardState::NoLevel);
        // The game score is left untouched on failure.
        EXPECT_EQ(gameScore, -1);
    }
    Board board;
    EXPECT_FALSE(load(board, "missing.puzzle"));
    EXPECT_TRUE(load(board, "whole.puzzle"));
}

TEST_F(SavedGameTest, ValuesNoGameCanHoldAreRefused)
{
    Board base;
    ASSERT_TRUE(loadLevel(base, "001-04-03-020", { "R..T", ".M0101F.", "WWWW" }));
    const QString good = savedGameText(base, 0, QString());
    const QStringList lines = good.split(QStringLiteral("\r\n"));
    // Lines: 0 header, 1 name, 2 and 3 scores, 5 to 7 terrain, 9 "0-1", 10
    // the red block, 11 "1-1", 12 the elevator, 16 the fixture count, 17 the
    // trap door, 18 the fire pit, 20 the counters.
    ASSERT_EQ(lines[9], QStringLiteral("0-1"));
    ASSERT_EQ(lines[16], QStringLiteral("2"));
    // Replaces one field of a line, counting fields between minus signs; this holds only where no
    // earlier field is negative, since a sign splits like a separator.
    const auto withField = [&](int line, int field, const QString& value) {
        QStringList fields = lines[line].split(QLatin1Char('-'));
        fields[field] = value;
        QStringList changed = lines;
        changed[line] = fields.join(QLatin1Char('-'));
        return changed.join(QStringLiteral("\r\n"));
    };
    const auto withLine = [&](int line, const QString& value) {
        QStringList changed = lines;
        changed[line] = value;
        return changed.join(QStringLiteral("\r\n"));
    };
    struct Case {
        const char* name;
        QString text;
    };
    // Each case changes one value of the good save: field 0 of a record is its kind, 4 and 5 its x
    // and y, 6 and 7 its column and row, and 4294967295 is the unsigned form of -1.
    const Case cases[] = {
        { "kind 15", withField(10, 0, "15") },
        { "column off the board", withField(10, 6, "9") },
        { "object in another column's list", withField(10, 6, "1") },
        { "row off the board", withField(10, 7, "3") },
        { "x off the board", withField(10, 4, "1000000000.000000") },
        { "y past the last row", withField(10, 5, "41.000000") },
        { "x not a number", withField(10, 4, "nan") },
        { "huge speed", withField(10, 12, "100000.000000") },
        { "elevator path off the board", withField(12, 11, "7") },
        { "trap door gap", withField(17, 3, "5") },
        { "fire frame", withField(18, 3, "10") },
        { "freeze timer", withField(18, 12, "7.000000") },
        { "too many objects in a column", withLine(9, "0-4") },
        { "negative fixture count", withLine(16, "4294967295") },
        { "too many fixtures", withLine(16, "13") },
        { "vanishing too long", withLine(20, "17-50-1") },
        { "negative time counter", withLine(20, "0--1-1") },
        { "two counters", withLine(20, "0-50") },
        { "score overflowing", withLine(3, "99999999999") },
        { "board too wide", withLine(0, "1-13-3-20") },
        { "level its set does not hold", withLine(0, "999-4-3-20") },
        { "unknown terrain letter", withLine(6, "x...") },
        { "short terrain row", withLine(6, "..") },
    };
    for (const Case& c : cases) {
        writeBytes("bad.puzzle", c.text.toLatin1());
        Board board;
        EXPECT_FALSE(load(board, "bad.puzzle")) << c.name;
        EXPECT_EQ(board.state, BoardState::NoLevel) << c.name;
    }
    // The unchanged text loads, so each failure above comes from its one change.
    writeBytes("good.puzzle", good.toLatin1());
    Board board;
    EXPECT_TRUE(load(board, "good.puzzle"));
}

} // namespace
