// The sound player over a fake libmikmod and a recording effect output: the
// order of the library calls, the song cycle from its random start, pausing
// by the `playMusic` setting, missing and empty files, and the `playSounds`
// gate.

#include "sound/SoundPlayer.h"
#include "settings/Settings.h"
#include "toolkit/Signal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Stands in for libmikmod: songs are handles that are never dereferenced;
// the playing song stays active until the test ends it.
class FakeModules : public ModulePlayer {
public:
    // Every call into the fake is appended to the fixture's shared log, so tests can compare the
    // exact sequence of library calls with an expected list.
    explicit FakeModules(Log& log)
        : log(log)
    {
    }

    void registerDriver() override { log.push_back("registerDriver"); }
    void registerAllLoaders() override { log.push_back("registerAllLoaders"); }
    void setMixing(int musicVolume, int effectVolume, int mixFrequency, unsigned mode) override
    {
        log.push_back("setMixing " + std::to_string(musicVolume) + " " + std::to_string(effectVolume) + " "
                      + std::to_string(mixFrequency) + " " + std::to_string(mode));
    }
    // Returns `initWorks`, so a test can stand in for a missing audio device by setting it to
    // false before `setUp`.
    bool init() override
    {
        log.push_back("init");
        return initWorks;
    }
    void setNumVoices(int musicVoices, int effectVoices) override
    {
        log.push_back("setNumVoices " + std::to_string(musicVoices) + " " + std::to_string(effectVoices));
    }
    // Logs the file name without its folder or extension, so "…/POPROSTU.mod" appears as
    // "POPROSTU", then the channel limit and the flag as 0 or 1. Names in `refused` yield null.
    // Any other name yields a handle that stays the same for that name.
    MODULE* load(const QString& path, int maxChannels, bool curious) override
    {
        const QString song = QFileInfo(path).completeBaseName();
        log.push_back("load " + song.toStdString() + " " + std::to_string(maxChannels) + " "
                      + std::to_string(curious));
        if (refused.count(song))
            return nullptr;
        return handle(song);
    }
    void enableOutput() override { log.push_back("enableOutput"); }
    void stop() override
    {
        log.push_back("stop");
        playing = nullptr;
    }
    // Starting a song always clears the pause flag, so each new song begins unpaused. Starting
    // null logs "start null" and leaves `playing` null, so `active()` reports false at once.
    void start(MODULE* song) override
    {
        log.push_back("start " + nameOf(song));
        playing = song;
        isPaused = false;
    }
    void setPosition(int position) override { log.push_back("setPosition " + std::to_string(position)); }
    // With nothing playing this reports paused, and `togglePause` then leaves the flag alone, so
    // pausing can only change a song that is in play.
    bool paused() override { return playing ? isPaused : true; }
    void togglePause() override
    {
        log.push_back("togglePause");
        if (playing)
            isPaused = !isPaused;
    }
    // `endSong` clears `playing` to mark the song's end, and the next `update` in the tests then
    // logs a new "start".
    bool active() override { return playing != nullptr; }
    void update() override { log.push_back("update"); }
    void exit() override { log.push_back("exit"); }
    void release(MODULE* song) override { log.push_back("release " + nameOf(song)); }

    // The playing song reaches its end.
    void endSong() { playing = nullptr; }

    // `index` is taken before `push_back`. For a new name, `found - begin` equals the old size,
    // which is exactly the index the new entry gets. The first name gets &handleSlots[0], the
    // second &handleSlots[1], and so on.
    MODULE* handle(const QString& song)
    {
        const auto found = std::find(names.begin(), names.end(), song.toStdString());
        std::size_t index = std::size_t(found - names.begin());
        if (found == names.end())
            names.push_back(song.toStdString());
        return reinterpret_cast<MODULE*>(&handleSlots[index]);
    }
    // Reverses `handle` by subtracting the slot base from the pointer. Null prints as "null",
    // which is how a refused song shows up in the log.
    std::string nameOf(MODULE* song) const
    {
        if (!song)
            return "null";
        return names[std::size_t(reinterpret_cast<char*>(song) - handleSlots)];
    }

    // These fields are public so tests can steer the fake between calls: init failure, refused
    // names, and the current song and its pause state.
    bool initWorks { true };
    std::set<QString> refused;
    MODULE* playing { nullptr };
    bool isPaused { false };

private:
    Log& log;
    std::vector<std::string> names;
    // Only the addresses of these bytes serve as song handles; the bytes themselves are never read
    // or written.
    char handleSlots[8] {};
};

