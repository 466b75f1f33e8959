// The one sound device: effects from WAV images, music written ahead and
// played by SDL's audio thread, the two added together; silence without a
// device.

#include "platform/SoundOutput.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <SDL.h>

#include <chrono>
#include <set>
#include <thread>

namespace {

// A PCM WAV image of `frames` frames, every sample `value` (8 or 16 bits).
QByteArray waveImage(int frames, int rate = 11025, int channels = 1, int bits = 8, int value = 0x60)
{
    QByteArray samples;
    for (int k = 0; k < frames * channels; ++k) {
        if (bits == 8) {
            samples.append(char(k % 2 ? 0x100 - value : value)); // a square wave
        } else {
            char bytes[2];
            qToLittleEndian(qint16(value), bytes);
            samples.append(bytes, 2);
        }
    }
    QByteArray wave;
    const auto put32 = [&](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        wave.append(bytes, 4);
    };
    const auto put16 = [&](quint16 v) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        wave.append(bytes, 2);
    };
    const int blockAlign = channels * bits / 8;
    wave.append("RIFF");
    put32(quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(quint16(channels));
    put32(quint32(rate));
    put32(quint32(rate * blockAlign));
    put16(quint16(blockAlign));
    put16(quint16(bits));
    wave.append("data");
    put32(quint32(samples.size()));
    return wave + samples;
}

// Music of one signed 16-bit value, stereo.
QByteArray steadyMusic(int frames, qint16 value)
{
    QByteArray music;
    for (int k = 0; k < 2 * frames; ++k) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        music.append(bytes, 2);
    }
    return music;
}

// Runs the body with SDL's audio on another driver, then back on dummy.
template <typename Body>
void withAudioDriver(const char* driver, Body body)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    body();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

TEST(SoundOutput, PlaysAWaveImageAndRefusesWhatIsNotOne)
{
    SoundOutput output;
    const QByteArray wave = waveImage(2000);
    EXPECT_TRUE(output.play(wave.constData(), int(wave.size())));
    EXPECT_TRUE(output.play(wave.constData(), int(wave.size()))); // cuts off the first, does not queue it

    const QByteArray noise("this is not a RIFF file at all, just text");
    EXPECT_FALSE(output.play(noise.constData(), int(noise.size())));
    EXPECT_FALSE(output.play(wave.constData(), 20)); // cut short inside the header
    EXPECT_FALSE(output.play(nullptr, 0));
    EXPECT_FALSE(output.play(wave.constData(), 0));
}

TEST(SoundOutput, TheAudioThreadPlaysTheMusicWrittenAhead)
{
    SoundOutput output;
    EXPECT_EQ(output.musicRoom(), 0) << "no music format yet";
    ASSERT_TRUE(output.startMusic(11100, 2, 8));
    // A fifth of a second of 8-bit stereo, give or take the conversion.
    const int room = output.musicRoom();
    EXPECT_GT(room, 4000);
    EXPECT_LE(room, 4440);
    EXPECT_EQ(room % 2, 0) << "whole frames";

    const QByteArray music(room, char(0x80));
    output.writeMusic(music.constData(), room);
    EXPECT_LT(output.musicRoom(), room / 2) << "written ahead, not all played yet";
    // Played as time goes by, without anyone calling in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.musicRoom() < room / 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(output.musicRoom(), room / 2);

    output.stopMusic();
    EXPECT_EQ(output.musicRoom(), 0);
    output.writeMusic(music.constData(), room); // ignored
}

TEST(SoundOutput, TheEffectIsAddedToTheMusicAndClippedAtFullScale)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("device.raw");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(file));
    // SDL's disk driver keeps what the device plays: signed 16-bit stereo
    // at the rate asked for, so neither music nor effect is resampled.
    withAudioDriver("disk", [&] {
        SoundOutput output;
        ASSERT_TRUE(output.startMusic(22050, 2, 16));
        // Each effect starts with a fifth of a second of music ahead of it.
        for (const int effect : { 8192, 30000 }) {
            SCOPED_TRACE(effect);
            const QByteArray music = steadyMusic(output.musicRoom() / 4, 4096);
            output.writeMusic(music.constData(), int(music.size()));
            const QByteArray wave = waveImage(1000, 22050, 2, 16, effect);
            ASSERT_TRUE(output.play(wave.constData(), int(wave.size())));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    qunsetenv("SDL_DISKAUDIOFILE");

    QFile played(file);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    const QByteArray bytes = played.readAll();
    std::set<int> values;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        values.insert(qFromLittleEndian<qint16>(bytes.constData() + at));
    // Silence, the music alone, the music with the quiet effect, the music
    // with the loud one clipped, and perhaps an effect alone at the end.
    const std::set<int> expected = { 0, 4096, 4096 + 8192, 32767, 8192, 30000 };
    for (const int value : values)
        EXPECT_TRUE(expected.count(value)) << value;
    for (const int value : { 4096, 4096 + 8192, 32767 })
        EXPECT_TRUE(values.count(value)) << value;
}

TEST(SoundOutput, WithoutADeviceItIsSilentAndHarmless)
{
    withAudioDriver("no-such-driver", [] {
        SoundOutput output;
        const QByteArray wave = waveImage(100);
        EXPECT_FALSE(output.play(wave.constData(), int(wave.size())));
        EXPECT_FALSE(output.play(wave.constData(), int(wave.size())));
        EXPECT_FALSE(output.startMusic(11100, 2, 8));
        EXPECT_EQ(output.musicRoom(), 0);
        output.writeMusic("\x80\x80", 2);
    });
}

} // namespace
