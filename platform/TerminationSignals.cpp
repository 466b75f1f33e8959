/*
 * Records SIGTERM and SIGINT in an atomic that take() reads and clears, and puts the earlier
 * handlers back on destruction. block() and restore() mask both signals on the calling thread, and
 * dieOf() ends the process as that signal would.
 */
#include "platform/TerminationSignals.h"

#include <atomic>

#include <pthread.h>
#include <unistd.h>

namespace {

std::atomic<int> received { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void noteSignal(int signal)
{
    // A second signal before take() replaces the first.
    received.store(signal);
}

sigset_t bothSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    // Cleared so that a signal noted under an earlier instance is not reported.
    received.store(0);
    struct sigaction action {};
    action.sa_handler = &noteSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits return, so the window thread sees the signal soon.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, &previousTerminate);
    sigaction(SIGINT, &action, &previousInterrupt);
}

TerminationSignals::~TerminationSignals()
{
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
}

int TerminationSignals::take()
{
    return received.exchange(0);
}

sigset_t TerminationSignals::block()
{
    const sigset_t set = bothSignals();
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &set, &old);
    return old;
}

void TerminationSignals::restore(const sigset_t& mask)
{
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}

void TerminationSignals::dieOf(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    // Reached only if raise did not end the process; 128 plus the signal number is the status
    // shells report.
    _exit(128 + signal);
}
