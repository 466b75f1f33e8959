#pragma once

#include <cstdint>
#include <vector>

// Sound building blocks shared by the effects and the instruments. Signals
// are doubles in -1 .. 1; every random source is a fixed-seed generator so
// the same call always gives the same sound.

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 1) { }
    double next(); // -1 .. 1
private:
    std::uint32_t state;
};

// A tone built from harmonics: amplitudes[k] is the level of harmonic k + 1.
// `phase` is in cycles.
double additive(const std::vector<double>& amplitudes, double phase);

// Harmonic levels of common waveforms, band-limited to `count` harmonics.
std::vector<double> squareHarmonics(int count);
std::vector<double> sawHarmonics(int count);
std::vector<double> pulseHarmonics(int count, double duty);

// Scales the signal so its largest magnitude is `peak`.
void normalise(std::vector<double>& signal, double peak);

// Tracker sample data: rounded, clipped signed 8-bit values.
std::vector<std::int8_t> toSigned8(const std::vector<double>& signal);
