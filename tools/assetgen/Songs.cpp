#include "tools/assetgen/Songs.h"

#include "tools/assetgen/Instruments.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <map>
#include <string>

// Contents: keys and diatonic pitches, the melody composer, the arranger
// that writes parts into patterns, and the three songs.
//
// Everything is diatonic: pitches are scale steps ("degrees") in a key, and
// a chord is the triad (or seventh) stacked on one degree. Melodies are made
// of a motif, its sequence on the next chord, a contrasting bar and a
// cadence, so each four-bar phrase sounds composed rather than random.

namespace {

constexpr int lead = 0, bass = 1, chords = 2, drums = 3;

struct Key {
    int tonic; // tracker note of the tonic's lowest octave (0 = C-1)
    std::array<int, 7> scale;

    int note(int degree) const
    {
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        return tonic + 12 * octave + scale[std::size_t(degree - 7 * octave)];
    }
};

constexpr std::array<int, 7> major { 0, 2, 4, 5, 7, 9, 11 };
constexpr std::array<int, 7> dorian { 0, 2, 3, 5, 7, 9, 10 };

bool isChordTone(int degree, int chordRoot, bool seventh)
{
    const int step = ((degree - chordRoot) % 7 + 7) % 7;
    return step == 0 || step == 2 || step == 4 || (seventh && step == 6);
}

// The chord tone nearest to `degree`, ties broken upward when `up`.
int nearestChordTone(int degree, int chordRoot, bool seventh, bool up)
{
    for (int distance = 0;; ++distance) {
        const int first = up ? degree + distance : degree - distance;
        const int second = up ? degree - distance : degree + distance;
        if (isChordTone(first, chordRoot, seventh))
            return first;
        if (isChordTone(second, chordRoot, seventh))
            return second;
    }
}

class Random {
public:
    explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 1) { }
    int below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint32_t state;
};

struct Beat {
    int row;    // onset within the bar
    int length; // rows
};
using Rhythm = std::vector<Beat>;

struct MelodyStyle {
    int beatRows { 4 };
    Rhythm motif, contrast, cadence;
    int lowest { 0 }, highest { 0 }; // degrees
    bool seventhChords { false };
};

struct Tone {
    int row;    // from the pattern start
    int length; // rows
    int degree;
};

