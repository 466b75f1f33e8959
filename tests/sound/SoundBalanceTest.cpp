// The balance of the game's sound at its default settings: every song,
// mixed by the real player (libmikmod through the game's own driver), and
// both effects, as they reach the sound output, are measured in dBFS of the
// device's signed 16-bit samples. The songs sit a few decibels under the
// effects, not far under, and neither clips.

#include "settings/Settings.h"
#include "sound/EffectOutput.h"
#include "sound/MikModPlayer.h"
#include "sound/MusicStream.h"
#include "sound/SoundPlayer.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString soundsFolder = QStringLiteral(KUBRIX_DATA_DIR "/sounds");

// Loudness of signed 16-bit samples, in decibels under full scale.
struct Level {
    double rms;
    double peak;
};

Level levelOf(const std::vector<int>& samples)
{
    double sum = 0;
    int peak = 0;
    for (const int s : samples) {
        sum += double(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    const auto dbfs = [](double v) { return 20 * std::log10(std::max(v, 1.0) / 32768.0); };
    return { dbfs(std::sqrt(sum / double(std::max<std::size_t>(samples.size(), 1)))), dbfs(peak) };
}

// Keeps the music as the device would play it: unsigned 8-bit samples
// widened to signed 16 bits, as SDL converts them.
class RecordedMusic : public MusicStream {
public:
    bool startMusic(int rate, int channels, int bits) override
    {
        format = { rate, channels, bits };
        return true;
    }
    int musicRoom() override { return 11100 * 2; } // a second at a time
    void writeMusic(const char* bytes, int size) override
    {
        for (int k = 0; k < size; ++k)
            samples.push_back((static_cast<unsigned char>(bytes[k]) - 128) * 256);
    }
    void stopMusic() override { }

    std::vector<int> format;
    std::vector<int> samples;
};

// Keeps the effects handed over: 16-bit PCM wave images.
class RecordedEffects : public EffectOutput {
public:
    void open() override { }
    void play(const char* wave, int size) override
    {
        std::vector<int> samples;
        for (int at = 44; at + 1 < size; at += 2)
            samples.push_back(qFromLittleEndian<qint16>(wave + at));
        played.push_back(samples);
    }

    std::vector<std::vector<int>> played;
};

TEST(SoundBalance, TheSongsSitAFewDecibelsUnderTheEffects)
{
    Settings::shared().playMusic = true;
    Settings::shared().playSounds = true;
    RecordedMusic music;
    auto effects = std::make_unique<RecordedEffects>();
    RecordedEffects& played = *effects;
    auto modules = std::make_unique<MikModPlayer>(music);
    ModulePlayer& library = *modules;
    SoundPlayer player(soundsFolder, std::move(modules), std::move(effects));
    player.setUp();
    ASSERT_TRUE(player.musicAvailable());
    ASSERT_EQ(music.format, (std::vector<int> { 11100, 2, 8 }));
    ASSERT_EQ(player.songCount(), 3);

    std::map<std::string, Level> levels;
    for (int song = 0; song < player.songCount(); ++song) {
        music.samples.clear();
        player.playNextSong();
        const std::string name = Player_GetModule()->songname;
        for (int seconds = 0; library.active() && seconds < 600; ++seconds)
            library.update();
        ASSERT_GT(music.samples.size(), 60u * 2 * 11100) << name << " played for a minute at least";
        levels[name] = levelOf(music.samples);
    }
    for (const char* name : { "delete", "button" }) {
        player.playEffect(QLatin1String(name));
        levels[name] = levelOf(played.played.back());
    }

    for (const auto& [name, level] : levels) {
        SCOPED_TRACE(name + ": RMS " + std::to_string(level.rms) + " dBFS, peak " + std::to_string(level.peak));
        EXPECT_LT(level.peak, -1.0) << "clear of clipping";
    }
    for (const char* song : { "POPROSTU", "ELEKFUNK", "MIXIFIED" }) {
        for (const char* effect : { "delete", "button" }) {
            const double under = levels[effect].rms - levels[song].rms;
            EXPECT_GE(under, 1.0) << song << " against " << effect << ": the music must not drown the effects";
            EXPECT_LE(under, 8.0) << song << " against " << effect << ": the music must not be far under";
        }
    }
}

} // namespace
