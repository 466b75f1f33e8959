#include "base/DataFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DataFile::DataFile(const QString& name)
    : fileName(name)
{
}

DataFile::~DataFile()
{
    close();
}

void DataFile::setName(const QString& name)
{
    fileName = name;
}

bool DataFile::exists()
{
    if (isOpen())
        return true;
    if (!open(Read))
        return false;
    close();
    return true;
}

bool DataFile::open(unsigned mode)
{
    if (isOpen() || fileName.isEmpty())
        return false;

    int flags;
    if (mode & Write)
        flags = O_RDWR | O_CREAT;
    else if (mode & Read)
        flags = O_RDONLY;
    else
        flags = O_WRONLY | O_CREAT;
    if (mode & Truncate)
        flags |= O_TRUNC;

    const QByteArray path = QFile::encodeName(fileName);
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;

    // A folder opens read-only on Linux; it is not a data file.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if ((mode & Append) && ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return false;
    }
    handle = fd;
    endReached = false;
    return true;
}

void DataFile::close()
{
    if (!isOpen())
        return;
    ::close(handle);
    handle = -1;
}

int DataFile::size() const
{
    if (!isOpen())
        return -1;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || info.st_size > 0x7fffffff)
        return -1;
    return int(info.st_size);
}

int DataFile::read(char* buffer, int n)
{
    if (!isOpen() || n < 0)
        return -1;
    int total = 0;
    while (total < n) {
        const ssize_t got = ::read(handle, buffer + total, size_t(n - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        total += int(got);
    }
    if (total == 0 || total < n)
        endReached = true;
    return total;
}

int DataFile::write(const char* buffer, int n)
{
    if (!isOpen() || n < 0)
        return -1;
    int total = 0;
    while (total < n) {
        const ssize_t put = ::write(handle, buffer + total, size_t(n - total));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        total += int(put);
    }
    return total;
}

QStringList DataFile::readLines()
{
    if (!isOpen())
        return {};
    constexpr int blockSize = 4096;
    QString text;
    char block[blockSize + 1];
    while (!atEnd()) {
        std::fill(block, block + blockSize + 1, '\0');
        if (read(block, blockSize) == -1)
            break;
        // A zero byte ends what is taken from this block.
        text += QString::fromLatin1(block, qsizetype(qstrlen(block)));
    }
    return text.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
}

int DataFile::writeLine(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + 1);
    for (const QChar c : text)
        bytes.append(c.unicode() <= 0xff ? char(c.unicode()) : '\0');
    bytes.append('\n');
    return write(bytes.constData(), int(bytes.size()));
}

bool DataFile::remove()
{
    close();
    return !fileName.isEmpty() && ::unlink(QFile::encodeName(fileName).constData()) == 0;
}

QStringList listDirectory(const QString& folder, const QString& pattern, unsigned filter)
{
    QString fullPattern = pattern;
    if (!folder.endsWith(QLatin1Char('/')))
        fullPattern.prepend(QLatin1Char('/'));
    // The pattern may carry folders of its own ("sub/*.txt").
    const QString combined = folder + fullPattern;
    const qsizetype slash = combined.lastIndexOf(QLatin1Char('/'));
    const QString searchFolder = combined.left(slash + 1);
    const QString namePattern = combined.mid(slash + 1);

    QDir dir(searchFolder.isEmpty() ? QStringLiteral("/") : searchFolder);
    if (!dir.exists())
        return {};

    QDir::Filters filters = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (filter & ListFolders)
        filters |= QDir::Dirs;
    if (filter & ListFiles)
        filters |= QDir::Files;
    if (!(filter & (ListFolders | ListFiles)))
        return {};

    const QRegularExpression matcher(
        QRegularExpression::wildcardToRegularExpression(namePattern),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QStringList entries = dir.entryList(filters, QDir::Name);
    for (const QString& entry : entries) {
        if (matcher.match(entry).hasMatch())
            names.append(entry);
    }
    return names;
}
