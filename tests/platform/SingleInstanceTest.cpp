/*
 * Checks that SingleInstance lets one process hold a named lock in a folder. A later start is
 * refused, and it can knock on the holder, who sees each knock once through takeRaiseRequest. Lock
 * and socket files left without an owner, a holder killed by a signal and an empty folder must not
 * block a start.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, passed with a trailing slash.
    QString folder() const { return runtime.path() + QLatin1Char('/'); }

    QTemporaryDir runtime;
};

TEST_F(SingleInstanceTest, ALaterStartIsRefusedAndBringsTheFirstForward)
{
    SingleInstance first(folder(), QStringLiteral("kubrix"));
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(first.takeRaiseRequest());

    SingleInstance second(folder(), QStringLiteral("kubrix"));
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.signalHolder());
    EXPECT_TRUE(first.takeRaiseRequest());
    EXPECT_FALSE(first.takeRaiseRequest()); // each knock counts once

    first.release();
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceTest, FilesLeftByACrashDoNotBlock)
{
    // A lock file and a socket file nobody holds or listens on.
    QFile lock(folder() + QStringLiteral("kubrix.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    {
        // Binding creates the socket file at the path. Closing it without listening leaves the
        // file behind with nobody accepting on it. The zeroed address keeps sun_path terminated
        // after the memcpy.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(folder() + QStringLiteral("kubrix.socket"));
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
    }

    SingleInstance next(folder(), QStringLiteral("kubrix"));
    ASSERT_TRUE(next.acquire());
    SingleInstance later(folder(), QStringLiteral("kubrix"));
    EXPECT_FALSE(later.acquire());
    EXPECT_TRUE(later.signalHolder());
    EXPECT_TRUE(next.takeRaiseRequest());
}

TEST_F(SingleInstanceTest, AKilledHolderReleasesTheLock)
{
    // Through the pipe the parent waits until the child has tried to acquire, so the parent's own
    // attempt runs while the child holds the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes its result and then sleeps in pause until it is killed.
    if (child == 0) {
        SingleInstance holder(folder(), QStringLiteral("kubrix"));
        const char answer = holder.acquire() ? 'y' : 'n';
        (void)::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    SingleInstance other(folder(), QStringLiteral("kubrix"));
    EXPECT_FALSE(other.acquire());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Once SIGKILL and waitpid have ended the holder, its lock no longer counts, so acquire
    // succeeds.
    EXPECT_TRUE(other.acquire());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SingleInstance, WithoutAFolderEveryStartMayRun)
{
    // With an empty folder each acquire succeeds, and there is no holder to signal.
    SingleInstance first(QString(), QStringLiteral("kubrix"));
    SingleInstance second(QString(), QStringLiteral("kubrix"));
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(second.acquire());
    EXPECT_FALSE(second.signalHolder());
}

} // namespace
