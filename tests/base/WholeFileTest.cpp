/*
 * Tests writeWholeFile and readWholeFile in a temporary folder. The fixture's files() lists both
 * files and folders, so any temporary left beside a written file would show in the checks.
 * readWholeFile's outcome is checked together with its output array, which must change only when
 * the outcome is Read.
 */
#include "base/WholeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class WholeFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    QByteArray readBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir folder;
};

TEST_F(WholeFileTest, AWriteReplacesTheFileWholeOrLeavesItAsItWas)
{
    ASSERT_TRUE(writeWholeFile(path("file.txt"), QByteArray(10000, 'x')));
    // Writing 5 bytes over 10000 must shrink the file to exactly "short".
    ASSERT_TRUE(writeWholeFile(path("file.txt"), "short"));
    EXPECT_EQ(readBytes("file.txt"), QByteArray("short"));
    EXPECT_EQ(files(), QStringList { "file.txt" }) << "nothing of the write is left beside it";

    // By a bare name, in the current folder; not into a folder that is not there.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const bool bare = writeWholeFile(QStringLiteral("bare.txt"), "bare");
    // The current folder is restored before any check runs, so a failing expectation cannot leave
    // the process inside a folder that is deleted when the test ends.
    QDir::setCurrent(previous);
    EXPECT_TRUE(bare);
    EXPECT_EQ(readBytes("bare.txt"), QByteArray("bare"));
    // Missing parent folders are not created.
    EXPECT_FALSE(writeWholeFile(path("new/folder/file.txt"), "deep"));

    // A folder in its place is no file to replace.
    ASSERT_TRUE(QDir().mkpath(path("taken.txt")));
    EXPECT_FALSE(writeWholeFile(path("taken.txt"), "lost"));
    // The folder standing at the target path stays empty, so nothing was written inside it.
    EXPECT_EQ(QDir(path("taken.txt")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_EQ(files(), (QStringList { "bare.txt", "file.txt", "taken.txt" }));
}

// The limit is inclusive: 5 bytes pass a limit of 5, and a limit of 4 gives TooLarge. The pipe has
// no writer and must be reported as NotAFile without the read waiting on it.
TEST_F(WholeFileTest, AReadTellsWhatWasThereWithoutWaitingForAPipe)
{
    ASSERT_TRUE(writeWholeFile(path("small"), "12345"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    QDir().mkpath(path("folder"));
    struct Case {
        const char* name;
        qint64 limit;
        WholeRead outcome;
    };
    const Case cases[] = {
        { "small", 5, WholeRead::Read },    { "small", 4, WholeRead::TooLarge },  { "missing", 5, WholeRead::Missing },
        { "pipe", 5, WholeRead::NotAFile }, { "folder", 5, WholeRead::NotAFile },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes("before");
        EXPECT_EQ(readWholeFile(path(QLatin1String(c.name)), bytes, c.limit), c.outcome);
        // Every outcome but Read leaves the caller's array as it was.
        EXPECT_EQ(bytes, QByteArray(c.outcome == WholeRead::Read ? "12345" : "before"));
    }
}

} // namespace
