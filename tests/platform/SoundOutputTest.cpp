#include "platform/SoundOutput.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>

#include <SDL.h>

namespace {

// A mono 8-bit PCM WAV image of `samples` samples at 11025 Hz.
QByteArray waveImage(int samples)
{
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
    wave.append("RIFF");
    put32(quint32(36 + samples));
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(11025); // samples per second
    put32(11025); // bytes per second
    put16(1);     // block align
    put16(8);     // bits per sample
    wave.append("data");
    put32(quint32(samples));
    for (int k = 0; k < samples; ++k)
        wave.append(char(k % 2 ? 0xa0 : 0x60));
    return wave;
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

TEST(SoundOutput, WithoutADeviceItIsSilentAndHarmless)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        SoundOutput output;
        const QByteArray wave = waveImage(100);
        EXPECT_FALSE(output.play(wave.constData(), int(wave.size())));
        EXPECT_FALSE(output.play(wave.constData(), int(wave.size())));
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

} // namespace
