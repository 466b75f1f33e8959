/*
 * Tests DataFile, the path-based readLines and listDirectory against real files in a fresh
 * temporary folder. The fixture writes and reads raw bytes with QFile, so each expectation checks
 * DataFile against the bytes on disk and not against its own reading. The cases cover splitting
 * only at carriage return plus line feed, a zero byte ending the text, a file of exactly one
 * 4096-byte block, writeLine's Latin-1 rule, byte and line limits, refusal of anything but regular
 * files, behaviour before and after open, removal, case-blind wildcards, and names that are not
 * UTF-8 being reported once per run.
 */
#include "base/DataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own QTemporaryDir, which is removed with its contents when the fixture is
// destroyed, so file names can be reused across tests.
class DataFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // A failed ASSERT_TRUE here returns only from this helper, not from the calling test, so the
    // test goes on and fails later on its own checks.
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // QFile's WriteOnly truncates, so a loop that writes the same name over and over starts
        // each case with exactly the new bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes(const QString& name) const
    {
        QFile file(path(name));
        // A missing or unreadable file comes back as an empty array, which compares equal to an
        // empty expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

// Only the two-byte sequence separates lines: a lone line feed or carriage return stays inside the
// line, a trailing separator gives a final empty line, and an empty file gives one empty line.
// Bytes above 0x7f come back through Latin-1.
TEST_F(DataFileTest, ReadLinesSplitsAtCarriageReturnLineFeedKeepingEmptyPieces)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        { "A\r\n\r\nB", { "A", "", "B" } },
        { "A\r\nB\r\n", { "A", "B", "" } },
        { "a\r\nb\n", { "a", "b\n" } },
        { "", { "" } },
        { "lone\nfeed\rand return", { "lone\nfeed\rand return" } },
        { "caf\xe9", { QString::fromLatin1("caf\xe9") } },
    };
    for (const Case& c : cases) {
        writeBytes("lines.txt", c.bytes);
        DataFile file(path("lines.txt"));
        ASSERT_TRUE(file.open(DataFile::Read));
        // The raw bytes are streamed into the failure message, so a failing case names itself.
        EXPECT_EQ(file.readLines(), c.lines) << c.bytes.toStdString();
    }
}

TEST_F(DataFileTest, ZeroByteEndsItsBlock)
{
    // The length argument keeps the zero byte inside the array. readLines stops there, so "CD" is
    // never seen.
    writeBytes("zero.txt", QByteArray("AB\0CD", 5));
    DataFile file(path("zero.txt"));
    ASSERT_TRUE(file.open(DataFile::Read));
    EXPECT_EQ(file.readLines(), QStringList { "AB" });
}

TEST_F(DataFileTest, FileOfExactlyOneBlockReadsWhole)
{
    QByteArray bytes(4096, 'x');
    writeBytes("block.txt", bytes);
    DataFile file(path("block.txt"));
    ASSERT_TRUE(file.open(DataFile::Read));
    char buffer[4096];
    // The first read fills the buffer with all 4096 bytes, but atEnd is still false. End is
    // reported only after a read has returned 0.
    EXPECT_EQ(file.read(buffer, 4096), 4096);
    EXPECT_FALSE(file.atEnd());
    EXPECT_EQ(file.read(buffer, 4096), 0);
    EXPECT_TRUE(file.atEnd());

    DataFile again(path("block.txt"));
    ASSERT_TRUE(again.open(DataFile::Read));
    // A second, fresh file gives the whole block as one line, with no empty piece added at the
    // block edge.
    EXPECT_EQ(again.readLines(), QStringList { QString(bytes) });
}

