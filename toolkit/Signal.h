#pragma once

#include "toolkit/SlotHost.h"

#include <bit>
#include <type_traits>
#include <vector>

// The arity-independent part of a signal: its connections, in connection
// order, and the bookkeeping that keeps emission safe when slots disconnect
// receivers, destroy them or destroy the signal itself.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    virtual ~SignalBase();

    // Removes every connection to the receiver; the others keep their order.
    virtual void slotDisconnect(SlotHost* receiver);

    int connectionCount() const;

protected:
    // Member functions of every arity are stored as one type and cast back
    // to their own type by the typed signal before the call.
    using AnySlot = void (SlotHost::*)();

    struct Connection {
        SlotHost* receiver; // null once disconnected during an emission
        AnySlot slot;
    };

    // One emission in progress; emissions nest when a slot emits again.
    class Emission {
    public:
        explicit Emission(SignalBase& signal);
        ~Emission();
        bool signalDestroyed() const { return destroyed; }

    private:
        friend class SignalBase;
        SignalBase* signal;
        Emission* outer;
        bool destroyed { false };
    };

    void addConnection(SlotHost* receiver, AnySlot slot);

    std::vector<Connection> connections;

private:
    void compact();

    Emission* emission { nullptr };
    bool disconnectedDuringEmission { false };
};

// A signal with int arguments. Emitting calls every connected slot in
// connection order, synchronously. Slots connected while the signal emits
// are called from the next emission on.
template <typename... Args>
class Signal : public SignalBase {
public:
    using Slot = void (SlotHost::*)(Args...);

    void connect(SlotHost* receiver, Slot slot) { addConnection(receiver, std::bit_cast<AnySlot>(slot)); }

    void emit(Args... args)
    {
        Emission running(*this);
        const std::size_t count = connections.size();
        for (std::size_t k = 0; k < count && !running.signalDestroyed(); ++k) {
            const Connection c = connections[k]; // the list may grow while the slot runs
            if (c.receiver)
                (c.receiver->*std::bit_cast<Slot>(c.slot))(args...);
        }
    }
};

using Signal0 = Signal<>;
using Signal1 = Signal<int>;
using Signal2 = Signal<int, int>;

// Connects a member function of a receiver to a signal of the same arity.
// Connecting the same slot twice gives two calls per emission.
template <typename Receiver, typename... Args>
void connect(Signal<Args...>& signal, std::type_identity_t<Receiver>* receiver, void (Receiver::*slot)(Args...))
{
    static_assert(std::is_base_of_v<SlotHost, Receiver>, "receivers derive from SlotHost");
    signal.connect(receiver, static_cast<typename Signal<Args...>::Slot>(slot));
}
