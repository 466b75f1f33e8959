#include "base/WholeFile.h"

#include "base/DataFile.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write under way is named after the file it is meant for, a token of its
// own and this.
const QString unfinishedSuffix = QStringLiteral(".saving");
constexpr int tokenDigits = 16;

std::atomic<int> writesUnderWay { 0 };

// Links followed before a path counts as a loop.
constexpr int maxLinks = 40;

QByteArray systemPath(const QString& path)
{
    return QFile::encodeName(path);
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : fd(fd)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

private:
    int fd;
};

int openNotWaiting(const QByteArray& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const char* bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size_t(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= put;
    }
    return true;
}

// What the file holds, from its start, is exactly `bytes`.
bool readsBack(int fd, const QByteArray& bytes)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0 || info.st_size != bytes.size())
        return false;
    QByteArray read(bytes.size(), Qt::Uninitialized);
    qsizetype at = 0;
    while (at < read.size()) {
        const ssize_t got = ::pread(fd, read.data() + at, size_t(read.size() - at), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
    }
    return read == bytes;
}

bool syncFolderOf(const QString& path)
{
    const Descriptor folder(
        ::open(systemPath(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isOpen() && ::fsync(folder.get()) == 0;
}

// What a write to `path` replaces: `path`, or what the links at it lead to.
// False when that is anything but a regular file or nothing.
bool replaceableTarget(const QString& path, QString& target)
{
    target = path;
    for (int links = 0; links < maxLinks; ++links) {
        struct stat info { };
        if (::lstat(systemPath(target).constData(), &info) != 0)
            return errno == ENOENT;
        if (S_ISREG(info.st_mode))
            return true;
        if (!S_ISLNK(info.st_mode))
            return false;
        const QString linked = QFile::symLinkTarget(target);
        if (linked.isEmpty())
            return false;
        target = linked;
    }
    return false;
}

QString newToken()
{
    quint64 random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random)
        random = (quint64(::getpid()) << 32) ^ quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    return QStringLiteral("%1").arg(random, tokenDigits, 16, QLatin1Char('0'));
}

// A new file beside `target`, of this writer alone: made exclusively, locked,
// and still there once locked (a clean-up may have taken it just before).
// Its descriptor, or -1.
int openOwnFile(const QString& target, QString& own)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        own = target + QLatin1Char('.') + newToken() + unfinishedSuffix;
        const int fd = openNotWaiting(systemPath(own), O_RDWR | O_CREAT | O_EXCL);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        struct stat info { };
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// The file an unfinished write of that name was meant for.
QString meantFor(const QString& unfinished)
{
    QString name = unfinished.chopped(unfinishedSuffix.size());
    const qsizetype dot = name.size() - tokenDigits - 1;
    if (dot > 0 && name[dot] == QLatin1Char('.')) {
        bool hex = false;
        name.sliced(dot + 1).toULongLong(&hex, 16);
        if (hex)
            name.truncate(dot);
    }
    return name;
}

} // namespace

WholeRead readWholeFile(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    const Descriptor file(openNotWaiting(systemPath(path), O_RDONLY));
    if (!file.isOpen())
        return errno == ENOENT ? WholeRead::Missing : errno == ENXIO ? WholeRead::NotAFile : WholeRead::Unreadable;
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        return WholeRead::Unreadable;
    if (!S_ISREG(info.st_mode))
        return WholeRead::NotAFile;
    if (info.st_size > maxBytes)
        return WholeRead::TooLarge;
    if (::fcntl(file.get(), F_SETFL, O_RDONLY) != 0)
        return WholeRead::Unreadable;
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray read(qsizetype(maxBytes) + 1, Qt::Uninitialized);
    qsizetype at = 0;
    while (at < read.size()) {
        const ssize_t got = ::read(file.get(), read.data() + at, size_t(read.size() - at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return WholeRead::Unreadable;
        if (got == 0)
            break;
        at += got;
    }
    if (at > maxBytes)
        return WholeRead::TooLarge;
    read.truncate(at);
    bytes = std::move(read);
    return WholeRead::Read;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    const WholeFileWrite underWay;
    QString target;
    if (!replaceableTarget(path, target))
        return false;
    QString own;
    const Descriptor file(openOwnFile(target, own));
    if (!file.isOpen())
        return false;
    // On the disk, and as meant, before it takes the old one's name: renamed
    // unwritten, a power cut could leave an empty file.
    QString stillTarget;
    const bool written = writeAll(file.get(), bytes.constData(), bytes.size()) && ::fsync(file.get()) == 0
        && readsBack(file.get(), bytes) && replaceableTarget(path, stillTarget) && stillTarget == target
        && std::rename(systemPath(own).constData(), systemPath(target).constData()) == 0;
    if (!written) {
        ::unlink(systemPath(own).constData());
        return false;
    }
    return syncFolderOf(target);
}

bool wholeFileWritesUnderWay()
{
    return writesUnderWay.load() > 0;
}

WholeFileWrite::WholeFileWrite()
{
    ++writesUnderWay;
}

WholeFileWrite::~WholeFileWrite()
{
    --writesUnderWay;
}

void takeUnfinishedWrites(const QString& folder,
                          const std::function<void(const QString& unfinished, const QString& meantFor)>& take)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& name : listDirectory(prefix, QLatin1Char('*') + unfinishedSuffix, ListFiles)) {
        const QString path = prefix + name;
        const Descriptor file(openNotWaiting(systemPath(path), O_RDONLY));
        struct stat opened { };
        struct stat named { };
        // A writer holds its file locked until it is renamed; one locked here
        // is still the file of that name, which no writer can take up again.
        if (!file.isOpen() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(file.get(), &opened) != 0
            || !S_ISREG(opened.st_mode) || ::stat(systemPath(path).constData(), &named) != 0
            || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)
            continue;
        take(path, prefix + meantFor(name));
    }
}

bool renameWithoutReplacing(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, systemPath(from).constData(), AT_FDCWD, systemPath(to).constData(), RENAME_NOREPLACE)
        != 0) {
        // A file system without it: a link cannot replace anything either.
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        if (::link(systemPath(from).constData(), systemPath(to).constData()) != 0)
            return false;
        ::unlink(systemPath(from).constData());
    }
    return syncFolderOf(to);
}