// One four-bar phrase over the chords (one chord root per bar).
std::vector<Tone> composeMelody(const MelodyStyle& style, const std::array<int, 4>& chordRoots, int rowsPerBar,
                                int startDegree, std::uint32_t seed)
{
    Random random(seed);
    std::vector<Tone> tones;
    auto inRange = [&](int degree) { return std::clamp(degree, style.lowest, style.highest); };
    // The chord tone nearest to `degree` that lies inside the range.
    auto chordTone = [&](int degree, int chord, bool up) {
        int tone = nearestChordTone(inRange(degree), chordRoots[std::size_t(chord)], style.seventhChords, up);
        while (tone > style.highest)
            tone = nearestChordTone(tone - 1, chordRoots[std::size_t(chord)], style.seventhChords, false);
        while (tone < style.lowest)
            tone = nearestChordTone(tone + 1, chordRoots[std::size_t(chord)], style.seventhChords, true);
        return tone;
    };
    // Turn back before running out of range.
    auto steer = [&](int degree, int direction) {
        if (degree >= style.highest - 1)
            return -1;
        if (degree <= style.lowest + 1)
            return 1;
        return direction;
    };
    auto strong = [&](int row) { return row % style.beatRows == 0; };

    // Bar 1: the motif. Mostly steps, leaps now and then, chord tones on the beats.
    std::vector<int> motifSteps;
    int degree = chordTone(startDegree, 0, true);
    int direction = random.chance(60) ? 1 : -1;
    for (std::size_t i = 0; i < style.motif.size(); ++i) {
        const Beat& beat = style.motif[i];
        if (i > 0) {
            if (random.chance(30))
                direction = -direction;
            direction = steer(degree, direction);
            int next = inRange(degree + direction * (random.chance(70) ? 1 : 2));
            if (strong(beat.row))
                next = chordTone(next, 0, direction > 0);
            motifSteps.push_back(next - degree);
            degree = next;
        }
        tones.push_back({ beat.row, beat.length, degree });
    }

    // Bar 2: the same shape again, moved to the second chord.
    degree = chordTone(tones.front().degree + (random.chance(50) ? 1 : -1), 1, true);
    for (std::size_t i = 0; i < style.motif.size(); ++i) {
        const Beat& beat = style.motif[i];
        if (i > 0) {
            degree = inRange(degree + motifSteps[i - 1]);
            if (strong(beat.row))
                degree = chordTone(degree, 1, motifSteps[i - 1] > 0);
        }
        tones.push_back({ rowsPerBar + beat.row, beat.length, degree });
    }

    // Bar 3: a contrasting line that climbs and turns back.
    for (std::size_t i = 0; i < style.contrast.size(); ++i) {
        const Beat& beat = style.contrast[i];
        direction = steer(degree, i < style.contrast.size() / 2 + 1 ? 1 : -1);
        int next = inRange(degree + direction * (random.chance(75) ? 1 : 2));
        if (strong(beat.row))
            next = chordTone(next, 2, direction > 0);
        degree = next;
        tones.push_back({ 2 * rowsPerBar + beat.row, beat.length, degree });
    }

    // Bar 4: the cadence settles on a tone of the last chord.
    for (std::size_t i = 0; i < style.cadence.size(); ++i) {
        const Beat& beat = style.cadence[i];
        const bool last = i + 1 == style.cadence.size();
        direction = steer(degree, random.chance(70) ? -1 : 1);
        int next = inRange(degree + direction);
        if (strong(beat.row) || last)
            next = chordTone(next, 3, false);
        degree = next;
        tones.push_back({ 3 * rowsPerBar + beat.row, beat.length, degree });
    }
    return tones;
}

// Writes notes into one pattern.
class PatternWriter {
public:
    explicit PatternWriter(Pattern& pattern, int usedRows) : pattern(pattern), usedRows(usedRows) { }

    // A note; looped instruments are silenced (C00) where the note ends.
    void note(int channel, int row, int note, int instrument, int length = 0)
    {
        assert(row >= 0 && row < usedRows && note >= lowestNote && note <= highestNote);
        Cell& cell = pattern.rows[std::size_t(row)][std::size_t(channel)];
        cell.note = note;
        cell.instrument = instrument;
        if (length > 0 && row + length < usedRows) {
            Cell& end = pattern.rows[std::size_t(row + length)][std::size_t(channel)];
            if (end.note < 0 && end.effect == 0 && end.parameter == 0)
                end.effect = 0xC;
        }
    }

    // An effect in the first channel whose effect column is free on that row.
    void effectAnywhere(int row, int effect, int parameter)
    {
        for (Cell& cell : pattern.rows[std::size_t(row)]) {
            if (cell.effect == 0 && cell.parameter == 0) {
                cell.effect = effect;
                cell.parameter = parameter;
                return;
            }
        }
        assert(!"no free effect column");
    }

    void effect(int channel, int row, int effect, int parameter)
    {
        Cell& cell = pattern.rows[std::size_t(row)][std::size_t(channel)];
        cell.effect = effect;
        cell.parameter = parameter;
    }

    bool effectFree(int channel, int row) const
    {
        const Cell& cell = pattern.rows[std::size_t(row)][std::size_t(channel)];
        return cell.effect == 0 && cell.parameter == 0 && cell.note < 0;
    }

private:
    Pattern& pattern;
    int usedRows;
};

// A bass or chord figure: (row in bar, chord step above the root, length).
struct FigureNote {
    int row;
    int step; // diatonic steps above the chord root: 0 root, 2 third, 4 fifth, 7 octave
    int length;
};
using Figure = std::vector<FigureNote>;

enum class Part { Melody = 1, Drums = 2, Ending = 4 };

struct Section {
    std::array<int, 4> chordRoots;
    std::uint32_t melodySeed;
    int melodyStart; // degree
};

