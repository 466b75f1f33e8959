#pragma once

#include <cstdint>

// The game's shared pseudo-random generator, of the RANROT-B kind: a lagged
// generator with two rotations over 17 words. Its sequence is part of the
// game (which pictures stand for which block colour, which song comes
// first), so the arithmetic must stay bit for bit as it is.
class RandomGenerator {
public:
    RandomGenerator() { seed(13); }

    void seed(std::uint32_t s);
    // The next number, in [0, 1).
    double draw();
    // A whole number from min to max inclusive; -2147483648 when max < min
    // or the range holds 2^31 values or more.
    int randomInt(int min, int max);

    // The one process-wide generator, seeded with 13 at program start.
    static RandomGenerator& shared();

private:
    static constexpr int bufferSize = 17;

    int i { 0 };
    int j { 10 };
    std::uint32_t buffer[bufferSize] {};
};

// The standard pseudo-random function, 0 .. standardRandomMax: the one
// source of the level intro's start point and the celebration's sparks, so
// one seedStandardRandom() governs both. A process that never seeds it gets
// the same sequence on every run (seed 1), as the C library's rand() does.
constexpr int standardRandomMax = 32767;
int standardRandom();
void seedStandardRandom(std::uint32_t seed);
