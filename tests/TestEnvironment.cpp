// Linked into every test program (kubrix_test): before any test runs, SDL
// gets its dummy drivers and the program a private home and XDG folders, so
// no test opens a window, plays a sound or touches the user's files.

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

bool setTestEnvironment()
{
    const QByteArray home = KUBRIX_TEST_HOME;
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_RUNTIME_DIR", home + "/run");
    QDir().mkpath(QString::fromLocal8Bit(home + "/run"));
    QFile::setPermissions(QString::fromLocal8Bit(home + "/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

const bool testEnvironmentSet = setTestEnvironment();

} // namespace
