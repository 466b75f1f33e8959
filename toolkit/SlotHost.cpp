/*
 * Keeps the two-way bookkeeping between receivers and signals. A SlotHost lists its signals and a
 * signal lists its connections, so whichever side is destroyed first removes itself from the
 * other. Emissions stack per signal through Emission objects on the call stack. A disconnect
 * during an emission only blanks entries, and the end of the outermost emission compacts them.
 * HostWatch objects form a singly linked list through the host, and the host's destructor nulls
 * every watch in it.
 */
#include "toolkit/SlotHost.h"

#include "toolkit/Signal.h"

#include <algorithm>
#include <utility>

SlotHost::~SlotHost()
{
    // Nulled watches report alive() false, and their own destructor then skips the unlinking from
    // the freed host.
    for (HostWatch* watch = watches; watch; watch = watch->next)
        watch->host = nullptr;
    // Each signal would remove itself from `senders`; take the list first.
    const std::vector<SignalBase*> signals = std::exchange(senders, {});
    for (SignalBase* signal : signals)
        signal->slotDisconnect(this);
}

void SlotHost::addSender(SignalBase* signal)
{
    // One entry per signal is enough even when a slot is connected twice, because slotDisconnect
    // removes every connection to the receiver at once.
    if (std::find(senders.begin(), senders.end(), signal) == senders.end())
        senders.push_back(signal);
}

void SlotHost::removeSender(SignalBase* signal)
{
    std::erase(senders, signal);
}

HostWatch::HostWatch(SlotHost& watched)
    : host(&watched)
    , next(watched.watches)
{
    watched.watches = this;
}

HostWatch::~HostWatch()
{
    if (!host)
        return;
    HostWatch** link = &host->watches;
    // Assumes this watch is still in the host's list, which holds while host is non-null.
    while (*link != this)
        link = &(*link)->next;
    *link = next;
}

SignalBase::Emission::Emission(SignalBase& emitting)
    : signal(&emitting)
    , outer(emitting.emission)
{
    emitting.emission = this;
}

SignalBase::Emission::~Emission()
{
    // The signal is gone, so its members must not be touched.
    if (destroyed)
        return;
    signal->emission = outer;
    // Only the outermost emission compacts, because an enclosing emit loop is still indexing the
    // list.
    if (!outer)
        signal->compact();
}

SignalBase::~SignalBase()
{
    // Tells every running emit loop to stop and every Emission destructor to leave the freed
    // signal alone.
    for (Emission* running = emission; running; running = running->outer)
        running->destroyed = true;
    for (const Connection& c : connections) {
        if (c.receiver)
            c.receiver->removeSender(this);
    }
}

void SignalBase::addConnection(SlotHost* receiver, AnySlot slot)
{
    connections.push_back({ receiver, slot });
    receiver->addSender(this);
}

void SignalBase::slotDisconnect(SlotHost* receiver)
{
    receiver->removeSender(this);
    if (!emission) {
        // With no emission running, the entries are erased at once.
        std::erase_if(connections, [receiver](const Connection& c) { return c.receiver == receiver; });
        return;
    }
    // An emission walks the list by index: blank the entries now, drop them
    // when the outermost emission has finished.
    for (Connection& c : connections) {
        if (c.receiver == receiver) {
            c.receiver = nullptr;
            disconnectedDuringEmission = true;
        }
    }
}

int SignalBase::connectionCount() const
{
    return int(std::count_if(connections.begin(), connections.end(),
                             [](const Connection& c) { return c.receiver != nullptr; }));
}

void SignalBase::compact()
{
    if (!std::exchange(disconnectedDuringEmission, false))
        return;
    std::erase_if(connections, [](const Connection& c) { return c.receiver == nullptr; });
}
