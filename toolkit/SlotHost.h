#pragma once

#include <vector>

class SignalBase;
class HostWatch;

// Base of every object that receives signals. It remembers the signals
// connected to it, so that its destruction disconnects it from each of them:
// a receiver may die before the signals it listens to.
class SlotHost {
public:
    SlotHost() = default;
    SlotHost(const SlotHost&) = delete;
    SlotHost& operator=(const SlotHost&) = delete;
    virtual ~SlotHost();

private:
    friend class SignalBase;
    friend class HostWatch;

    void addSender(SignalBase* signal);
    void removeSender(SignalBase* signal);

    std::vector<SignalBase*> senders; // each signal at most once
    HostWatch* watches { nullptr };   // watches still looking at this object
};

// Tells whether an object still exists. Code that emits a signal or runs a
// loop and then goes on using the object holds one, because a slot may
// destroy the object on the way (a dialog closed and deleted by its own
// button).
class HostWatch {
public:
    explicit HostWatch(SlotHost& host);
    HostWatch(const HostWatch&) = delete;
    HostWatch& operator=(const HostWatch&) = delete;
    ~HostWatch();

    bool alive() const { return host != nullptr; }

private:
    friend class SlotHost;

    SlotHost* host;
    HostWatch* next;
};
