/*
 * Builds synthesised instruments by sampling wave functions through three shapers. looped renders
 * attack cycles and then one sustained cycle that becomes the loop. decaying renders a fixed
 * number of cycles with time-based envelopes and a faded tail. drum renders a sound over time at a
 * given rate and ramps its end. Each shaper hands its samples to make, which pads and normalises
 * them, silences the first two and converts them to signed 8-bit. Some lambdas keep filter state
 * in captured locals, so they must be called once per sample, in order.
 */
#include "tools/assetgen/Instruments.h"

#include "tools/assetgen/Synth.h"

#include <cmath>
#include <functional>

namespace {

constexpr double pi = 3.14159265358979323846;
// Kick, snare and clap are rendered at this rate, and hat and shaker at twice it; decaying also
// uses it to turn sample counts into seconds.
constexpr double drumRate = 8287.0; // samples per second at C-2

Instrument make(const char* name, std::vector<double> signal, int volume, double peak = 0.95)
{
    if (signal.size() % 2)
        signal.push_back(0.0);
    normalise(signal, peak);
    // The first two samples stay silent, as the format expects.
    signal[0] = signal[1] = 0.0;
    Instrument ins;
    ins.name = name;
    ins.data = toSigned8(signal);
    ins.volume = volume;
    return ins;
}

// An attack of `attackCycles` cycles whose level and tone move towards the
// sustained cycle, which is then repeated (the loop).
Instrument looped(const char* name, int period, int attackCycles, int volume,
                  const std::function<double(double phase, double progress)>& wave)
{
    std::vector<double> signal;
    for (int c = 0; c <= attackCycles; ++c) {
        // For softSquareLead, a period of 32 and 40 attack cycles give 41 cycles (1312 samples),
        // with progress 0, 1/40, …, 1. The last cycle, at full progress, is the loop: it starts at
        // sample 1280 and runs 32 samples.
        const double progress = std::min(1.0, double(c) / attackCycles);
        for (int i = 0; i < period; ++i)
            signal.push_back(wave(double(i) / period, progress));
    }
    Instrument ins = make(name, signal, volume);
    ins.loopStart = attackCycles * period;
    ins.loopLength = period;
    return ins;
}

// A sound of `cycles` cycles shaped by wave(phase, seconds at C-2).
Instrument decaying(const char* name, int period, int cycles, int volume,
                    const std::function<double(double phase, double seconds)>& wave)
{
    std::vector<double> signal;
    for (int n = 0; n < period * cycles; ++n)
        signal.push_back(wave(double(n) / period, n / drumRate));
    // Fade the last few milliseconds so the sample never stops with a click.
    const std::size_t fade = 96;
    // The last sample is multiplied by 0 and the one 96 from the end by 95/96, so a sound needs at
    // least 96 samples.
    for (std::size_t i = 0; i < fade; ++i)
        signal[signal.size() - 1 - i] *= double(i) / fade;
    return make(name, signal, volume);
}

Instrument drum(const char* name, double seconds, double rate, int volume,
                const std::function<double(double t, NoiseSource& noise)>& sound)
{
    NoiseSource noise(0x5eed);
    std::vector<double> signal;
    // The kick's 0.28 s at 8287 Hz gives int(2320.36) = 2320 samples. The factor (count - n) / 64
    // stays at 1 until the last 64 samples, then falls to 1/64 on the final one.
    const int count = int(seconds * rate);
    for (int n = 0; n < count; ++n)
        signal.push_back(sound(n / rate, noise) * std::min(1.0, (count - n) / 64.0));
    return make(name, signal, volume);
}

} // namespace

Instrument softSquareLead()
{
    const auto square = squareHarmonics(7);
    return looped("soft square", 32, 40, 44, [&](double phase, double progress) {
        const double level = 1.0 - 0.3 * progress;
        // Fewer upper harmonics as the note settles.
        std::vector<double> h = square;
        for (std::size_t k = 2; k < h.size(); ++k)
            h[k] *= 1.0 - 0.5 * progress;
        return level * additive(h, phase);
    });
}

Instrument sawLead()
{
    const auto saw = sawHarmonics(6);
    return looped("saw lead", 32, 24, 40, [&](double phase, double progress) {
        const double level = 1.0 - 0.25 * progress;
        // The added third harmonic fades with 1 - progress, so it sounds only in the attack and is
        // absent from the looped cycle.
        return level * (additive(saw, phase) + 0.35 * (1 - progress) * std::sin(2 * pi * 3 * phase));
    });
}

