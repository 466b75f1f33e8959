/*
 * Supplies the signal primitives: an xorshift noise generator, an additive sine sum with
 * harmonic-level tables for square, saw and pulse waves, peak normalisation and conversion to
 * 8-bit samples.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
}

double NoiseSource::next()
{
    // xorshift32: cheap and identical everywhere.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 16 bits span 0 .. 65535, so dividing by 32767.5 and subtracting one gives -1 .. 1; 0
    // maps to -1 and 65535 to 1.
    return (state & 0xffff) / 32767.5 - 1.0;
}

double additive(const std::vector<double>& amplitudes, double phase)
{
    double sum = 0;
    for (std::size_t k = 0; k < amplitudes.size(); ++k)
        sum += amplitudes[k] * std::sin(2 * pi * double(k + 1) * phase);
    return sum;
}

std::vector<double> squareHarmonics(int count)
{
    std::vector<double> levels(std::size_t(count), 0.0);
    // Only odd harmonics are set and even entries stay zero, so count 4 gives 1, 0, 1/3, 0.
    for (int k = 1; k <= count; k += 2)
        levels[std::size_t(k - 1)] = 1.0 / k;
    return levels;
}

std::vector<double> sawHarmonics(int count)
{
    std::vector<double> levels;
    // Signs alternate: harmonic 1 is +1, 2 is -1/2, 3 is +1/3.
    for (int k = 1; k <= count; ++k)
        levels.push_back((k % 2 ? 1.0 : -1.0) / k);
    return levels;
}

std::vector<double> pulseHarmonics(int count, double duty)
{
    std::vector<double> levels;
    for (int k = 1; k <= count; ++k)
        levels.push_back(std::sin(pi * k * duty) / k);
    return levels;
}

void normalise(std::vector<double>& signal, double peak)
{
    double largest = 0;
    for (double v : signal)
        largest = std::max(largest, std::abs(v));
    // An all-zero signal is left unchanged instead of being divided by zero.
    if (largest > 0) {
        for (double& v : signal)
            v *= peak / largest;
    }
}

std::vector<std::int8_t> toSigned8(const std::vector<double>& signal)
{
    std::vector<std::int8_t> out;
    out.reserve(signal.size());
    for (double v : signal)
        out.push_back(std::int8_t(std::clamp(int(std::lround(v * 127.0)), -128, 127)));
    return out;
}
