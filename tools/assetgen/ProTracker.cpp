/*
 * Serialises a `Module` to the 31-sample "M.K." layout. The file holds a 20-byte title, 31 sample
 * headers, the song length, the 127 byte and a 128-entry order table. Then come the tag, the cells
 * of every pattern up to the highest ordered one, and finally the raw sample bytes. Multi-byte
 * values are big-endian words, and sample lengths and loops are stored in words of two samples.
 */
#include "tools/assetgen/ProTracker.h"

#include <algorithm>
#include <cassert>

namespace {

// Periods of C-1 .. B-1; each octave up halves them (the format's table is
// rounded, so it is spelled out rather than computed).
const int periods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// Latin-1 text cut or zero-padded to exactly `size` bytes, so every header field keeps its fixed
// width.
void putText(QByteArray& out, const QString& text, int size)
{
    QByteArray bytes = text.toLatin1().left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    out.append(bytes);
}

// High byte first: 856 is written as 0x03, 0x58.
void putWord(QByteArray& out, int value)
{
    out.append(char(value >> 8 & 0xff));
    out.append(char(value & 0xff));
}

} // namespace

int notePeriod(int note)
{
    assert(note >= lowestNote && note <= highestNote);
    // Note 0 is C-1, so the note number indexes the period table directly.
    return periods[note];
}

QByteArray moduleFile(const Module& module)
{
    assert(module.instruments.size() <= 31 && module.order.size() <= 128 && !module.order.empty());
    QByteArray out;
    putText(out, module.title, 20);
    for (std::size_t i = 0; i < 31; ++i) {
        if (i >= module.instruments.size()) {
            // Unused slots get an empty header with zero length and a repeat length of one word,
            // as a non-looping sample has.
            putText(out, QString(), 22);
            putWord(out, 0);
            out.append('\0');
            out.append('\0');
            putWord(out, 0);
            putWord(out, 1);
            continue;
        }
        const Instrument& ins = module.instruments[i];
        assert(ins.data.size() % 2 == 0 && ins.data.size() < 131072);
        putText(out, ins.name, 22);
        putWord(out, int(ins.data.size() / 2));
        out.append('\0'); // finetune
        out.append(char(std::clamp(ins.volume, 0, 64)));
        // Without a loop the repeat start is 0 and the repeat length is one word.
        putWord(out, ins.loopLength > 0 ? ins.loopStart / 2 : 0);
        putWord(out, ins.loopLength > 0 ? ins.loopLength / 2 : 1);
    }
    out.append(char(module.order.size()));
    out.append(char(127));
    for (std::size_t i = 0; i < 128; ++i)
        out.append(char(i < module.order.size() ? module.order[i] : 0));
    out.append("M.K.");
    int patternCount = 0;
    for (int p : module.order)
        patternCount = std::max(patternCount, p + 1);
    assert(patternCount <= int(module.patterns.size()));
    for (int p = 0; p < patternCount; ++p) {
        for (const auto& row : module.patterns[std::size_t(p)].rows) {
            for (const Cell& cell : row) {
                const int period = cell.note >= 0 ? notePeriod(cell.note) : 0;
                // Each cell takes four bytes. For note 0 (period 0x358) with instrument 1 and
                // effect C, parameter 0, the bytes are 0x03 0x58 0x1C 0x00.
                out.append(char((cell.instrument & 0xf0) | (period >> 8 & 0x0f)));
                out.append(char(period & 0xff));
                out.append(char((cell.instrument & 0x0f) << 4 | (cell.effect & 0x0f)));
                out.append(char(cell.parameter & 0xff));
            }
        }
    }
    // Sample bytes follow in instrument order, matching the header lengths written above.
    for (const Instrument& ins : module.instruments)
        out.append(reinterpret_cast<const char*>(ins.data.data()), qsizetype(ins.data.size()));
    return out;
}
