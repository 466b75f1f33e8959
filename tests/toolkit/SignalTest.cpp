/*
 * Tests for Signal0, Signal1 and Signal2 and their connections to SlotHost receivers: call order,
 * duplicates, virtual dispatch, disconnecting, and receivers or signals destroyed before or during
 * an emission. The local Recorder writes tag * 100 + argument into a shared vector, so the order
 * of calls across several receivers reads as one list. Its `action` runs inside the slot, letting
 * a test destroy objects, connect, disconnect or emit again in the middle of an emission.
 */
#include "toolkit/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Logs tag * 100 + argument for every call, and runs an optional action.
class Recorder : public SlotHost {
public:
    // Keeps a reference to `calls`, so the vector must outlive the recorder.
    Recorder(std::vector<int>& calls, int id) : log(calls), tag(id) { }

    void record(int value)
    {
        log.push_back(tag * 100 + value);
        if (action)
            action();
    }
    void recordNothing() { log.push_back(tag * 100); }
    virtual void describe(int value) { log.push_back(value); }

    std::function<void()> action;

private:
    std::vector<int>& log;
    int tag;
};

class LoudRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void describe(int value) override { Recorder::describe(-value); }
};

// An object owning a signal, as a button owns `clicked`.
class Sender : public SlotHost {
public:
    Signal1 changed;
};

TEST(SignalTest, SlotsRunInConnectionOrderWithTheSameArgument)
{
    std::vector<int> calls;
    Recorder a(calls, 1), b(calls, 2), c(calls, 3);
    Signal1 signal;
    connect(signal, &a, &Recorder::record);
    connect(signal, &b, &Recorder::record);
    connect(signal, &c, &Recorder::record);
    // Duplicate connections are kept and each one runs.
    connect(signal, &a, &Recorder::record); // twice: called twice
    signal.emit(7);
    EXPECT_EQ(calls, (std::vector<int> { 107, 207, 307, 107 }));
}

TEST(SignalTest, VirtualSlotsDispatchToTheReceiversClass)
{
    std::vector<int> calls;
    LoudRecorder loud(calls, 1);
    Signal1 signal;
    // Connected through a base pointer and the base member, the call still reaches LoudRecorder's
    // override, which logs -5.
    connect(signal, static_cast<Recorder*>(&loud), &Recorder::describe);
    signal.emit(5);
    EXPECT_EQ(calls, (std::vector<int> { -5 }));
}

TEST(SignalTest, EmittingWithoutConnectionsDoesNothing)
{
    Signal0 signal;
    signal.emit();
    EXPECT_EQ(signal.connectionCount(), 0);
}

TEST(SignalTest, DestroyedReceiverIsNoLongerCalled)
{
    std::vector<int> calls;
    Recorder kept(calls, 1);
    auto gone = std::make_unique<Recorder>(calls, 2);
    Signal1 signal;
    Signal0 other;
    connect(signal, &kept, &Recorder::record);
    connect(signal, gone.get(), &Recorder::record);
    connect(signal, &kept, &Recorder::record);
    connect(other, gone.get(), &Recorder::recordNothing);
    gone.reset();
    signal.emit(1);
    other.emit();
    EXPECT_EQ(calls, (std::vector<int> { 101, 101 }));
    // Destroying a receiver removes all of its connections, two from `signal` and one from
    // `other`, leaving only the two to `kept`.
    EXPECT_EQ(signal.connectionCount(), 2);
    EXPECT_EQ(other.connectionCount(), 0);
}

TEST(SignalTest, ReceiversOutliveTheSignalsTheyListenTo)
{
    std::vector<int> calls;
    Recorder receiver(calls, 1);
    {
        Signal1 first, second;
        connect(first, &receiver, &Recorder::record);
        connect(second, &receiver, &Recorder::record);
    }
    // The receiver's destruction must not reach the dead signals (ASan).
    Signal1 survivor;
    connect(survivor, &receiver, &Recorder::record);
    survivor.emit(3);
    EXPECT_EQ(calls, (std::vector<int> { 103 }));
}

TEST(SignalTest, DisconnectedSignalForgetsTheReceiverBothWays)
{
    std::vector<int> calls;
    auto receiver = std::make_unique<Recorder>(calls, 1);
    auto signal = std::make_unique<Signal1>();
    connect(*signal, receiver.get(), &Recorder::record);
    signal->slotDisconnect(receiver.get());
    EXPECT_EQ(signal->connectionCount(), 0);
    signal->emit(1);
    EXPECT_TRUE(calls.empty());
    signal.reset();
    // The receiver forgot the dead signal, and still knows a live one.
    Signal1 next;
    connect(next, receiver.get(), &Recorder::record);
    receiver.reset(); // must not call into the destroyed signal (ASan)
    EXPECT_EQ(next.connectionCount(), 0);
}

