/*
 * These tests check how levels are loaded from set files on disk. The fixture writes Latin-1 lines
 * joined by CRLF into a temporary folder and loads them into one Board per test. The cases cover
 * the optional mode line that chooses moves or time, levels beyond the stated count, two levels
 * with one number, the board's cache of a file's lines keyed by file name, the file size bound,
 * finding set files across folders with the extension in any case, and a bad header stopping the
 * search for a level.
 */
#include "engine/Board.h"
#include "levels/LevelFile.h"

#include "tests/engine/LevelFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LevelFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QStringList& lines)
    {
        // The name may include a subfolder, such as own/Tactics.levels, which must already exist.
        const QString path = folder.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // CRLF goes between lines with none after the last, and writing to the same name replaces
        // the earlier content.
        file.write(lines.join(QStringLiteral("\r\n")).toLatin1());
        return path;
    }

    // A set of `count` levels numbered from 1, each 3x2 with one more red
    // block than its number says nothing about: its limit is 10 x number.
    static QStringList levels(int count)
    {
        QStringList lines;
        for (int n = 1; n <= count; ++n)
            lines << QStringLiteral("%1-03-02-%2").arg(n).arg(10 * n) << "R.Y" << "WWW" << "";
        return lines;
    }

    // The folder and its files are removed when the fixture is destroyed after each test.
    QTemporaryDir folder;
    Board board;
};

