#include "base/Os.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder named by an XDG variable, or home + fallback when it is unset or
// not absolute (the XDG rule), followed by "kubrix/".
QString xdgFolder(const char* variable, const char* fallback)
{
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1String(fallback);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QLatin1String("kubrix/");
}

} // namespace

std::uint32_t tickCount()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void lowerThreadPriority()
{
    // On Linux a thread's id names the thread alone to setpriority().
    constexpr int mostYielding = 19;
    setpriority(PRIO_PROCESS, id_t(gettid()), mostYielding);
}

QString executablePath()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? self.canonicalFilePath() : QString();
}

QString userConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", "/.config");
}

QString userDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", "/.local/share");
}

QString userRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime.endsWith(QLatin1Char('/')) ? runtime : runtime + QLatin1Char('/');

    // Without a runtime folder: one of our own in /tmp, used only when it is
    // ours and private, so no other user can take the lock or the socket.
    const QString own = QDir::tempPath() + QStringLiteral("/kubrix-%1").arg(::getuid());
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        return QString();
    return own + QLatin1Char('/');
}