struct Arrangement {
    Key key;
    int rowsPerBar { 16 };
    int speed { 6 };
    MelodyStyle melody;
    Figure bassFigure, bassEnding;
    Figure chordFigure;
    bool chordArpeggio { false }; // chords as tracker arpeggios (0xy) instead of broken chords
    std::string drumBar, drumFill;  // one character per row: K kick, S snare, h hat, C clap, s shaker
    std::map<char, int> drumNotes;   // drum character -> note
    int leadInstrument { 1 }, bassInstrument { 2 }, chordInstrument { 3 };
    std::map<char, int> drumInstruments;
    int vibrato { 0 }; // 4xy on held melody notes, 0 for none
};

void writePattern(Pattern& pattern, const Arrangement& a, const Section& section, int parts)
{
    const int usedRows = 4 * a.rowsPerBar;
    PatternWriter writer(pattern, usedRows);
    const bool ending = parts & int(Part::Ending);

    if (parts & int(Part::Melody)) {
        const auto tones = composeMelody(a.melody, section.chordRoots, a.rowsPerBar, section.melodyStart,
                                         section.melodySeed);
        for (const Tone& tone : tones) {
            int length = tone.length;
            if (ending && tone.row >= 3 * a.rowsPerBar)
                length = std::min(length, usedRows - tone.row); // the final note rings out
            writer.note(lead, tone.row, a.key.note(tone.degree), a.leadInstrument, length);
            if (a.vibrato && tone.length >= 6) {
                for (int r = tone.row + 3; r < tone.row + tone.length - 1 && r < usedRows; ++r) {
                    if (writer.effectFree(lead, r))
                        writer.effect(lead, r, 0x4, a.vibrato);
                }
            }
        }
    }

    for (int bar = 0; bar < 4; ++bar) {
        const int root = section.chordRoots[std::size_t(bar)];
        const int barRow = bar * a.rowsPerBar;
        const bool lastBar = bar == 3;
        const Figure& bassFigure = ending && lastBar ? a.bassEnding : a.bassFigure;
        for (const FigureNote& n : bassFigure)
            writer.note(bass, barRow + n.row, a.key.note(root + n.step), a.bassInstrument);

        if (!(ending && lastBar)) {
            for (const FigureNote& n : a.chordFigure) {
                const int base = root + n.step;
                writer.note(chords, barRow + n.row, a.key.note(base), a.chordInstrument);
                if (a.chordArpeggio) {
                    const int third = a.key.note(base + 2) - a.key.note(base);
                    const int fifth = a.key.note(base + 4) - a.key.note(base);
                    writer.effect(chords, barRow + n.row, 0x0, third << 4 | fifth);
                }
            }
        } else {
            writer.note(chords, barRow, a.key.note(root + 7), a.chordInstrument);
        }

        if (parts & int(Part::Drums)) {
            const std::string& pattern = lastBar ? a.drumFill : a.drumBar;
            assert(int(pattern.size()) == a.rowsPerBar);
            for (int r = 0; r < a.rowsPerBar; ++r) {
                const char c = pattern[std::size_t(r)];
                if (c == '.')
                    continue;
                if (ending && lastBar && r > 0)
                    break;
                writer.note(drums, barRow + r, a.drumNotes.at(c), a.drumInstruments.at(c));
            }
        }
    }
    if (usedRows < rowsPerPattern)
        writer.effectAnywhere(usedRows - 1, 0xD, 0); // shorter bars: break to the next pattern
}

struct FormEntry {
    int section;
    int parts;
};

