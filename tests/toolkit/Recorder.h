#pragma once

#include "toolkit/Signal.h"

#include <vector>

// Collects the arguments of the signals connected to it.
class Recorder : public SlotHost {
public:
    void take(int value) { values.push_back(value); }
    void poke() { ++pokes; }

    void listen(Signal1& signal) { connect(signal, this, &Recorder::take); }
    void listen(Signal0& signal) { connect(signal, this, &Recorder::poke); }

    std::vector<int> values;
    int pokes { 0 };
};