Instrument fluteLead()
{
    NoiseSource breath(77);
    return looped("flute", 32, 48, 46, [&](double phase, double progress) {
        const double tone = std::sin(2 * pi * phase) + 0.12 * std::sin(4 * pi * phase) + 0.05 * std::sin(6 * pi * phase);
        // The swell reaches full level at progress 1/3 (cycle 16 of 48). The breath term is zero
        // at progress 1, so the looped cycle is pure tone.
        const double swell = 0.55 + 0.45 * std::min(1.0, progress * 3);
        return swell * tone + 0.2 * (1 - progress) * breath.next();
    });
}

Instrument pluckBass()
{
    return decaying("pluck bass", 64, 110, 60, [](double phase, double t) {
        double v = 0;
        for (int k = 1; k <= 8; ++k)
            v += std::sin(2 * pi * k * phase) / k * std::exp(-t * (1.5 + 2.5 * k));
        return v * std::exp(-t * 1.2);
    });
}

Instrument slapBass()
{
    return decaying("slap bass", 64, 70, 62, [](double phase, double t) {
        double v = 0;
        for (int k = 1; k <= 9; ++k)
            v += std::sin(2 * pi * k * phase) / std::pow(k, 0.8) * std::exp(-t * (3.0 + 5.0 * k));
        return v * std::exp(-t * 2.0);
    });
}

Instrument pianoPluck()
{
    return decaying("pluck", 32, 200, 40, [](double phase, double t) {
        double v = 0;
        for (int k = 1; k <= 5; ++k)
            v += std::sin(2 * pi * k * phase) / (k * k) * std::exp(-t * (2.0 + 3.0 * k));
        return v * std::exp(-t * 1.6);
    });
}

Instrument chordStab()
{
    const auto pulse = pulseHarmonics(5, 0.3);
    return decaying("stab", 32, 90, 36, [&](double phase, double t) {
        return additive(pulse, phase) * std::exp(-t * 6.0);
    });
}

Instrument bell()
{
    return decaying("bell", 32, 220, 42, [](double phase, double t) {
        const double index = 1.6 * std::exp(-t * 4.0); // brightness fades first
        // The modulator runs at three times the note. Its index decays at 4 per second, against
        // 2.2 for the amplitude.
        return std::sin(2 * pi * phase + index * std::sin(2 * pi * 3 * phase)) * std::exp(-t * 2.2);
    });
}

Instrument kickDrum()
{
    return drum("kick", 0.28, drumRate, 64, [](double t, NoiseSource&) {
        // Falling pitch: the phase is the integral of 48 + 110 e^(-t/0.03) Hz.
        const double phase = 48 * t + 110 * 0.03 * (1 - std::exp(-t / 0.03));
        return std::sin(2 * pi * phase) * std::exp(-t * 9.0);
    });
}

Instrument snareDrum()
{
    double low = 0;
    return drum("snare", 0.22, drumRate, 50, [&](double t, NoiseSource& noise) {
        const double n = noise.next();
        // low is a one-pole smoothing of the noise that carries across samples. Subtracting half
        // of it thins the lows, while a 185 Hz tone decaying at 25 per second adds body.
        low += 0.5 * (n - low);
        return 0.8 * (n - 0.5 * low) * std::exp(-t * 16.0) + 0.6 * std::sin(2 * pi * 185 * t) * std::exp(-t * 25.0);
    });
}

Instrument hiHat()
{
    double last = 0;
    return drum("hat", 0.06, 2 * drumRate, 28, [&](double t, NoiseSource& noise) {
        const double n = noise.next();
        const double high = n - last; // keep only the hiss
        last = n;
        return high * std::exp(-t * 60.0);
    });
}

Instrument handClap()
{
    double low = 0;
    return drum("clap", 0.2, drumRate, 44, [&](double t, NoiseSource& noise) {
        const double n = noise.next();
        low += 0.6 * (n - low);
        // In the first 0.03 s the decay restarts every 0.01 s, which gives three sharp bursts.
        // After that, one tail decays from t = 0.03.
        const double bursts = t < 0.03 ? std::exp(-std::fmod(t, 0.01) * 300.0) : std::exp(-(t - 0.03) * 18.0);
        return (n - 0.4 * low) * bursts;
    });
}

Instrument shaker()
{
    double last = 0;
    return drum("shaker", 0.09, 2 * drumRate, 22, [&](double t, NoiseSource& noise) {
        const double n = noise.next();
        const double high = n - last;
        last = n;
        // sin(pi t / 0.09) rises from zero and returns to it over the shaker's 0.09 s.
        return high * std::sin(pi * std::min(1.0, t / 0.09)) * (0.6 + 0.4 * std::exp(-t * 30.0));
    });
}
