/*
 * Serialises a mono signal as a 16-bit PCM RIFF WAVE file: the 44-byte header is written with
 * little-endian helpers, then one clamped sample per value.
 */
#include "tools/assetgen/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Little-endian: low byte first.
void put16(QByteArray& out, unsigned v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8 & 0xff));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

QByteArray waveFile(const std::vector<double>& signal, int sampleRate)
{
    const std::uint32_t dataBytes = std::uint32_t(signal.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // Counts everything after this field, that is 36 header bytes plus the data; 1000 samples give
    // 2036.
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate * 2));
    put16(out, 2);  // bytes per frame
    put16(out, 16); // bits per sample
    out.append("data");
    put32(out, dataBytes);
    for (double v : signal) {
        const int s = std::clamp(int(std::lround(v * 32767.0)), -32768, 32767);
        put16(out, unsigned(s) & 0xffff);
    }
    return out;
}