// The pointer and size that the player hands to the output. Tests compare them with the file bytes
// and check that the same block is handed out again.
struct Played {
    const char* wave;
    int size;
};

// `open` goes into the shared call log so its place before the libmikmod calls is checked. `play`
// goes only to `played`, so effect playback never shows up in the call log.
class RecordingOutput : public EffectOutput {
public:
    explicit RecordingOutput(std::vector<Played>& played, Log& log)
        : played(played)
        , log(log)
    {
    }
    void open() override { log.push_back("open output"); }
    void play(const char* wave, int size) override { played.push_back({ wave, size }); }

private:
    std::vector<Played>& played;
    Log& log;
};

// Bytes with zeros inside, as wave headers have.
template <std::size_t n>
QByteArray bytesOf(const char (&text)[n])
{
    // `n - 1` drops the literal's closing NUL but keeps the zeros inside it, which a constructor
    // taking a bare char pointer would stop at. For example, "ab\0c" has n = 5 and gives 4 bytes.
    return QByteArray(text, qsizetype(n - 1));
}

const QByteArray deleteWave = bytesOf("RIFF\x24\0\0\0WAVEfmt delete");
const QByteArray buttonWave = bytesOf("RIFF\x24\0\0\0WAVEfmt button");
// These are in the order the expected set-up log loads them. An index from `nextSongIndex` is used
// as an index into this list.
const std::vector<std::string> allSongs = { "POPROSTU", "ELEKFUNK", "MIXIFIED" };

class SoundPlayerTest : public ::testing::Test {
protected:
    // `Settings::shared()` is process-wide and the tests change it, so both flags are set here and
    // restored in TearDown. Each test then starts with sounds and music on, whatever ran before.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("sounds");
        QDir().mkpath(folder);
        Settings::shared().playSounds = true;
        Settings::shared().playMusic = true;
    }
    void TearDown() override
    {
        Settings::shared().playSounds = true;
        Settings::shared().playMusic = true;
    }

    // If the open fails, the ASSERT returns only from this helper. The test goes on and fails
    // later on the file it lacks.
    void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(folder + '/' + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // The ".mod" files hold a few placeholder bytes, because the fake loader never reads them;
    // only their names matter. Passing an empty list writes just the two effects.
    void writeAll(const std::vector<std::string>& songs = allSongs)
    {
        write("delete.wav", deleteWave);
        write("button.wav", buttonWave);
        for (const std::string& song : songs)
            write(QString::fromStdString(song) + ".mod", "M.K.");
    }

    // The player takes ownership of the fake, while `fake` keeps a raw pointer to it. That pointer
    // is only valid while this player lives.
    std::unique_ptr<SoundPlayer> makePlayer()
    {
        auto modules = std::make_unique<FakeModules>(log);
        fake = modules.get();
        return std::make_unique<SoundPlayer>(folder, std::move(modules),
                                             std::make_unique<RecordingOutput>(played, log));
    }

    // The songs started since the log was last cleared.
    std::vector<std::string> started() const
    {
        std::vector<std::string> songs;
        for (const std::string& call : log) {
            // `rfind` at position 0 is a starts-with test, and `substr(6)` drops the "start "
            // prefix.
            if (call.rfind("start ", 0) == 0)
                songs.push_back(call.substr(6));
        }
        return songs;
    }

    QTemporaryDir dir;
    QString folder;
    Log log;
    FakeModules* fake { nullptr };
    std::vector<Played> played;
};

TEST_F(SoundPlayerTest, SetsLibmikmodUpInOrderAndFreesSongsBeforeLeaving)
{
    writeAll();
    {
        auto player = makePlayer();
        // The player registers itself as the instance while it lives and clears it in its
        // destructor, as the checks after the block show.
        EXPECT_EQ(SoundPlayer::instance(), player.get());
        player->setUp();
        // The device first: libmikmod mixes into it, and the first effect
        // must not wait for it in a frame.
        const Log expected = {
            "open output", "registerDriver", "registerAllLoaders", "setMixing 128 64 11100 270", "init",
            "setNumVoices 4 1", "load POPROSTU 32 0", "load ELEKFUNK 32 0", "load MIXIFIED 32 0", "enableOutput",
        };
        EXPECT_EQ(log, expected);
        EXPECT_EQ(effects::installedPlayer(), player.get());
        // Clearing the log here leaves only the calls made by the destructor at the end of the
        // block.
        log.clear();
    }
    const Log expected = { "stop", "release POPROSTU", "release ELEKFUNK", "release MIXIFIED", "exit" };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(effects::installedPlayer(), nullptr);
    EXPECT_EQ(SoundPlayer::instance(), nullptr);
}

