#include "tools/assetgen/Effects.h"

#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Rises over `attack` seconds and falls to exactly zero over the last
// `release` seconds, so the sound starts and ends without a click.
double edges(double t, double length, double attack, double release)
{
    double g = 1.0;
    if (t < attack)
        g = 0.5 - 0.5 * std::cos(pi * t / attack);
    if (t > length - release)
        g *= std::max(0.0, 0.5 + 0.5 * std::cos(pi * (t - (length - release)) / release));
    return g;
}

} // namespace

std::vector<double> deleteEffect()
{
    constexpr double length = 0.42;
    const int count = int(length * effectRate);
    // A major arpeggio (E6, G#6, B6, E7), each tone a bell with its own decay.
    const double tones[] = { 1318.5, 1661.2, 1975.5, 2637.0 };
    std::vector<double> out(std::size_t(count), 0.0);
    NoiseSource noise(1234);
    double lowpassed = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / effectRate;
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            const double start = k * 0.045;
            if (t < start)
                continue;
            const double u = t - start;
            const double env = std::exp(-u * 11.0) * std::min(1.0, u / 0.003);
            v += env * (std::sin(2 * pi * tones[k] * u) + 0.25 * std::sin(2 * pi * tones[k] * 2.01 * u));
        }
        // A short soft puff of noise at the start: the blocks bursting.
        lowpassed += 0.18 * (noise.next() - lowpassed);
        v += 1.4 * lowpassed * std::exp(-t * 30.0);
        out[std::size_t(i)] = v * edges(t, length, 0.002, 0.06);
    }
    normalise(out, 0.6);
    return out;
}

std::vector<double> buttonEffect()
{
    constexpr double length = 0.06;
    const int count = int(length * effectRate);
    std::vector<double> out(std::size_t(count), 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / effectRate;
        const double frequency = 1400.0 - 500.0 * t / length; // a small downward chirp
        phase += frequency / effectRate;
        const double tone = std::sin(2 * pi * phase) + 0.2 * std::sin(4 * pi * phase);
        out[std::size_t(i)] = tone * std::exp(-t * 40.0) * edges(t, length, 0.002, 0.02);
    }
    normalise(out, 0.45);
    return out;
}