TEST_F(LevelFileTest, TheModeLineChoosesMovesOrTime)
{
    struct Case {
        QStringList firstLines;
        bool moveLimited;
    };
    // A leading . marks the mode line: .1 gives a move limit, while .0, a bare ., or no mode line
    // at all gives a time limit. Text after the digit is ignored.
    const Case cases[] = {
        { { ".1", "2" }, true }, { { ".0", "2" }, false }, { { ".", "2" }, false }, { { "2" }, false },
        { { ".1 moves", "2" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLines.join(QLatin1Char('|')).toStdString());
        // Each case rewrites the same file name with two levels, and level 2's header gives the
        // limit of 20 checked below.
        const QString path = write(QStringLiteral("mode.levels"), c.firstLines + levels(2));
        Board fresh;
        ASSERT_TRUE(loadLevelFile(fresh, path, 2));
        EXPECT_EQ(fresh.moveLimited, c.moveLimited);
        EXPECT_EQ(fresh.levelCount, 2);
        EXPECT_EQ(fresh.levelNumber, 2);
        EXPECT_EQ(fresh.limit, 20);
        EXPECT_EQ(fresh.state, BoardState::Loaded);
    }
}

TEST_F(LevelFileTest, LevelsBeyondTheCountStillLoad)
{
    const QString path = write(QStringLiteral("short-count.levels"), QStringList { "2" } + levels(3));
    // Level 3 loads although the count says 2; levelCount still reports the count line, not the
    // levels found.
    ASSERT_TRUE(loadLevelFile(board, path, 3));
    EXPECT_EQ(board.levelCount, 2);
    EXPECT_FALSE(loadLevelFile(board, path, 4));
    // A failed load leaves the board in NoLevel rather than keeping the level loaded before.
    EXPECT_EQ(board.state, BoardState::NoLevel);
}

TEST_F(LevelFileTest, TheFirstOfTwoLevelsWithOneNumberIsUsed)
{
    const QString path = write(QStringLiteral("twice.levels"),
                               { "2", "1-03-01-010", "R..", "", "1-03-01-099", "B.." });
    ASSERT_TRUE(loadLevelFile(board, path, 1));
    // The block with limit 10 comes first, so it is the one used; the later block with limit 099
    // is never reached.
    EXPECT_EQ(board.limit, 10);
    EXPECT_NE(findInColumn(board, 0, ObjectKind::Red), nullptr);
}

TEST_F(LevelFileTest, TheLinesAreReusedUntilAnotherFileIsRead)
{
    const QString first = write(QStringLiteral("first.levels"), QStringList { "1" } + levels(1));
    const QString second = write(QStringLiteral("second.levels"), QStringList { "1" } + levels(1));
    ASSERT_TRUE(loadLevelFile(board, first, 1));
    EXPECT_EQ(board.cachedFileName, first);

    // Rewriting first.levels changes nothing while its name is still the one cached.
    write(QStringLiteral("first.levels"), { "1", "1-03-02-077", "B.Y", "WWW" });
    ASSERT_TRUE(loadLevelFile(board, first, 1));
    EXPECT_EQ(board.limit, 10);  // the cached text

    ASSERT_TRUE(loadLevelFile(board, second, 1));
    // Loading second.levels replaces the cache, so first.levels is read from disk again and the
    // new limit of 77 appears.
    ASSERT_TRUE(loadLevelFile(board, first, 1));
    EXPECT_EQ(board.limit, 77);  // read again
}

TEST_F(LevelFileTest, ADeletedFileFailsAlthoughItsLinesAreCached)
{
    const QString path = write(QStringLiteral("gone.levels"), QStringList { "2" } + levels(2));
    ASSERT_TRUE(loadLevelFile(board, path, 1));
    ASSERT_TRUE(QFile::remove(path));
    // The cached lines do not save the load: once the file is gone, loading fails and the board
    // goes to NoLevel.
    EXPECT_FALSE(loadLevelFile(board, path, 2));
    EXPECT_EQ(board.state, BoardState::NoLevel);
    EXPECT_FALSE(loadLevelFile(board, folder.path() + QStringLiteral("/never.levels"), 1));
}

TEST_F(LevelFileTest, AFileLargerThanAnyLevelSetIsRefused)
{
    const QString path = write(QStringLiteral("huge.levels"), QStringList { "1" } + levels(1));
    QFile padded(path);
    // Resizing pads the file with zero bytes, one past maxLevelSetBytes here, and that size is
    // refused.
    ASSERT_TRUE(padded.resize(maxLevelSetBytes + 1));
    EXPECT_FALSE(loadLevelFile(board, path, 1));
    ASSERT_TRUE(padded.resize(maxLevelSetBytes));
    EXPECT_TRUE(loadLevelFile(board, path, 1)) << "zero bytes at the end are dropped";
}

TEST_F(LevelFileTest, ASetsFileIsFoundWithItsExtensionInAnyCase)
{
    const QStringList levels { folder.path() + QLatin1Char('/') };
    write(QStringLiteral("Caps.LEVELS"), { "0" });
    write(QStringLiteral("Both.levels"), { "0" });
    write(QStringLiteral("Both.Levels"), { "0" });
    EXPECT_EQ(levelSetPath(levels, "Caps"), levels[0] + "Caps.LEVELS");
    // Both.levels and Both.Levels both exist; the name matching exactly wins.
    EXPECT_EQ(levelSetPath(levels, "Both"), levels[0] + "Both.levels") << "the exact name first";
    // When no file matches, the name keeps the case it was given and gets a lowercase .levels.
    EXPECT_EQ(levelSetPath(levels, "caps"), levels[0] + "caps.levels") << "the name itself keeps its case";
    // A name that climbs out of the folder gives an empty path.
    EXPECT_EQ(levelSetPath(levels, "../Caps"), QString()) << "no way out of the folder";
}

TEST_F(LevelFileTest, ThePlayersSetsHideTheProgramsOfTheSameName)
{
    QDir(folder.path()).mkpath(QStringLiteral("own"));
    QDir(folder.path()).mkpath(QStringLiteral("shipped"));
    const QString own = folder.path() + QStringLiteral("/own/");
    const QString shipped = folder.path() + QStringLiteral("/shipped/");
    write(QStringLiteral("own/Tactics.levels"), { "0" });
    write(QStringLiteral("own/mine.levels"), { "0" });
    write(QStringLiteral("shipped/Tactics.levels"), { "0" });
    write(QStringLiteral("shipped/Zoo.LEVELS"), { "0" });
    write(QStringLiteral("shipped/notes.txt"), { "0" });
    const QStringList folders { own, shipped };

    // Only files with a .levels extension in any case count, so notes.txt is left out. Tactics
    // appears once. The sort is case-sensitive, which puts mine after the capitals.
    EXPECT_EQ(levelSetNames(folders), (QStringList { "Tactics", "Zoo", "mine" })) << "each name once, sorted";
    EXPECT_EQ(levelSetPath(folders, "Tactics"), own + "Tactics.levels");
    EXPECT_EQ(levelSetPath(folders, "Zoo"), shipped + "Zoo.LEVELS");
    // A set found in neither folder gets a path in the first folder.
    EXPECT_EQ(levelSetPath(folders, "Gone"), own + "Gone.levels") << "nowhere: where it would be the player's";
    EXPECT_EQ(levelSetNames({ own + "missing/" }), QStringList()) << "a folder not made yet holds none";
}

TEST_F(LevelFileTest, ASetHoldsTheLevelsItHasWhateverItsCountSays)
{
    const QStringList lines = QStringList { ".1", "5" } + levels(2) + QStringList { "3-03-02-010", "R" };
    EXPECT_TRUE(levelSetHolds(lines, 2));
    // Level 3 has one short row for a height of 2, yet its header is enough for the set to hold
    // it, and the count of 5 is not used.
    EXPECT_TRUE(levelSetHolds(lines, 3)) << "a level that does not load is still there";
    EXPECT_FALSE(levelSetHolds(lines, 4));
    EXPECT_TRUE(levelSetHolds(QStringList { "1" } + levels(1), 1)) << "without a mode line";
}

TEST_F(LevelFileTest, ABadHeaderBeforeTheWantedLevelEndsTheSearch)
{
    const QString path = write(QStringLiteral("broken.levels"),
                               { "3", "1-03-01-010", "R..", "", "two-03-01-010", "R..", "", "3-03-01-010", "B.." });
    EXPECT_TRUE(loadLevelFile(board, path, 1));
    // The header two-03-01-010 cannot be read, so the search stops there and never reaches level
    // 3, while level 1 before it still loads.
    EXPECT_FALSE(loadLevelFile(board, path, 3));
    EXPECT_FALSE(loadLevelFile(board, write(QStringLiteral("empty.levels"), { "" }), 1));
}

} // namespace