// writeLine returns the byte count including the one line feed it adds: "a\r\nb" is 4 bytes plus
// 1, so 5. A character outside Latin-1 gives -1 and nothing is written.
TEST_F(DataFileTest, WriteLineLeavesTheLineAndOneLineFeed)
{
    struct Case {
        const char* name;
        QByteArray before; // the file's content before it is opened; none when null
        unsigned mode;
        QString line;
        int written;
        QByteArray after;
    };
    const Case cases[] = {
        { "a new file", {}, DataFile::Write | DataFile::Truncate, QStringLiteral("a\r\nb"), 5, "a\r\nb\n" },
        // Written as a zero byte, the character changed the text without a word.
        { "outside Latin-1: not written at all", {}, DataFile::Write, QString::fromUtf8("a\u20acb"), -1, "" },
        { "truncated: longer content replaced", "a much longer text than the new one",
          DataFile::Write | DataFile::Truncate, QStringLiteral("short"), 6, "short\n" },
        { "appended at the end", "one\n", DataFile::Write | DataFile::Append, QStringLiteral("two"), 4, "one\ntwo\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so each case starts either with no file or with exactly
        // `before`.
        QFile::remove(path("out.txt"));
        // isNull tells the {} case, meaning no file at all, apart from an empty file.
        if (!c.before.isNull())
            writeBytes("out.txt", c.before);
        DataFile file(path("out.txt"));
        ASSERT_TRUE(file.open(c.mode));
        EXPECT_EQ(file.writeLine(c.line), c.written);
        // The file is closed before it is read back, so the comparison sees what DataFile left
        // once it was done.
        file.close();
        EXPECT_EQ(readBytes("out.txt"), c.after);
    }
}

// The byte limit is inclusive: a 5-byte file passes a limit of 5. In the straddling case the
// carriage return is byte 4095, the last byte of the first 4096-byte block, and its line feed
// opens the next block. The split still happens, and the line limit of 2 stops before "z".
TEST_F(DataFileTest, ReadLinesByPathTakesNoMoreThanItsLimit)
{
    const QByteArray straddling = QByteArray(4095, 'x') + "\r\ny\r\nz";
    struct Case {
        const char* name;
        QByteArray bytes;
        ReadLimit limit;
        QStringList lines;
    };
    const Case cases[] = {
        { "whole file", "one\r\ntwo", { 100 }, { "one", "two" } },
        { "first lines only", "one\r\ntwo\r\nthree", { 100, 2 }, { "one", "two" } },
        { "fewer lines than asked", "one\r\n", { 100, 5 }, { "one", "" } },
        { "exactly the byte limit", "12345", { 5 }, { "12345" } },
        { "separator across two blocks", straddling, { 5000, 2 }, { QString(4095, 'x'), "y" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("a.txt", c.bytes);
        // The list starts out non-empty, so the test shows the result replaces it rather than
        // appending to it.
        QStringList lines { "stale" };
        ASSERT_TRUE(readLines(path("a.txt"), lines, c.limit));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(DataFileTest, ReadLinesByPathRefusesWhatItCannotOpenOrWhatIsTooLarge)
{
    writeBytes("a.txt", "123456");
    QStringList lines { "untouched" };
    EXPECT_FALSE(readLines(path("a.txt"), lines, { 5 }));
    // 6 bytes against a limit of 5 fails even though one line would fit, so the size is checked
    // before any line is taken.
    EXPECT_FALSE(readLines(path("a.txt"), lines, { 5, 1 })) << "the size counts even when few lines are wanted";
    EXPECT_FALSE(readLines(path("missing.txt"), lines, { 100 }));
    EXPECT_FALSE(readLines(folder.path(), lines, { 100 }));
    // No failing call touched the list.
    EXPECT_EQ(lines, QStringList { "untouched" });
}

// A pipe with no writer blocked the first read for good, /dev/zero never
// ended and /dev/urandom grew without bound.
TEST_F(DataFileTest, OnlyRegularFilesAreListedOrOpened)
{
    writeBytes("good.puzzle", "x");
    ASSERT_TRUE(QFile::link(path("good.puzzle"), path("link.puzzle")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.puzzle")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.puzzle")));
    ASSERT_TRUE(QFile::link("/dev/urandom", path("random.puzzle")));
    ASSERT_TRUE(QFile::link(path("missing"), path("dangling.puzzle")));

    // The regular file and the link that resolves to it are listed. The pipe, the device links and
    // the dangling link are not.
    EXPECT_EQ(listDirectory(folder.path(), "*.puzzle", ListFiles), (QStringList { "good.puzzle", "link.puzzle" }));

    for (const char* name : { "pipe.puzzle", "zero.puzzle", "random.puzzle" }) {
        SCOPED_TRACE(name);
        // Mode 0 is refused as well, so the file's type is checked whatever the mode.
        for (const unsigned mode : { unsigned(DataFile::Read), unsigned(DataFile::Write), 0u }) {
            DataFile file(path(name));
            EXPECT_FALSE(file.open(mode)) << "mode " << mode;
        }
        QStringList lines;
        // The limit of 1048576 bytes is far above anything shown, so these refusals come from the
        // file's type and not its size.
        EXPECT_FALSE(readLines(path(name), lines, { 1 << 20 }));
    }
    DataFile linked(path("link.puzzle"));
    EXPECT_TRUE(linked.open(DataFile::Read)) << "a link to a regular file is one";
}

TEST_F(DataFileTest, OpenStateRules)
{
    writeBytes("a.txt", "content");
    DataFile file(path("a.txt"));
    // Before open, size is -1, read is -1 and readLines gives an empty list.
    EXPECT_EQ(file.size(), -1);
    EXPECT_EQ(file.read(nullptr, 1), -1);
    EXPECT_TRUE(file.readLines().isEmpty());

    ASSERT_TRUE(file.open(DataFile::Read));
    EXPECT_FALSE(file.open(DataFile::Read)) << "a second open must fail";
    EXPECT_TRUE(file.exists()) << "exists on an open file answers true";
    EXPECT_TRUE(file.isOpen()) << "and leaves it open";
    // "content" is 7 bytes.
    EXPECT_EQ(file.size(), 7);

    DataFile missing(path("missing.txt"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.open(DataFile::Read));

    DataFile folderFile(folder.path());
    EXPECT_FALSE(folderFile.exists()) << "a folder is not a data file";
}

TEST_F(DataFileTest, RemoveDeletesTheFile)
{
    writeBytes("gone.txt", "x");
    DataFile file(path("gone.txt"));
    ASSERT_TRUE(file.open(DataFile::Read));
    // Removing an open file closes it and deletes it. A second remove then fails because the file
    // is gone.
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(QFile::exists(path("gone.txt")));
    EXPECT_FALSE(file.remove());
}

TEST_F(DataFileTest, ListDirectoryMatchesWildcardsIgnoringCase)
{
    QDir(folder.path()).mkdir("levels");
    writeBytes("levels/Easy.levels", "");
    writeBytes("levels/HARD.LEVELS", "");
    writeBytes("levels/notes.txt", "");
    QDir(folder.path()).mkdir("levels/sub.levels");

    const QString levels = path("levels");
    // Matching ignores case, so "*.levels" also takes HARD.LEVELS. The folder sub.levels is left
    // out of ListFiles.
    EXPECT_EQ(listDirectory(levels, "*.levels", ListFiles), (QStringList { "Easy.levels", "HARD.LEVELS" }));
    // A trailing slash on the folder gives the same result.
    EXPECT_EQ(listDirectory(levels + "/", "*.levels", ListFiles), (QStringList { "Easy.levels", "HARD.LEVELS" }));
    EXPECT_EQ(listDirectory(levels, "*.levels", ListFolders), QStringList { "sub.levels" });
    // "?" matches exactly one character.
    EXPECT_EQ(listDirectory(levels, "?asy.*", ListFiles), QStringList { "Easy.levels" });
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(listDirectory(path("nowhere"), "*", ListFiles).isEmpty());
    EXPECT_TRUE(listDirectory(levels, "*.puzzle", ListFiles).isEmpty());
}

// Such a file vanished from the lists without a word.
TEST_F(DataFileTest, ANameThatIsNotUtf8IsLeftOutWithAWord)
{
    writeBytes("Easy.levels", "");
    // The name is built as raw bytes and created with ::open, because a QString path cannot carry
    // bytes that are not UTF-8.
    const QByteArray latin1Name = QFile::encodeName(folder.path()) + "/Caf\xe9.levels";
    const int fd = ::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // The listing runs twice: the first call must report the name on stderr, and the second must
    // report nothing.
    for (const int time : { 1, 2 }) {
        SCOPED_TRACE(time);
        testing::internal::CaptureStderr();
        EXPECT_EQ(listDirectory(folder.path(), "*.levels", ListFiles), QStringList { "Easy.levels" });
        const std::string told = testing::internal::GetCapturedStderr();
        if (time == 1)
            EXPECT_NE(told.find("Caf?.levels is left out: its name is not valid UTF-8"), std::string::npos) << told;
        else
            EXPECT_EQ(told, "") << "once a run";
    }
    ::unlink(latin1Name.constData()); // beyond what the folder's clean-up can name
}

} // namespace
