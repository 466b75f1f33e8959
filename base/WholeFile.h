#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Files read whole, with a limit, and written whole or not at all. Every
// save of the game and the settings go through writeWholeFile: one place
// that decides how a file reaches the disk.

enum class WholeRead {
    Read,
    Missing,    // nothing of that name
    NotAFile,   // a pipe, a device, a folder (also behind a link): never opened as a file
    TooLarge,   // more than the limit
    Unreadable, // it would not open or read
};

// Reads the file at `path` into `bytes` when it is a regular file of at most
// `maxBytes` bytes; what it is is checked on the file as opened, without
// waiting for a pipe's writer. `bytes` is left as it was unless Read.
WholeRead readWholeFile(const QString& path, QByteArray& bytes, qint64 maxBytes);

// Writes `bytes` as the file `path`, whole or not at all: first to a file of
// this writer's own beside it (made exclusively, locked while it is
// written), which is synced, read back, and then renamed over `path`, so a
// save that breaks off, a power cut or a full disk never costs the earlier
// file. A link at `path` is followed to what it
// names; only a regular file is replaced, or a new one made where nothing
// is: a link to a device, a pipe or a folder is left alone. False when
// nothing was written.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// Whether a writeWholeFile of this process is under way, so that a program
// asked to end waits for it rather than cutting it off.
bool wholeFileWritesUnderWay();

// Marks a write under way for as long as it lives (writeWholeFile makes one;
// so may a test).
class WholeFileWrite {
public:
    WholeFileWrite();
    WholeFileWrite(const WholeFileWrite&) = delete;
    WholeFileWrite& operator=(const WholeFileWrite&) = delete;
    ~WholeFileWrite();
};

// The files a writeWholeFile of `folder` began and never finished (its
// program was killed, or the machine stopped). Each that no writer still
// holds is handed to `take` with the path it was meant for, and stays locked
// until `take` returns, so no writer can take it up meanwhile; one a
// running program is still writing is left alone.
void takeUnfinishedWrites(const QString& folder,
                          const std::function<void(const QString& unfinished, const QString& meantFor)>& take);

// Renames `from` to `to` unless something is there already; waits until the
// folder holds the new name on the disk. False, and nothing renamed, when
// `to` exists or the rename failed.
bool renameWithoutReplacing(const QString& from, const QString& to);