TEST_F(SoundPlayerTest, SongsPlayInACycleFromTheRandomStart)
{
    writeAll();
    auto player = makePlayer();
    player->setUp();
    // The index in `allSongs` of the song the next update will start. It must lie in 0..2 when
    // three songs are found.
    const int first = player->nextSongIndex();
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    log.clear();

    // The game drives it from a timer's signal.
    Signal0 timeout;
    connect(timeout, player.get(), &SoundPlayer::update);
    timeout.emit();
    // The first update after set-up finds no active song, so it stops, starts the drawn song and
    // rewinds it to position 0.
    EXPECT_EQ(log, (Log { "stop", "start " + allSongs[std::size_t(first)], "setPosition 0" }));
    // While a song plays the timer only feeds the output; when it ends the
    // next one in the list starts, the first again after the last.
    for (int k = 1; k <= 6; ++k) {
        log.clear();
        player->update();
        player->update();
        EXPECT_EQ(log, (Log { "update", "update" }));
        fake->endSong();
        log.clear();
        player->update();
        // After k endings the song is (first + k) % 3. With first = 2 and k = 1 that is index 0,
        // which is the wrap from the last song back to the first.
        EXPECT_EQ(started(), (std::vector<std::string> { allSongs[std::size_t((first + k) % 3)] })) << k;
    }
}

TEST_F(SoundPlayerTest, TheFirstSongIsDrawnAtRandom)
{
    writeAll();
    std::set<int> firsts;
    // The loop stops as soon as all three indices have been seen; 40 runs bound it.
    for (int run = 0; run < 40 && firsts.size() < 3; ++run) {
        auto player = makePlayer();
        player->setUp();
        firsts.insert(player->nextSongIndex());
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a new tick count to seed with
    }
    EXPECT_EQ(firsts, (std::set<int> { 0, 1, 2 }));
}

TEST_F(SoundPlayerTest, OneSongPlaysOverAndOver)
{
    // With one song the cycle `(index + 1) % 1` stays at 0, so the same song restarts.
    writeAll({ "ELEKFUNK" });
    auto player = makePlayer();
    player->setUp();
    EXPECT_EQ(player->songCount(), 1);
    log.clear();
    player->update();
    fake->endSong();
    player->update();
    EXPECT_EQ(started(), (std::vector<std::string> { "ELEKFUNK", "ELEKFUNK" }));
}

TEST_F(SoundPlayerTest, OnlyTheSongsFoundAreInTheCycle)
{
    writeAll({ "POPROSTU", "MIXIFIED" });
    auto player = makePlayer();
    player->setUp();
    EXPECT_EQ(player->songCount(), 2);
    log.clear();
    for (int k = 0; k < 4; ++k) {
        player->update();
        fake->endSong();
    }
    const auto songs = started();
    ASSERT_EQ(songs.size(), 4u);
    // Two songs alternate, so the 1st and 3rd starts match and the 1st and 2nd differ, whichever
    // song was drawn first.
    EXPECT_NE(songs[0], songs[1]);
    EXPECT_EQ(songs[0], songs[2]);
    for (const std::string& song : songs)
        EXPECT_TRUE(song == "POPROSTU" || song == "MIXIFIED") << song;
}

TEST_F(SoundPlayerTest, ARefusedSongKeepsItsPlaceStartsAsNothingAndEndsAtOnce)
{
    writeAll();
    auto player = makePlayer();
    // Set before `setUp`, because songs are loaded during set-up.
    fake->refused = { "ELEKFUNK" };
    player->setUp();
    EXPECT_EQ(player->songCount(), 3);
    // Three updates with the songs ending at once visit every slot.
    log.clear();
    for (int k = 0; k < 3; ++k) {
        player->update();
        fake->endSong();
    }
    const auto songs = started();
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(std::count(songs.begin(), songs.end(), "null"), 1);
    log.clear();
    // Destroying the player must free each loaded song but never the refused slot's null handle.
    player.reset();
    EXPECT_EQ(std::count(log.begin(), log.end(), "release null"), 0) << "nothing to free";
}

