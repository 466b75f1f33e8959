#include "base/DataFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines of the rest of the file, at most `maxLines` of them: blocks of
// 4096 bytes, each taken up to its first zero byte, split at "\r\n". False
// when more than `maxBytes` bytes are read.
bool readLinesOf(DataFile& file, QStringList& lines, qint64 maxBytes, qsizetype maxLines)
{
    constexpr int blockSize = 4096;
    const QByteArray separator("\r\n");
    QByteArray text;
    QStringList read;
    qint64 bytesRead = 0;
    qsizetype lineStart = 0;
    char block[blockSize];
    while (!file.atEnd() && read.size() < maxLines) {
        const int got = file.read(block, blockSize);
        if (got == -1)
            break;
        bytesRead += got;
        if (bytesRead > maxBytes)
            return false;
        // A separator may straddle two blocks.
        qsizetype searchFrom = std::max(lineStart, text.size() - 1);
        text.append(block, qsizetype(qstrnlen(block, size_t(got))));
        // Room for the lines this block ends, made once rather than line by line.
        const qsizetype ended = QByteArrayView(text).sliced(searchFrom).count(separator);
        const qsizetype needed = std::min(maxLines, read.size() + ended + 1);
        if (needed > read.capacity())
            read.reserve(std::max(needed, 2 * read.capacity()));
        qsizetype end = 0;
        while (read.size() < maxLines && (end = text.indexOf(separator, searchFrom)) >= 0) {
            read.append(QString::fromLatin1(text.constData() + lineStart, end - lineStart));
            lineStart = searchFrom = end + separator.size();
        }
    }
    if (read.size() < maxLines)
        read.append(QString::fromLatin1(text.constData() + lineStart, text.size() - lineStart));
    lines = std::move(read);
    return true;
}

// Pipes, sockets and devices, also behind a link, are no data files: a list
// leaves them out so nothing offers a name that cannot be read.
bool isFolderOrRegularFile(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode));
}

// Qt leaves out a name that is not valid UTF-8, as it could not open the
// file under any name it can give: whoever put the file there learns why it
// is not offered, once a run.
void tellNamesNotUtf8(const QString& folder, const QRegularExpression& matcher)
{
    static QSet<QByteArray> told;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = utf8(entry->d_name);
        if (!utf8.hasError() || !matcher.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder) + '/' + entry->d_name;
        if (told.contains(path))
            continue;
        told.insert(path);
        const QString shown = QString(folder + QLatin1Char('/') + name).replace(QChar::ReplacementCharacter, QLatin1Char('?'));
        std::fprintf(stderr, "kubrix: %s is left out: its name is not valid UTF-8; rename it to use it\n",
                     qPrintable(shown));
    }
    ::closedir(listing);
}

} // namespace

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

    // Opened without blocking, so a pipe with no writer cannot hold us up
    // before the check below turns it away; the check is made on what was
    // opened, since the name may change hands in between.
    const QByteArray path = QFile::encodeName(fileName);
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;

    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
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
    QStringList lines;
    if (isOpen())
        readLinesOf(*this, lines, std::numeric_limits<qint64>::max(), std::numeric_limits<qsizetype>::max());
    return lines;
}

int DataFile::writeLine(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + 1);
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return -1;
        bytes.append(char(c.unicode()));
    }
    bytes.append('\n');
    return write(bytes.constData(), int(bytes.size()));
}

bool DataFile::sync()
{
    return isOpen() && ::fsync(handle) == 0;
}

bool DataFile::remove()
{
    close();
    return !fileName.isEmpty() && ::unlink(QFile::encodeName(fileName).constData()) == 0;
}

bool readLines(const QString& path, QStringList& lines, ReadLimit limit)
{
    DataFile file(path);
    // The size read first refuses a huge file before a byte of it is taken;
    // the count while reading catches one that grows meanwhile.
    const int size = file.open(DataFile::Read) ? file.size() : -1;
    return size >= 0 && size <= limit.maxBytes && readLinesOf(file, lines, limit.maxBytes, limit.maxLines);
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

    QDir::Filters filters = QDir::Hidden | QDir::NoDotAndDotDot;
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
        if (matcher.match(entry).hasMatch() && isFolderOrRegularFile(dir.filePath(entry)))
            names.append(entry);
    }
    tellNamesNotUtf8(dir.path(), matcher);
    return names;
}