TEST(SignalTest, ReceiverDestroyedByAnEarlierSlotIsSkipped)
{
    std::vector<int> calls;
    Recorder first(calls, 1), last(calls, 3);
    auto victim = std::make_unique<Recorder>(calls, 2);
    Signal1 signal;
    connect(signal, &first, &Recorder::record);
    connect(signal, victim.get(), &Recorder::record);
    connect(signal, &last, &Recorder::record);
    first.action = [&] { victim.reset(); };
    // The first slot destroys `victim` before its turn. Its entry is skipped, and it is dropped,
    // so two connections remain.
    signal.emit(4);
    EXPECT_EQ(calls, (std::vector<int> { 104, 304 }));
    calls.clear();
    first.action = nullptr;
    signal.emit(5);
    EXPECT_EQ(calls, (std::vector<int> { 105, 305 }));
    EXPECT_EQ(signal.connectionCount(), 2);
}

TEST(SignalTest, SlotMayDestroyItsOwnReceiverAndTheSignalsOwner)
{
    std::vector<int> calls;
    auto sender = std::make_unique<Sender>();
    auto self = std::make_unique<Recorder>(calls, 1);
    Recorder after(calls, 2);
    connect(sender->changed, self.get(), &Recorder::record);
    connect(sender->changed, &after, &Recorder::record);
    self->action = [&] {
        // Read the captures first: this closure dies with its receiver.
        auto& receiver = self;
        auto& owner = sender;
        receiver.reset(); // the receiver whose slot is running
        // The emitting signal dies with its owner, so `after` must never run.
        owner.reset();    // and the signal that is emitting
    };
    sender->changed.emit(6);
    // The emission stops with its signal; nothing is touched afterwards.
    EXPECT_EQ(calls, (std::vector<int> { 106 }));
}

TEST(SignalTest, SlotsConnectedDuringEmissionRunFromTheNextEmission)
{
    std::vector<int> calls;
    Recorder a(calls, 1), b(calls, 2);
    Signal1 signal;
    connect(signal, &a, &Recorder::record);
    a.action = [&] {
        // Enough connections to move the list in memory.
        for (int k = 0; k < 64; ++k)
            connect(signal, &b, &Recorder::record);
        a.action = nullptr;
    };
    signal.emit(1);
    EXPECT_EQ(calls, (std::vector<int> { 101 }));
    calls.clear();
    signal.emit(2);
    // One call for `a` plus 64 for `b`.
    EXPECT_EQ(calls.size(), 65u);
}

TEST(SignalTest, NestedEmissionWithDisconnectKeepsTheOrder)
{
    std::vector<int> calls;
    Recorder a(calls, 1), b(calls, 2), c(calls, 3);
    Signal1 signal;
    connect(signal, &a, &Recorder::record);
    connect(signal, &b, &Recorder::record);
    connect(signal, &c, &Recorder::record);
    int depth = 0;
    a.action = [&] {
        if (depth++ == 0) {
            // The nested emission runs all three slots in full. `b` is then disconnected, so the
            // outer emission goes on from `a` straight to `c`, giving 101, 109, 209, 309, 301.
            signal.emit(9);
            signal.slotDisconnect(&b);
        }
    };
    signal.emit(1);
    EXPECT_EQ(calls, (std::vector<int> { 101, 109, 209, 309, 301 }));
    calls.clear();
    signal.emit(2);
    EXPECT_EQ(calls, (std::vector<int> { 102, 302 }));
}

TEST(SignalTest, ZeroAndTwoArgumentSignals)
{
    class Pair : public SlotHost {
    public:
        void take(int a, int b) { sum += a * 10 + b; }
        void poke() { ++pokes; }
        int sum { 0 };
        int pokes { 0 };
    } pair;
    Signal2 two;
    Signal0 none;
    connect(two, &pair, &Pair::take);
    connect(none, &pair, &Pair::poke);
    // A two-argument signal passes both values in order: 3 * 10 + 4 = 34.
    two.emit(3, 4);
    none.emit();
    none.emit();
    EXPECT_EQ(pair.sum, 34);
    EXPECT_EQ(pair.pokes, 2);
}

} // namespace
