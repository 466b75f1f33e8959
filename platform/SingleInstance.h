#pragma once

#include <QString>

// Keeps a second copy of the game from starting: the first start takes a
// per-user lock and listens on a local socket beside it; a later start finds
// the lock taken, knocks on the socket (which asks the first to bring its
// window forward) and ends.
//
// The lock is an flock on a file, which the system drops when its holder
// dies, so a crash never leaves a stale lock behind; a socket file left by
// a crash is replaced by the next holder. Without a usable folder (or with a
// socket path too long for the system) there is no guard and every start
// may run.
class SingleInstance {
public:
    // `folder` ends in '/' (the user's runtime folder); `name` names the
    // lock (name.lock) and the socket (name.socket) in it.
    SingleInstance(const QString& folder, const QString& name);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when this process may run: it holds the lock now, or there is no
    // way to hold one. False when another process holds it.
    bool acquire();
    // Asks the holder to come forward; false when it could not be reached.
    bool signalHolder();
    // True when a later start knocked since the last call. Never blocks.
    bool takeRaiseRequest();
    void release();

private:
    QString lockPath;
    QString socketPath;
    int lockFile { -1 };
    int listener { -1 };
};
