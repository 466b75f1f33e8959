#pragma once

#include <csignal>

// SIGTERM and SIGINT while the shell runs. The handler only notes which
// signal came; the window thread takes it up between events. The previous
// handlers are back once this object is gone.
class TerminationSignals {
public:
    TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    ~TerminationSignals();

    // The signal that came since the last call; 0 when none did.
    int take();

    // Blocks both signals in the calling thread; threads it starts inherit
    // that, so the signals reach the window thread. Returns the old mask.
    static sigset_t block();
    static void restore(const sigset_t& mask);

    // Ends the process the way the signal itself would have.
    [[noreturn]] static void dieOf(int signal);

private:
    struct sigaction previousTerminate {};
    struct sigaction previousInterrupt {};
};
