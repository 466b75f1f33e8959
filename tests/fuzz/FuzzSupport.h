#pragma once

// Shared by the fuzz targets: turning input into lines and files, and playing
// a loaded board with taps taken from the input, the way a player would.

#include "engine/Board.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

inline QByteArray inputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as the file helpers split a text file: Latin-1, "\r\n" lines.
inline QStringList inputLines(const uint8_t* data, size_t size)
{
    return QString::fromLatin1(inputBytes(data, size)).split(QStringLiteral("\r\n"));
}

// A folder of this process for the files the loaders read, in memory where
// the system offers it: every run writes a file, and a save waits for the
// disk.
inline QString scratchFolder()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/kubrix-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/kubrix-fuzz-XXXXXX"));
    return folder.path();
}

// Writes the input to a file in the scratch folder and returns its path.
// Plain system calls: a QFile would make and clear a write buffer of its
// own in every run.
inline QString inputFile(const uint8_t* data, size_t size, const QString& name)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size))
        std::abort();
    ::close(fd);
    return path;
}

// Steps of play after a successful read: enough to see that what was read
// plays, few enough that the time goes to the readers, not to the engine
// (which its own tests and benchmarks cover).
constexpr int playTicks = 40;

// Plays up to `ticks` steps, tapping cells chosen by the input now and then,
// with the stylus or the cursor keys, and copying the board midway.
inline void playWithTaps(Board& board, const uint8_t* data, size_t size, int ticks)
{
    board.setState(BoardState::Playing);
    size_t at = 0;
    const auto nextByte = [&]() -> int { return size == 0 ? 0 : data[at++ % size]; };
    for (int tick = 0; tick < ticks && board.state != BoardState::Over; ++tick) {
        const int action = nextByte();
        if (action % 3 == 0) {
            const int x = nextByte() % (board.width * Board::cellSize + 20) - 10;
            const int y = nextByte() % (board.height * Board::cellSize + 20) - 10;
            board.tap(x, y, action & 0x80 ? TapSource::Keys : TapSource::Stylus);
        } else if (action % 3 == 1) {
            const QPoint target = board.cursorTarget(nextByte() % 5);
            board.tap(target.x(), target.y(), TapSource::Keys);
        }
        board.step();
        board.markDrawn();
        if (tick == ticks / 2) {
            Board copy = board;
            board = copy;
        }
    }
}
