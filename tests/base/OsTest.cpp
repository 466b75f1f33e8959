/*
 * Tests executablePath and the lookup of the user's config, data and runtime folders.
 * ScopedEnvironment sets a variable for one scope and restores it on destruction, so nested scopes
 * undo their changes in reverse order and each test leaves the environment as it found it.
 */
#include "base/Os.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>


namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value and whether the variable was set at all are both taken before it is
    // overwritten. `had` tells an unset variable apart from one set to empty, so the destructor
    // can unset the variable instead of leaving it empty.
    ScopedEnvironment(const char* name, const QByteArray& value) : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    QByteArray old;
    bool had;
};

TEST(Os, ExecutablePathNamesThisProgram)
{
    const QFileInfo self(executablePath());
    EXPECT_TRUE(self.isAbsolute());
    EXPECT_TRUE(self.isExecutable());
    // The test binary itself is expected to be named test_os.
    EXPECT_EQ(self.fileName(), QStringLiteral("test_os"));
}

TEST(Os, UserFoldersFollowXdgAndFallBackToHome)
{
    const ScopedEnvironment home("HOME", "/home/player");
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/xdg/config");
        // The trailing slash given here must not be doubled in the result.
        const ScopedEnvironment data("XDG_DATA_HOME", "/xdg/data/");
        EXPECT_EQ(userConfigFolder(), QStringLiteral("/xdg/config/kubrix/"));
        EXPECT_EQ(userDataFolder(), QStringLiteral("/xdg/data/kubrix/"));
    }
    // Unset, or relative (which XDG says to ignore): the defaults in home.
    const ScopedEnvironment config("XDG_CONFIG_HOME", "");
    // A relative value counts the same as an unset one.
    const ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(userConfigFolder(), QStringLiteral("/home/player/.config/kubrix/"));
    EXPECT_EQ(userDataFolder(), QStringLiteral("/home/player/.local/share/kubrix/"));
}

TEST(Os, RuntimeFolderIsXdgsOrAPrivateOneOfOurOwn)
{
    QTemporaryDir runtime;
    {
        const ScopedEnvironment variable("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        EXPECT_EQ(userRuntimeFolder(), runtime.path() + QLatin1Char('/'));
    }
    // A runtime folder that does not exist is not used. A folder of the program's own is made in
    // its place.
    const ScopedEnvironment missing("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit() + "/missing");
    const QString own = userRuntimeFolder();
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(own.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(own).isDir());
    // The mask keeps only the group and other read and write bits, and none of them may be set.
    EXPECT_EQ(QFileInfo(own).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}

} // namespace
