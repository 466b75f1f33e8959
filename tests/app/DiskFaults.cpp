// A disk that refuses, for a program run by a test: preloaded
// (LD_PRELOAD), it stands between the program and the C library's file
// calls for the paths under one folder, and nothing else.
//
//   KUBRIX_DISK_FAULT_FOLDER  the folder, an absolute path
//   KUBRIX_DISK_FAULT         full       writes fail with ENOSPC
//                             readonly   opening to write, making, renaming
//                                        and removing fail with EROFS
//                             slowsync   each sync of a file takes 4 seconds
//
// No root, no file system of its own: the tests run anywhere.

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Fault { None, Full, ReadOnly, SlowSync };

// The choice is made once, on the first call, and kept for the life of the process, so a later
// change to KUBRIX_DISK_FAULT has no effect. An unset or unknown name gives None, and with None
// every wrapper below simply forwards to the C library.
Fault fault()
{
    static const Fault chosen = [] {
        const char* name = std::getenv("KUBRIX_DISK_FAULT");
        if (!name)
            return Fault::None;
        if (std::strcmp(name, "full") == 0)
            return Fault::Full;
        if (std::strcmp(name, "readonly") == 0)
            return Fault::ReadOnly;
        if (std::strcmp(name, "slowsync") == 0)
            return Fault::SlowSync;
        return Fault::None;
    }();
    return chosen;
}

// A path matches when it starts with the folder's text and the next character ends a component:
// with folder /tmp/x, "/tmp/x" and "/tmp/x/a" match but "/tmp/xy" does not. The text is compared
// as given, so a relative path or one reached through a symlink does not match. The folder is read
// on each call and not cached.
bool under(const char* path)
{
    const char* folder = std::getenv("KUBRIX_DISK_FAULT_FOLDER");
    if (!folder || !path || fault() == Fault::None)
        return false;
    const size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// The descriptors opened under the folder.
constexpr int maxDescriptors = 65536;
// Indexed by descriptor number, so write and sync can tell an affected descriptor without knowing
// its path. Descriptors at or above maxDescriptors are never marked and so are treated as outside
// the folder.
std::atomic<bool> faulty[maxDescriptors];

bool isFaulty(int fd)
{
    return fd >= 0 && fd < maxDescriptors && faulty[fd].load();
}

void note(int fd, bool underFolder)
{
    if (fd >= 0 && fd < maxDescriptors)
        faulty[fd].store(underFolder);
}

// RTLD_NEXT finds the next definition after this library in lookup order, the C library's own, so
// each wrapper can forward without calling itself.
template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool refusedReadOnly(const char* path)
{
    if (fault() == Fault::ReadOnly && under(path)) {
        errno = EROFS;
        return true;
    }
    return false;
}

// O_RDONLY is zero, so only a plain read-only open passes; an O_CREAT open counts as a write even
// without write access.
bool writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// The mode argument exists only when O_CREAT or O_TMPFILE is given; otherwise 0 is used and
// nothing is read from the list.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(arguments, int)) : 0;
}

// A failed open returns -1, which note ignores, so the table is touched only for real descriptors.
int opened(int fd, const char* path)
{
    note(fd, under(path));
    return fd;
}

using OpenAt = int (*)(int, const char*, int, ...);

// The readonly check runs before the real call, so a refused open creates or truncates nothing.
int openAtWith(int folder, const char* path, int flags, mode_t mode)
{
    if (writes(flags) && refusedReadOnly(path))
        return -1;
    static const OpenAt real = next<OpenAt>("openat");
    return opened(real(folder, path, flags, mode), path);
}

// Longer than the grace a signal gives the program.
void slowSync(int fd)
{
    struct stat info { };
    // Only regular files wait; a sync of a folder's descriptor passes at once.
    if (fault() == Fault::SlowSync && isFaulty(fd) && fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        sleep(4);
}

} // namespace

extern "C" {

// All four open entry points gather the mode and meet in openAtWith, so the refusal and the
// descriptor marking are shared.
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtWith(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtWith(AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtWith(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openAtWith(folder, path, flags, mode);
}

// The slot is cleared before the real close, so when the kernel hands the number out again it
// starts unmarked.
int close(int fd)
{
    note(fd, false);
    static const auto real = next<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* bytes, size_t size)
{
    // A zero-length write still reaches the real call; only writes that would add bytes fail.
    if (fault() == Fault::Full && isFaulty(fd) && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, bytes, size);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at)
{
    if (fault() == Fault::Full && isFaulty(fd) && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, size, at);
}

ssize_t writev(int fd, const struct iovec* pieces, int count)
{
    // Unlike write and pwrite, this is refused whatever the pieces hold.
    if (fault() == Fault::Full && isFaulty(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, pieces, count);
}

int fsync(int fd)
{
    // The real sync still runs after the delay and its own result is returned.
    slowSync(fd);
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    slowSync(fd);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

int rename(const char* from, const char* to)
{
    // Either end under the folder refuses, so moving a file in or out fails alike.
    if (refusedReadOnly(from) || refusedReadOnly(to))
        return -1;
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    if (refusedReadOnly(from) || refusedReadOnly(to))
        return -1;
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to)
{
    // Only the new name is checked; a link from a file under the folder to a name outside goes
    // through.
    if (refusedReadOnly(to))
        return -1;
    static const auto real = next<int (*)(const char*, const char*)>("link");
    return real(from, to);
}

int unlink(const char* path)
{
    if (refusedReadOnly(path))
        return -1;
    static const auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}

int mkdir(const char* path, mode_t mode)
{
    if (refusedReadOnly(path))
        return -1;
    static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
    return real(path, mode);
}

} // extern "C"