// Builds the module: one pattern per distinct (section, parts) pair, in the
// order of the form.
Module assemble(const QString& title, std::vector<Instrument> instruments, const Arrangement& a,
                const std::vector<Section>& sections, const std::vector<FormEntry>& form)
{
    Module module;
    module.title = title;
    module.instruments = std::move(instruments);
    std::map<std::pair<int, int>, int> patternOf;
    for (const FormEntry& entry : form) {
        const auto key = std::make_pair(entry.section, entry.parts);
        auto found = patternOf.find(key);
        if (found == patternOf.end()) {
            module.patterns.emplace_back();
            writePattern(module.patterns.back(), a, sections[std::size_t(entry.section)], entry.parts);
            found = patternOf.emplace(key, int(module.patterns.size()) - 1).first;
        }
        module.order.push_back(found->second);
    }
    if (a.speed != 6) {
        // The first pattern sets the speed; it is used nowhere else, so the
        // effect does not change any repeat.
        Pattern first = module.patterns[std::size_t(module.order.front())];
        PatternWriter(first, rowsPerPattern).effectAnywhere(0, 0xF, a.speed);
        module.patterns.push_back(first);
        module.order.front() = int(module.patterns.size()) - 1;
    }
    return module;
}

constexpr int melodyOnly = int(Part::Melody);
constexpr int full = int(Part::Melody) | int(Part::Drums);
constexpr int backing = int(Part::Drums);
constexpr int ending = int(Part::Melody) | int(Part::Drums) | int(Part::Ending);

const std::map<char, int> drumNotesFor {
    { 'K', 12 }, { 'S', 12 }, { 'C', 12 }, { 'h', 24 }, { 's', 24 },
};

} // namespace

Module popRostu()
{
    Arrangement a;
    a.key = { 0, major }; // C
    a.rowsPerBar = 16;
    a.speed = 6;
    a.melody.beatRows = 4;
    a.melody.motif = { { 0, 3 }, { 4, 2 }, { 6, 2 }, { 8, 4 }, { 12, 4 } };
    a.melody.contrast = { { 0, 2 }, { 2, 2 }, { 4, 2 }, { 6, 2 }, { 8, 6 }, { 14, 2 } };
    a.melody.cadence = { { 0, 4 }, { 4, 4 }, { 8, 8 } };
    a.melody.lowest = 7;   // C-2
    a.melody.highest = 20; // B-3
    a.bassFigure = { { 0, 0, 3 }, { 6, 0, 2 }, { 8, 4, 3 }, { 12, 7, 2 }, { 14, 4, 2 } };
    a.bassEnding = { { 0, 0, 16 } };
    a.chordFigure = { { 0, 7, 2 }, { 2, 9, 2 }, { 4, 11, 2 }, { 6, 9, 2 },
                      { 8, 7, 2 }, { 10, 9, 2 }, { 12, 11, 2 }, { 14, 14, 2 } };
    a.drumBar = "K.h.S.h.K.hKS.h.";
    a.drumFill = "K.h.S.h.K.S.SSSS";
    a.drumNotes = drumNotesFor;
    a.drumInstruments = { { 'K', 4 }, { 'S', 5 }, { 'h', 6 } };
    const std::vector<Section> sections {
        { { 0, 4, 5, 3 }, 11, 11 }, // I V vi IV
        { { 3, 4, 2, 5 }, 23, 14 }, // IV V iii vi
        { { 5, 3, 0, 4 }, 37, 16 }, // vi IV I V
        { { 3, 4, 0, 0 }, 11, 11 }, // IV V I I, the ending
    };
    const std::vector<FormEntry> form {
        { 0, backing }, { 0, full }, { 1, full }, { 0, full }, { 2, full },
        { 2, melodyOnly }, { 1, full }, { 0, full }, { 3, ending },
    };
    return assemble("POPROSTU", { softSquareLead(), pluckBass(), pianoPluck(), kickDrum(), snareDrum(), hiHat() }, a,
                    sections, form);
}

