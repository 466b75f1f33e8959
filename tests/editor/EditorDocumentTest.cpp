// Where an edited set comes from and where it is saved: the game's own sets
// only ever as copies in the player's folder, under a name the author
// gives; the player's files in place, whole or not at all.

#include "editor/EditorDocument.h"
#include "levels/LevelFile.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A set of one level whose first row is "WR.RW". paint(2, 0, …) below targets the empty cell in
// the middle of that row.
const QByteArray pairSet = ".1\r\n1\r\n001-05-02-003\r\nWR.RW\r\nWWWWW\r\n";

class EditorDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The game's folder and, through XDG_DATA_HOME, the player's folder both lie inside this
        // test's temporary folder.
        Settings::shared().programFolder = folder.path() + QStringLiteral("/game/");
        // The player's folder of this test alone: the tests run side by side.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path() + QStringLiteral("/data")));
        QDir().mkpath(shipped());
        write(shipped() + QStringLiteral("Pair.levels"), pairSet);
    }

    QString shipped() const { return Settings::shared().programFolder + QStringLiteral("levels/"); }
    // A failed ASSERT_TRUE here returns only from this helper.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    EditorDocument doc;
    QString problem;
};

TEST_F(EditorDocumentTest, ASetOfTheGamesIsSavedAsACopyInThePlayersFolderAndNeverChanged)
{
    ASSERT_TRUE(doc.openFile(shipped() + QStringLiteral("Pair.levels"), 0, problem)) << problem.toStdString();
    EXPECT_TRUE(doc.needsName());
    EXPECT_EQ(doc.name(), "Pair");
    EXPECT_EQ(doc.proposedName(), "My Pair");
    ASSERT_TRUE(doc.edit().paint(2, 0, ObjectKind::Green));
    // Saving a game set before it has a name fails and sets the problem text.
    EXPECT_FALSE(doc.save(problem));
    EXPECT_EQ(problem, "The copy needs a name.");

    ASSERT_TRUE(doc.saveAs(QStringLiteral("My Pair"), problem)) << problem.toStdString();
    const QString copy = Settings::userLevelsFolder() + QStringLiteral("My Pair.levels");
    EXPECT_EQ(doc.path(), copy);
    // The G painted at column 2 is in the copy.
    EXPECT_EQ(read(copy), ".1\r\n1\r\n001-05-02-003\r\nWRGRW\r\nWWWWW\r\n");
    EXPECT_EQ(read(shipped() + QStringLiteral("Pair.levels")), pairSet) << "the game's file stays as it came";
    EXPECT_FALSE(doc.edit().isModified());
    EXPECT_EQ(levelSetNames(Settings::shared().levelSetFolders()), (QStringList { "My Pair", "Pair" }));

    // From now on it is the player's file, saved where it is.
    ASSERT_TRUE(doc.edit().paint(2, 0, ObjectKind::Empty));
    ASSERT_TRUE(doc.save(problem));
    EXPECT_EQ(read(copy), ".1\r\n1\r\n001-05-02-003\r\nWR.RW\r\nWWWWW\r\n");
    // The proposal puts "My " before the set's current name, which is now "My Pair".
    EXPECT_EQ(doc.proposedName(), "My My Pair") << "a name no set of the player's has";
}

TEST_F(EditorDocumentTest, TheBuiltInSetIsACopyWhoseProposedNameIsFree)
{
    doc.openBuiltIn(4);
    EXPECT_TRUE(doc.needsName());
    EXPECT_EQ(doc.name(), "Default");
    EXPECT_EQ(doc.edit().levelCount(), 50);
    EXPECT_EQ(doc.edit().levelIndex(), 4);
    EXPECT_EQ(doc.proposedName(), "My Levels");
    // Once "My Levels" is taken, another document opening the built-in set is offered "My Levels
    // 2".
    ASSERT_TRUE(doc.saveAs(doc.proposedName(), problem));
    EXPECT_TRUE(EditorDocument::nameTaken(QStringLiteral("My Levels")));
    EXPECT_EQ(doc.proposedName(), "My My Levels");
    EditorDocument other;
    other.openBuiltIn();
    EXPECT_EQ(other.proposedName(), "My Levels 2");
}

TEST_F(EditorDocumentTest, ThePlayersOwnFilesAreSavedInPlaceAndUnwritableOnesAsCopies)
{
    const QString own = folder.path() + QStringLiteral("/Mine.levels");
    write(own, pairSet);
    ASSERT_TRUE(doc.openFile(own, 0, problem));
    EXPECT_FALSE(doc.needsName());
    ASSERT_TRUE(doc.edit().setLimit(9));
    ASSERT_TRUE(doc.save(problem));
    // setLimit(9) shows up as the header's last field changing from 003 to 009, written to the
    // same file.
    EXPECT_EQ(read(own), ".1\r\n1\r\n001-05-02-009\r\nWR.RW\r\nWWWWW\r\n");

    // A new file is a new set of one walled level, saved there.
    EditorDocument fresh;
    ASSERT_TRUE(fresh.openFile(folder.path() + QStringLiteral("/New.levels"), 0, problem));
    EXPECT_FALSE(fresh.needsName());
    EXPECT_EQ(fresh.edit().level().cell(0, 0), ObjectKind::Wall);

    // Root writes whatever the permissions say.
    if (geteuid() != 0) {
        QFile::setPermissions(own, QFile::ReadOwner);
        EditorDocument readOnly;
        ASSERT_TRUE(readOnly.openFile(own, 0, problem));
        EXPECT_TRUE(readOnly.needsName()) << "a file the player cannot write is edited as a copy";
    }

    EditorDocument broken;
    write(folder.path() + QStringLiteral("/Broken.levels"), ".1\r\n1\r\n001-05-02-003\r\nWR\r\n");
    EXPECT_FALSE(broken.openFile(folder.path() + QStringLiteral("/Broken.levels"), 0, problem));
    // The problem names the line, the level and the row of the fault.
    EXPECT_EQ(problem, "line 3: level 1: row 0: the row has 2 cells; the level is 5 wide");
}

TEST_F(EditorDocumentTest, NamesAreFileNamesOfThePlayersFolderAndNotTheBuiltInSets)
{
    const std::pair<const char*, const char*> cases[] = {
        { "My Levels", "" },
        { "Hard-2 (final)", "" },
        { "", "Give the set a name." },
        { "a/b", "A name has letters, digits, spaces and signs, no \"/\"." },
        { ".hidden", "A name does not start with \".\"." },
        { "Default", "Default names the built-in set." },
        { "abcdefghijklmnopqrstuvwxyz0123456", "A name has at most 32 letters." },
    };
    // An empty string means the name is accepted.
    for (const auto& [name, wrong] : cases)
        EXPECT_EQ(EditorDocument::nameProblem(QLatin1String(name)), QLatin1String(wrong)) << name;
    // A letter outside ASCII is refused with the same message as a slash.
    EXPECT_EQ(EditorDocument::nameProblem(QStringLiteral("Caf\u00e9")),
              "A name has letters, digits, spaces and signs, no \"/\".");
    EXPECT_FALSE(doc.saveAs(QStringLiteral("Default"), problem));
    // The refused saveAs wrote no file.
    EXPECT_FALSE(QDir(Settings::userLevelsFolder()).exists(QStringLiteral("Default.levels")));
}

} // namespace
