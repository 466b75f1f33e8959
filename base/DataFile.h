#pragma once

#include <QString>
#include <QStringList>

#include <limits>

// A named data file: opened, read whole or in blocks, written line by line
// and removed. Text files are 8-bit (Latin-1) text with "\r\n" between lines;
// nothing else is converted. Failures are reported by results only. Only
// regular files open: a pipe or a device in a data folder would block a read
// or never end it.
class DataFile {
public:
    enum OpenMode : unsigned {
        Read = 1,      // must exist; read only
        Write = 2,     // read and write; created if missing
        Append = 4,    // position moved to the end after opening
        Truncate = 8,  // an existing file is emptied on opening
    };

    explicit DataFile(const QString& name = QString());
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    virtual ~DataFile();

    void setName(const QString& name);
    const QString& name() const { return fileName; }

    bool exists();
    virtual bool open(unsigned mode);
    virtual void close();
    bool isOpen() const { return handle >= 0; }
    int size() const;
    virtual int read(char* buffer, int n);
    virtual int write(const char* buffer, int n);
    virtual QStringList readLines();
    // Writes the text's Latin-1 bytes and one line feed (no carriage return).
    // A text with a character beyond Latin-1 is not written at all: -1.
    virtual int writeLine(const QString& text);
    virtual bool atEnd() const { return endReached; }
    // Waits until what was written is on the disk.
    bool sync();
    bool remove();

private:
    QString fileName;
    int handle { -1 };
    bool endReached { false };
};

// How much of a file a reader takes in.
struct ReadLimit {
    qint64 maxBytes;  // a larger file is none of ours and is refused
    qsizetype maxLines = std::numeric_limits<qsizetype>::max();  // reading stops after this many
};

// Reads the file at `path` as DataFile::readLines does, but only its first
// `limit.maxLines` lines. False, and `lines` untouched, when the file cannot
// be opened or holds more than `limit.maxBytes` bytes.
bool readLines(const QString& path, QStringList& lines, ReadLimit limit);

enum ListFilter : unsigned {
    ListFolders = 1,
    ListFiles = 2,
};

// The bare names of the entries of `folder` matching the wildcard `pattern`
// ("*" and "?", case ignored), sorted by name. Empty when the folder does not
// exist or nothing matches. A name that is not valid UTF-8 cannot be opened
// by what the list gives, so it is left out with a line on standard error.
QStringList listDirectory(const QString& folder, const QString& pattern, unsigned filter);