Module elekFunk()
{
    Arrangement a;
    a.key = { 4, dorian }; // E dorian
    a.rowsPerBar = 16;
    a.speed = 7;
    a.melody.beatRows = 4;
    a.melody.motif = { { 0, 2 }, { 3, 1 }, { 6, 2 }, { 10, 2 }, { 12, 1 }, { 14, 2 } };
    a.melody.contrast = { { 0, 1 }, { 2, 1 }, { 3, 3 }, { 8, 2 }, { 11, 1 }, { 12, 4 } };
    a.melody.cadence = { { 0, 2 }, { 3, 3 }, { 8, 8 } };
    a.melody.lowest = 5;   // C#-2 (E dorian's sixth)
    a.melody.highest = 16; // the B above
    a.melody.seventhChords = true;
    a.bassFigure = { { 0, 0, 2 }, { 3, 7, 1 }, { 6, 0, 1 }, { 7, 0, 1 }, { 10, 6, 2 }, { 12, 7, 1 }, { 14, 4, 2 } };
    a.bassEnding = { { 0, 0, 16 } };
    a.chordFigure = { { 2, 7, 1 }, { 7, 7, 1 }, { 10, 7, 1 } };
    a.chordArpeggio = true;
    a.drumBar = "K.hhC.hKh.KhC.hh";
    a.drumFill = "K.hhC.hKC.CCC.CC";
    a.drumNotes = drumNotesFor;
    a.drumInstruments = { { 'K', 4 }, { 'C', 5 }, { 'h', 6 } };
    const std::vector<Section> sections {
        { { 0, 3, 0, 3 }, 5, 9 },  // i IV i IV: the dorian vamp
        { { 2, 3, 4, 3 }, 17, 11 }, // III IV v IV
        { { 6, 2, 3, 0 }, 29, 13 }, // VII III IV i
        { { 0, 3, 6, 0 }, 5, 9 },   // i IV VII i, the ending
    };
    const std::vector<FormEntry> form {
        { 0, backing }, { 0, full }, { 1, full }, { 0, full }, { 2, full },
        { 2, melodyOnly }, { 1, full }, { 0, full }, { 3, ending },
    };
    return assemble("ELEKFUNK", { sawLead(), slapBass(), chordStab(), kickDrum(), handClap(), hiHat() }, a, sections,
                    form);
}

Module mixified()
{
    Arrangement a;
    a.key = { 5, major }; // F
    a.rowsPerBar = 12;    // 3/4, four rows a beat
    a.speed = 6;
    a.melody.beatRows = 4;
    a.melody.motif = { { 0, 6 }, { 6, 2 }, { 8, 4 } };
    a.melody.contrast = { { 0, 4 }, { 4, 4 }, { 8, 2 }, { 10, 2 } };
    a.melody.cadence = { { 0, 4 }, { 4, 8 } };
    a.melody.lowest = 5;   // D-2
    a.melody.highest = 17; // A#-3
    a.melody.seventhChords = true;
    a.vibrato = 0x32;
    a.bassFigure = { { 0, 0, 4 }, { 8, 4, 4 } };
    a.bassEnding = { { 0, 0, 12 } };
    a.chordFigure = { { 4, 4, 2 }, { 6, 6, 2 }, { 8, 9, 2 }, { 10, 6, 2 } }; // fifth, seventh, third above
    a.drumBar = "K.s.S.s.S.s.";
    a.drumFill = "K.s.S.s.SsSs";
    a.drumNotes = drumNotesFor;
    a.drumInstruments = { { 'K', 4 }, { 'S', 5 }, { 's', 6 } };
    const std::vector<Section> sections {
        { { 1, 4, 0, 5 }, 3, 9 },   // ii7 V7 Imaj7 vi7
        { { 3, 2, 1, 4 }, 41, 11 }, // IVmaj7 iii7 ii7 V7
        { { 5, 1, 4, 0 }, 59, 12 }, // vi7 ii7 V7 I
    };
    const std::vector<FormEntry> form {
        { 0, backing }, { 0, full }, { 1, full }, { 0, full }, { 2, full }, { 1, melodyOnly },
        { 2, full }, { 0, full }, { 1, full }, { 2, full }, { 0, melodyOnly }, { 2, ending },
    };
    Instrument softSnare = snareDrum();
    softSnare.volume = 26;
    Instrument kick = kickDrum();
    kick.volume = 44;
    return assemble("MIXIFIED", { fluteLead(), pluckBass(), bell(), kick, softSnare, shaker() }, a, sections, form);
}
