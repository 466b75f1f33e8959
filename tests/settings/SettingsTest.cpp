#include "base/Os.h"
#include "base/RandomGenerator.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <utility>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }

    // A folder that is, or is not, a program folder.
    QString programFolder(const QString& name, bool withDemo) const
    {
        QDir().mkpath(path(name + QStringLiteral("/demos")));
        if (withDemo) {
            QFile demo(path(name + QStringLiteral("/demos/Level_01.demo")));
            EXPECT_TRUE(demo.open(QIODevice::WriteOnly));
            demo.write("0\r\n1\r\n");
        }
        return path(name);
    }

    void writeIni(const QByteArray& text) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString iniPath() const { return path(iniName); }

    // Loads from a store holding `ini` (nothing when null).
    Settings loaded(const QByteArray& ini = QByteArray()) const
    {
        if (!ini.isNull())
            writeIni(ini);
        Settings settings;
        EXPECT_TRUE(settings.load({ programFolder(QStringLiteral("game"), true) }, SettingsStore(iniPath())));
        return settings;
    }

    QTemporaryDir root;

    QString iniName { QStringLiteral("kubrix.ini") };
};

void expectDefaults(const Settings& s)
{
    EXPECT_EQ(s.timeoutValue, 40);
    EXPECT_TRUE(s.progressSaving);
    EXPECT_TRUE(s.playSounds);
    EXPECT_TRUE(s.playMusic);
    EXPECT_TRUE(s.timeLimit);
    EXPECT_EQ(s.currentLevelName, QString());
    EXPECT_EQ(s.theme, QStringLiteral("Default"));
    EXPECT_TRUE(s.firstTime);
}

TEST_F(SettingsTest, AFirstRunUsesTheDefaultsAndFindsTheDemonstration)
{
    const Settings s = loaded();
    expectDefaults(s);
    EXPECT_EQ(s.programFolder, path(QStringLiteral("game/")));
    EXPECT_EQ(s.demoFilePath, path(QStringLiteral("game/demos/Level_01.demo")));
    EXPECT_TRUE(s.demosAvailable);
}

TEST_F(SettingsTest, SavedValuesComeBackAndFirstTimeIsSavedAsFalse)
{
    Settings changed;
    changed.timeoutValue = 18;
    changed.progressSaving = false;
    changed.playSounds = false;
    changed.playMusic = false;
    changed.timeLimit = false;
    changed.currentLevelName = QStringLiteral("Caf\u00e9 levels");
    changed.theme = QStringLiteral("Marble");
    changed.firstTime = true;
    {
        SettingsStore store(iniPath());
        changed.save(store);
    }
    const Settings s = loaded();
    EXPECT_EQ(s.timeoutValue, 18);
    EXPECT_FALSE(s.progressSaving);
    EXPECT_FALSE(s.playSounds);
    EXPECT_FALSE(s.playMusic);
    EXPECT_FALSE(s.timeLimit);
    EXPECT_EQ(s.currentLevelName, QStringLiteral("Caf\u00e9 levels"));
    EXPECT_EQ(s.theme, QStringLiteral("Marble"));
    EXPECT_FALSE(s.firstTime);
}

TEST_F(SettingsTest, ValuesOfTheWrongKindReadAsTheirDefaults)
{
    const Settings s = loaded("[General]\n"
                              "timeoutValue=fast\n"           // not a number
                              "progressSaving=0\n"            // fine
                              "playSounds=1, 0\n"             // a list
                              "playMusic=99999999999\n"       // beyond 32 bits
                              "timeLimit=\n"                  // empty
                              "currentLevelName=@ByteArray(Bonus)\n" // bytes, not text
                              "theme=Blue, Red\n"             // a list
                              "firstTime=0\n");
    // The two good values are read; the rest are the defaults.
    Settings rest = s;
    EXPECT_FALSE(std::exchange(rest.progressSaving, true));
    EXPECT_FALSE(std::exchange(rest.firstTime, true));
    expectDefaults(rest);
}

