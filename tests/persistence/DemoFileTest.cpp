/*
 * Tests the two readers of recorded moves: readDemonstration takes a level number and moves from a
 * file led by a move count line, and readMoves takes a file of moves alone, each move three
 * integers separated by blanks. CRLF and LF endings both work and blank lines are skipped. An
 * unreadable, malformed or oversized file gives false, and a failed readDemonstration leaves its
 * output untouched.
 */
#include "persistence/DemoFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class DemoFileTest : public ::testing::Test {
protected:
    // Every call writes the same file name, replacing what an earlier call wrote, and returns the
    // path even after recording a failure to open.
    QString write(const QByteArray& bytes)
    {
        const QString path = folder.path() + QStringLiteral("/Level_01.demo");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(DemoFileTest, ReadsTheLevelAndEveryMoveToTheEnd)
{
    // Line 1 says 2 moves; all three are read. Blank lines are skipped.
    Demonstration demo;
    ASSERT_TRUE(readDemonstration(write("2\r\n4\r\n30 50 12\r\n\r\n70 50 13 \r\n  \r\n-5 0 400\r\n"), demo));
    EXPECT_EQ(demo.levelNumber, 4);
    EXPECT_EQ(demo.moves, QList<DemoMove>({ { 30, 50, 12 }, { 70, 50, 13 }, { -5, 0, 400 } }));
}

TEST_F(DemoFileTest, AFileOfTwoLinesHasNoMoves)
{
    // Filled beforehand, so the test shows that a read replaces the level and the moves rather
    // than adding to them.
    Demonstration demo { 9, { { 1, 2, 3 } } };
    ASSERT_TRUE(readDemonstration(write("0\r\n7"), demo));
    EXPECT_EQ(demo.levelNumber, 7);
    EXPECT_TRUE(demo.moves.isEmpty());
}

TEST_F(DemoFileTest, UnreadableOrMalformedFilesFail)
{
    const QByteArray cases[] = {
        "1",                            // no level line
        "1\r\nlevel\r\n1 2 3",          // level not a number
        "1\r\n1\r\n10 20",              // two numbers
        "1\r\n1\r\n10,20,30",           // not separated by blanks
        "1\r\n1\r\n10 20 99999999999",  // too large
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        Demonstration demo { 9, { { 1, 2, 3 } } };
        EXPECT_FALSE(readDemonstration(write(bytes), demo));
        EXPECT_EQ(demo.levelNumber, 9);
        EXPECT_EQ(demo.moves.size(), 1);
    }
    Demonstration demo;
    EXPECT_FALSE(readDemonstration(folder.path() + QStringLiteral("/missing.demo"), demo));
}

TEST_F(DemoFileTest, ATapsFileHoldsMovesAlone)
{
    QList<DemoMove> moves;
    ASSERT_TRUE(readMoves(write("30 50 0\r\n70 50 4\r\n"), moves));
    EXPECT_EQ(moves, QList<DemoMove>({ { 30, 50, 0 }, { 70, 50, 4 } }));
    ASSERT_TRUE(readMoves(write("30 50 0\n70 50 4\n"), moves));
    EXPECT_EQ(moves, QList<DemoMove>({ { 30, 50, 0 }, { 70, 50, 4 } }));
    EXPECT_FALSE(readMoves(write("30 50\r\n"), moves));
}

TEST_F(DemoFileTest, AFileLargerThanAnyRecordingIsRefused)
{
    const QString path = write("1\r\n4\r\n30 50 12\r\n");
    QFile padded(path);
    // 4 << 20 is 4 MiB: the file starts with a valid recording and is padded with zero bytes to
    // that size.
    ASSERT_TRUE(padded.resize(4 << 20));
    Demonstration demo;
    EXPECT_FALSE(readDemonstration(path, demo));
    QList<DemoMove> moves;
    EXPECT_FALSE(readMoves(path, moves));
}

} // namespace
