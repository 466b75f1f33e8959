// Every song plays through libmikmod, mixed the way the game mixes it
// (11100 Hz, 8-bit stereo, four music voices at full volume), for at least a
// minute, ends by itself and is never silent for long.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <mikmod.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int mixRate = 11100;
constexpr int bytesPerSecond = mixRate * 2; // 8-bit stereo

// Renders the song with libmikmod's wave writer; returns the sound bytes
// (unsigned 8-bit, interleaved), empty on failure.
QByteArray renderSong(const QString& song, const QString& wavePath)
{
    MikMod_RegisterDriver(&drv_wav);
    MikMod_RegisterAllLoaders();
    md_device = 1; // the wave writer, the only driver registered
    md_musicvolume = 128;
    md_sndfxvolume = 64;
    md_mixfreq = mixRate;
    md_mode = 0x010E;
    const QByteArray options = "file=" + QFile::encodeName(wavePath);
    if (MikMod_Init(options.constData()) != 0)
        return {};
    MikMod_SetNumVoices(4, 1);
    MODULE* module = Player_Load(QFile::encodeName(song).data(), 32, 0);
    if (!module) {
        MikMod_Exit();
        return {};
    }
    MikMod_EnableOutput();
    Player_Start(module);
    // Each update writes one mixing buffer; ten minutes of it is far more
    // than any song should last.
    for (int updates = 0; Player_Active() && updates < 100000; ++updates)
        MikMod_Update();
    const bool ended = !Player_Active();
    Player_Stop();
    Player_Free(module);
    MikMod_Exit();
    QFile wave(wavePath);
    if (!ended || !wave.open(QIODevice::ReadOnly))
        return {};
    return wave.readAll().mid(44); // after the canonical 44-byte header
}

double loudness(const QByteArray& bytes, qsizetype from, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const int v = static_cast<unsigned char>(bytes[i]) - 128;
        sum += v * v;
    }
    return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

class SongFiles : public testing::TestWithParam<const char*> { };

TEST_P(SongFiles, PlaysAMinuteOrMoreEndsAndIsNeverSilent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString song = QStringLiteral(KUBRIX_DATA_DIR "/sounds/") + GetParam() + ".mod";
    const QByteArray sound = renderSong(song, folder.filePath("song.wav"));
    ASSERT_FALSE(sound.isEmpty()) << "libmikmod could not play the song to its end";

    const double seconds = double(sound.size()) / bytesPerSecond;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 300.0);
    // Every five-second stretch but the fading end carries sound.
    const qsizetype window = 5 * bytesPerSecond;
    for (qsizetype from = 0; from + window <= sound.size(); from += window)
        EXPECT_GT(loudness(sound, from, window), 2.0) << "quiet at " << from / bytesPerSecond << " s";
}

INSTANTIATE_TEST_SUITE_P(AllSongs, SongFiles, testing::Values("POPROSTU", "ELEKFUNK", "MIXIFIED"));

TEST(SongFilesLook, AreDistinctFourChannelModules)
{
    QByteArray previous;
    for (const char* name : { "POPROSTU", "ELEKFUNK", "MIXIFIED" }) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(KUBRIX_DATA_DIR "/sounds/") + name + ".mod");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 1084);
        EXPECT_EQ(bytes.mid(1080, 4), QByteArray("M.K.")) << name;
        EXPECT_EQ(bytes.left(8), QByteArray(name)) << "the title names the song";
        EXPECT_NE(bytes, previous);
        previous = bytes;
    }
}

} // namespace