// The store reads and writes the file itself now; every kubrix.ini so far
// was Qt's. Qt's QSettings is the yardstick: it reads what the store writes,
// the store reads what it writes, and for the same values both write the
// same bytes.
TEST_F(SettingsTest, TheFileIsTheOneQtsSettingsReadAndWrite)
{
    const QString values[] = {
        QString(),
        QStringLiteral("Default"),
        QStringLiteral("Caf\u00e9 levels"),
        QStringLiteral("Caf\u20ac"),
        QStringLiteral("\U0001F600"),
        QStringLiteral("a,b"),
        QStringLiteral("x;y"),
        QStringLiteral("k=v"),
        QStringLiteral(" lead"),
        QStringLiteral("trail "),
        QStringLiteral("say \"hi\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("@at"),
        QStringLiteral("@@two"),
        QStringLiteral("tab\there"),
        QStringLiteral("bell\a\x01"
                       "ab"),
        QStringLiteral("line\nbreak\r\n"),
        QStringLiteral("\x7f\u0080"),
    };
    int row = 0;
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // Files of each row's own: Qt keeps a file's settings while its time
        // and size stay the same.
        iniName = QStringLiteral("ours%1.ini").arg(row);
        const QString qtFile = path(QStringLiteral("qt%1.ini").arg(row++));
        {
            SettingsStore store(iniPath());
            store.writeInt(QStringLiteral("timeoutValue"), 24);
            store.writeString(QStringLiteral("theme"), value);
            EXPECT_TRUE(store.save());
        }
        {
            QSettings qt(qtFile, QSettings::IniFormat);
            qt.setValue(QStringLiteral("timeoutValue"), 24);
            qt.setValue(QStringLiteral("theme"), value);
        }
        QFile ours(iniPath());
        QFile theirs(qtFile);
        ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
        ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
        EXPECT_EQ(ours.readAll(), theirs.readAll());
        EXPECT_EQ(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("theme")).toString(), value);
        EXPECT_EQ(SettingsStore(qtFile).readString(QStringLiteral("theme"), QStringLiteral("none")), value);
    }

    // What a hand may write: comments, spaces, quotes, continued lines,
    // other sections, escapes of every kind.
    const QByteArray handWritten = "; kubrix\n"
                                   "[General]\n"
                                   "  theme = \"Stone \"  ; trailing words\n"
                                   "currentLevelName=My\\\n Set\\x41\\101\\q\\t\n"
                                   "[Other]\n"
                                   "timeoutValue=18\n"
                                   "[general]\n"
                                   "playMusic=0\n";
    iniName = QStringLiteral("hand.ini");
    writeIni(handWritten);
    const QSettings qt(iniPath(), QSettings::IniFormat);
    const SettingsStore store(iniPath());
    for (const char* key : { "theme", "currentLevelName", "timeoutValue", "playMusic" }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.readString(QLatin1String(key), QStringLiteral("none")),
                  qt.value(QLatin1String(key), QStringLiteral("none")).toString());
    }
}

TEST_F(SettingsTest, FlagsAreTrueWhenNotZero)
{
    const Settings s = loaded("[General]\nplaySounds=7\n");
    EXPECT_TRUE(s.playSounds);
}

// A game timer at 0 ticks a second never ends a level's intro: speeds the
// timer cannot run read as the default. Others are kept, offered or not.
TEST_F(SettingsTest, GameSpeedsOutsideOneToFiftyReadAsTheDefault)
{
    const std::pair<const char*, int> cases[] = {
        { "-3", 40 }, { "0", 40 }, { "51", 40 }, { "2147483647", 40 },
        { "1", 1 }, { "35", 35 }, { "50", 50 },
    };
    for (const auto& [stored, speed] : cases) {
        SCOPED_TRACE(stored);
        // A file of each row's own: Qt keeps a file's settings while its
        // time and size stay the same, and two rows of one size written
        // within a second would read the first row's.
        iniName = QStringLiteral("speed%1.ini").arg(QLatin1String(stored));
        EXPECT_EQ(loaded(QByteArray("[General]\ntimeoutValue=") + stored + '\n').timeoutValue, speed);
    }
}