TEST_F(SoundPlayerTest, WithoutSongsNothingStarts)
{
    writeAll({});
    auto player = makePlayer();
    player->setUp();
    EXPECT_EQ(player->songCount(), 0);
    // INT_MIN rather than an index, so no position in an empty list can be named.
    EXPECT_EQ(player->nextSongIndex(), INT_MIN) << "names no song";
    log.clear();
    player->playNextSong();
    player->update();
    EXPECT_TRUE(started().empty());
}

TEST_F(SoundPlayerTest, MusicOffStartsTheSongPausedAndTheOptionsResumeIt)
{
    writeAll();
    Settings::shared().playMusic = false;
    auto player = makePlayer();
    player->setUp();
    log.clear();
    player->playNextSong();
    // With music off the song is still started and then paused at once, so the pause is the last
    // call.
    EXPECT_EQ(log.back(), "togglePause");
    EXPECT_TRUE(fake->paused());

    // Paused, the song is still active: the timer keeps feeding the output.
    log.clear();
    player->update();
    EXPECT_EQ(log, (Log { "update" }));

    // Music switched on: resumed, not restarted; asking twice changes nothing.
    log.clear();
    player->setMusicOn(true);
    player->setMusicOn(true);
    EXPECT_EQ(log, (Log { "togglePause" }));
    EXPECT_FALSE(fake->paused());
    player->setMusicOn(false);
    EXPECT_TRUE(fake->paused());

    // With music on a new song starts playing.
    Settings::shared().playMusic = true;
    fake->endSong();
    log.clear();
    player->update();
    // The next song starts unpaused: `start` clears the flag and the player adds no toggle while
    // music is on.
    EXPECT_EQ(std::count(log.begin(), log.end(), "togglePause"), 0);
    EXPECT_FALSE(fake->paused());
}

TEST_F(SoundPlayerTest, EffectsPlayFromMemoryWhileSoundsAreOn)
{
    writeAll();
    auto player = makePlayer();
    player->setUp();
    // Removing the file after set-up shows that effects are kept in memory from set-up onwards.
    QFile::remove(folder + "/delete.wav"); // read at set-up: no file access from now on

    Settings::shared().playSounds = false;
    player->playEffect("delete");
    EXPECT_TRUE(played.empty());

    Settings::shared().playSounds = true;
    player->playEffect("delete");
    player->playEffect("button");
    // `effects::play` goes through the installed player, so it plays the same way as calling
    // `playEffect` directly.
    effects::play("delete");
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(QByteArray(played[0].wave, played[0].size), deleteWave);
    EXPECT_EQ(QByteArray(played[1].wave, played[1].size), buttonWave);
    // Equal pointers show the same memory block is handed out again, not a fresh copy.
    EXPECT_EQ(played[2].wave, played[0].wave) << "the same block every time";

    // A name never read at set-up is not read later either.
    write("bang.wav", deleteWave);
    player->playEffect("bang");
    EXPECT_EQ(player->effect("bang"), nullptr);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(SoundPlayerTest, MissingAndEmptyEffectFiles)
{
    write("delete.wav", QByteArray());
    auto player = makePlayer();
    player->setUp();

    const SoundClip* empty = player->effect("delete");
    ASSERT_NE(empty, nullptr);
    // An empty file still makes a clip, with null data and size 0. A missing file makes no clip at
    // all.
    EXPECT_EQ(empty->data(), nullptr);
    EXPECT_EQ(player->effect("button"), nullptr);

    player->playEffect("delete");
    player->playEffect("button");
    ASSERT_EQ(played.size(), 1u) << "the empty file hands an empty image; the missing one nothing";
    EXPECT_EQ(played[0].wave, nullptr);
    EXPECT_EQ(played[0].size, 0);
}

TEST_F(SoundPlayerTest, WithoutAnOutputLibmikmodIsLeftAloneAndEffectsStillPlay)
{
    writeAll();
    {
        auto player = makePlayer();
        // Set before `setUp` so that `init` fails during set-up.
        fake->initWorks = false;
        player->setUp();
        const Log expected = { "open output", "registerDriver", "registerAllLoaders", "setMixing 128 64 11100 270",
                               "init" };
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(player->musicAvailable());
        EXPECT_EQ(player->songCount(), 0);
        player->update();
        player->playNextSong();
        player->playEffect("delete");
        EXPECT_EQ(played.size(), 1u);
        log.clear();
    }
    // After a failed init the destructor calls neither `exit` nor `release`, which matches a
    // library that was never started.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& call) {
        return call == "exit" || call.rfind("release", 0) == 0;
    }));
}

} // namespace
