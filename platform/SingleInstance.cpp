#include "platform/SingleInstance.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The address of the socket; false when the path does not fit.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (path.isEmpty() || std::size_t(bytes.size()) >= sizeof(address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& name)
{
    if (!folder.isEmpty()) {
        lockPath = folder + name + QStringLiteral(".lock");
        socketPath = folder + name + QStringLiteral(".socket");
    }
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::acquire()
{
    if (lockFile >= 0)
        return true;
    if (lockPath.isEmpty())
        return true;
    const int file = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return true;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(file);
        return !heldElsewhere;
    }
    lockFile = file;

    sockaddr_un address;
    if (!socketAddress(socketPath, address))
        return true;
    ::unlink(address.sun_path); // left by a holder that crashed
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener >= 0
        && (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(listener, 4) != 0)) {
        ::close(listener);
        listener = -1;
    }
    return true;
}

bool SingleInstance::signalHolder()
{
    sockaddr_un address;
    if (!socketAddress(socketPath, address))
        return false;
    // The holder listens from the moment it has the lock; a few tries cover
    // a holder that has only just started.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int knock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (knock < 0)
            return false;
        const bool reached = ::connect(knock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(knock);
        if (reached)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool SingleInstance::takeRaiseRequest()
{
    bool knocked = false;
    if (listener < 0)
        return false;
    for (;;) {
        const int visitor = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (visitor < 0)
            return knocked;
        ::close(visitor);
        knocked = true;
    }
}

void SingleInstance::release()
{
    if (listener >= 0) {
        ::close(listener);
        listener = -1;
        ::unlink(QFile::encodeName(socketPath).constData());
    }
    if (lockFile >= 0) {
        // The lock file stays: removing it while another start waits on it
        // would let two processes lock two different files.
        ::close(lockFile);
        lockFile = -1;
    }
}
