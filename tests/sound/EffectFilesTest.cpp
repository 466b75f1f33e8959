// The two effects: short 16-bit PCM wave files that start and end in
// silence, so playing them never clicks.

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

int word(const QByteArray& b, int at) { return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8; }
std::int16_t sample(const QByteArray& b, int at) { return std::int16_t(word(b, at)); }

TEST(EffectFiles, AreShortCleanPcmWaves)
{
    for (const char* name : { "delete", "button" }) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(KUBRIX_DATA_DIR "/sounds/") + name + ".wav");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray b = file.readAll();
        ASSERT_GT(b.size(), 44);
        EXPECT_EQ(b.left(4), QByteArray("RIFF"));
        EXPECT_EQ(b.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(word(b, 20), 1);  // PCM
        EXPECT_EQ(word(b, 22), 1);  // mono
        EXPECT_EQ(word(b, 34), 16); // bits
        const int rate = word(b, 24) | word(b, 26) << 16;
        EXPECT_EQ(b.mid(36, 4), QByteArray("data"));
        const int samples = (b.size() - 44) / 2;
        EXPECT_LT(samples, rate) << "under a second";
        EXPECT_GT(samples, rate / 50) << "long enough to hear";

        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(sample(b, 44 + 2 * i))));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
        // Fades in and out: the first and last few samples are near silence.
        for (int i : { 0, 1, samples - 2, samples - 1 })
            EXPECT_LT(std::abs(int(sample(b, 44 + 2 * i))), 300) << "sample " << i;
    }
}

} // namespace