TEST_F(SettingsTest, StringsComeBackAsThemselvesUpToTheirLength)
{
    struct Case {
        QString written;
        QString readBack;
    };
    const Case cases[] = {
        { QStringLiteral("Caf\u00e9"), QStringLiteral("Caf\u00e9") },
        { QStringLiteral("Caf\u20ac"), QStringLiteral("Caf\u20ac") }, // was cut to "Caf", a set that is not there
        { QString(2047, QLatin1Char('x')), QString(2047, QLatin1Char('x')) },
        { QString(2048, QLatin1Char('x')), QStringLiteral("Default") }, // too long: the default
    };
    for (const Case& c : cases) {
        {
            SettingsStore store(iniPath());
            store.writeString(QStringLiteral("theme"), c.written);
        }
        EXPECT_EQ(SettingsStore(iniPath()).readString(QStringLiteral("theme"), QStringLiteral("Default")), c.readBack)
            << c.written.size();
    }
}

TEST_F(SettingsTest, AStoreThatCannotBeReadGivesTheDefaults)
{
    QByteArray garbage;
    for (int k = 0; k < 512; ++k)
        garbage.append(char(k * 37 % 256));
    expectDefaults(loaded(garbage));

    // A folder where the file should be.
    QFile::remove(iniPath());
    QDir().mkpath(iniPath());
    expectDefaults(loaded());
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenSaysSo)
{
    QFile blocker(path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDir().mkpath(path(QStringLiteral("folder/kubrix.ini")));
    const QString unwritable[] = {
        path(QStringLiteral("blocker/kubrix/kubrix.ini")), // a file where a folder is needed
        path(QStringLiteral("folder/kubrix.ini")),         // a folder where the file should be
    };
    Settings changed;
    changed.timeoutValue = 24;
    for (const QString& where : unwritable) {
        SCOPED_TRACE(where.toStdString());
        {
            SettingsStore store(where);
            EXPECT_FALSE(changed.save(store));
        }
        EXPECT_EQ(SettingsStore(where).readInt(QStringLiteral("timeoutValue"), 40), 40);
    }
    SettingsStore writable(iniPath());
    EXPECT_TRUE(changed.save(writable));
}

// A pipe froze the start, and a file of a gigabyte took a minute and
// gigabytes: the settings are read from a regular file of a settings
// file's size only, else the game starts on the defaults and says why.
TEST_F(SettingsTest, OnlyARegularFileOfASettingsFilesSizeIsRead)
{
    QByteArray huge("[General]\ntimeoutValue=24\n");
    while (huge.size() <= 100 * 1024)
        huge.append("; a comment line that pads the file out beyond any settings file\n");
    Settings settings = loaded(huge);
    expectDefaults(settings);
    EXPECT_EQ(settings.loadNotice,
              iniPath() + QStringLiteral(" is larger than any settings file: the settings are the defaults"));

    QFile::remove(iniPath());
    ASSERT_EQ(mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
    settings = loaded();
    expectDefaults(settings);
    EXPECT_EQ(settings.loadNotice, iniPath() + QStringLiteral(" is not a file: the settings are the defaults"));

    QFile::remove(iniPath());
    settings = loaded(QByteArray("[General]\ntimeoutValue=24\n"));
    EXPECT_EQ(settings.timeoutValue, 24);
    EXPECT_EQ(settings.loadNotice, QString());
    QFile::remove(iniPath());
    EXPECT_EQ(loaded().loadNotice, QString()) << "a first run has no file yet";
}

// Run as root with kubrix.ini a link to /dev/zero, Quit replaced the device
// itself with a settings file.
TEST_F(SettingsTest, TheWriterReplacesOnlyARegularFileOrNothing)
{
    const auto linkTo = [&](const QString& target) {
        QFile::remove(iniPath());
        EXPECT_TRUE(QFile::link(target, iniPath()));
    };
    Settings changed;
    changed.timeoutValue = 24;

    // A device of our own (/dev/null's numbers) where the system lets us
    // make one, as it lets root; a pipe elsewhere.
    const QString special = path(QStringLiteral("special"));
    const QByteArray encoded = QFile::encodeName(special);
    if (::mknod(encoded.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_EQ(::mkfifo(encoded.constData(), 0666), 0);
    }
    struct stat before { };
    ASSERT_EQ(::lstat(encoded.constData(), &before), 0);
    linkTo(special);
    {
        SettingsStore store(iniPath());
        EXPECT_FALSE(changed.save(store));
    }
    struct stat after { };
    ASSERT_EQ(::lstat(encoded.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "left alone";
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A regular file, through a link, is written; the link stays.
    const QString kept = path(QStringLiteral("dotfiles/kubrix.ini"));
    QDir().mkpath(path(QStringLiteral("dotfiles")));
    QFile(kept).open(QIODevice::WriteOnly);
    linkTo(kept);
    {
        SettingsStore store(iniPath());
        EXPECT_TRUE(changed.save(store));
    }
    EXPECT_TRUE(QFileInfo(iniPath()).isSymLink());
    EXPECT_EQ(SettingsStore(kept).readInt(QStringLiteral("timeoutValue"), 0), 24);

    // Nothing at the end of the link yet: the file is made there.
    QFile::remove(kept);
    {
        SettingsStore store(iniPath());
        EXPECT_TRUE(changed.save(store));
    }
    EXPECT_TRUE(QFileInfo(iniPath()).isSymLink());
    EXPECT_EQ(SettingsStore(kept).readInt(QStringLiteral("timeoutValue"), 0), 24);
}

TEST_F(SettingsTest, TheStandardStoreLivesInTheUsersConfigFolder)
{
    Settings changed;
    changed.theme = QStringLiteral("Stone");
    changed.save();
    EXPECT_TRUE(QFileInfo::exists(userConfigFolder() + QStringLiteral("kubrix.ini")));
    EXPECT_EQ(SettingsStore().readString(QStringLiteral("theme"), QString()), QStringLiteral("Stone"));
}

TEST_F(SettingsTest, TheProgramFolderIsTheFirstCandidateHoldingTheFirstDemonstration)
{
    const QString withData = programFolder(QStringLiteral("installed"), true);
    const QString withoutData = programFolder(QStringLiteral("bin"), false);
    const QString alsoWithData = programFolder(QStringLiteral("local"), true);
    struct Case {
        QStringList candidates;
        QString found;
    };
    const Case cases[] = {
        { { alsoWithData, withData }, alsoWithData + QLatin1Char('/') },
        { { withoutData, withData }, withData + QLatin1Char('/') },
        { { withoutData + QLatin1Char('/'), withData + QLatin1Char('/') }, withData + QLatin1Char('/') },
        { { withoutData, path(QStringLiteral("missing")) }, QString() },
        { {}, QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::findProgramFolder(c.candidates), c.found) << c.candidates.join(QLatin1Char(' ')).toStdString();
}

TEST_F(SettingsTest, WithoutAProgramFolderNothingIsReadOrSet)
{
    writeIni("[General]\ntimeoutValue=18\n");
    Settings s;
    s.timeoutValue = 30;
    EXPECT_FALSE(s.load({ programFolder(QStringLiteral("bin"), false) }, SettingsStore(iniPath())));
    EXPECT_EQ(s.timeoutValue, 30);
    EXPECT_TRUE(s.programFolder.isEmpty());
    EXPECT_FALSE(s.demosAvailable);
}

TEST_F(SettingsTest, TheCandidatesAreTheExecutablesFolderThenTheInstalledDataFolders)
{
    const QStringList candidates = Settings::programFolderCandidates();
    ASSERT_EQ(candidates.size(), 3);
    const QString folder = QFileInfo(executablePath()).absolutePath();
    EXPECT_EQ(candidates[0], folder);
    EXPECT_EQ(candidates[1], QFileInfo(folder).absolutePath() + QStringLiteral("/share/games/kubrix"));
    EXPECT_TRUE(candidates[2].endsWith(QStringLiteral("/share/games/kubrix")));
}

TEST_F(SettingsTest, LoadingSeedsTheSharedGeneratorWithTheTickCount)
{
    const std::uint32_t before = tickCount();
    loaded();
    const std::uint32_t after = tickCount();
    const double draw = RandomGenerator::shared().draw();
    bool matched = false;
    for (std::uint32_t tick = before; tick != after + 1 && !matched; ++tick) {
        RandomGenerator candidate;
        candidate.seed(tick);
        matched = candidate.draw() == draw;
    }
    EXPECT_TRUE(matched);
}

TEST_F(SettingsTest, TheSavedGamesFolderIsMadeInTheUsersDataFolder)
{
    const QString folder = Settings::savedGamesFolder();
    EXPECT_EQ(folder, userDataFolder() + QStringLiteral("saved_games/"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
