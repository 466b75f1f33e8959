#include "sound/SoundPlayer.h"

#include "base/DataFile.h"
#include "base/Os.h"
#include "base/RandomGenerator.h"
#include "platform/SoundOutput.h"
#include "settings/Settings.h"
#include "sound/MikModPlayer.h"
#include "sound/MusicStream.h"

#include <cassert>

namespace {

SoundPlayer* current = nullptr;

// Stereo, software mixing of music and effects, surround; 8-bit samples
// without interpolation.
constexpr unsigned mixMode = 0x010E;
constexpr int mixFrequency = 11100; // Hz
// Of 128. The music at full volume sits a few decibels under the effects,
// which play at full scale; libmikmod's effect volume is for effects it
// would mix itself, and it mixes none.
constexpr int musicVolume = 128;
constexpr int effectVolume = 64;
constexpr int musicVoices = 4;      // the songs' four channels
constexpr int effectVoices = 1;
constexpr int songChannels = 32;    // most channels a song may use

const char* const effectNames[] = { "delete", "button" };
const char* const songNames[] = { "POPROSTU", "ELEKFUNK", "MIXIFIED" };

// The platform's one sound device: the effects, and the music libmikmod
// mixes.
class PlatformOutput : public EffectOutput, public MusicStream {
public:
    void open() override { device.open(); }
    void play(const char* wave, int size) override { device.play(wave, size); }

    bool startMusic(int rate, int channels, int bitsPerSample) override
    {
        return device.startMusic(rate, channels, bitsPerSample);
    }
    int musicRoom() override { return device.musicRoom(); }
    void writeMusic(const char* bytes, int size) override { device.writeMusic(bytes, size); }
    void stopMusic() override { device.stopMusic(); }

private:
    SoundOutput device;
};

} // namespace

SoundPlayer::SoundPlayer(const QString& folder)
    : folder(folder)
{
    auto device = std::make_unique<PlatformOutput>();
    music = std::make_unique<MikModPlayer>(*device);
    output = std::move(device);
    becomeCurrent();
}

SoundPlayer::SoundPlayer(const QString& folder, std::unique_ptr<ModulePlayer> music,
                         std::unique_ptr<EffectOutput> output)
    : output(std::move(output))
    , music(std::move(music))
    , folder(folder)
{
    becomeCurrent();
}

void SoundPlayer::becomeCurrent()
{
    assert(!current && "one sound player at a time");
    current = this;
}

SoundPlayer::~SoundPlayer()
{
    if (effects::installedPlayer() == this)
        effects::install(nullptr);
    if (current == this)
        current = nullptr;
    if (!musicReady)
        return;
    // Songs go before the library: freed after MikMod_Exit, their samples
    // would never be released.
    music->stop();
    for (MODULE* song : songs) {
        if (song)
            music->release(song);
    }
    music->exit();
}

SoundPlayer* SoundPlayer::instance()
{
    return current;
}

void SoundPlayer::setUp()
{
    // First the device: libmikmod mixes into it, and the first effect
    // should not wait for it.
    output->open();
    music->registerDriver();
    music->registerAllLoaders();
    music->setMixing(musicVolume, effectVolume, mixFrequency, mixMode);
    // Without an output libmikmod must not be used any further (it would
    // call into a driver it never started); the game then runs without music.
    musicReady = music->init();
    if (musicReady)
        music->setNumVoices(musicVoices, effectVoices);
    for (const char* name : effectNames)
        effect(QLatin1String(name));
    if (musicReady) {
        for (const char* name : songNames)
            loadSong(QLatin1String(name));
    }
    loadingClosed = true;

    RandomGenerator& random = RandomGenerator::shared();
    random.seed(tickCount());
    nextSong = random.randomInt(0, songCount() - 1); // names no song when there is none
    if (musicReady)
        music->enableOutput();
    effects::install(this);
}

const SoundClip* SoundPlayer::effect(const QString& name)
{
    const auto found = effects.find(name);
    if (found != effects.end())
        return &found->second;
    if (loadingClosed)
        return nullptr;
    DataFile file(folder + QLatin1Char('/') + name + QLatin1String(".wav"));
    if (!file.open(DataFile::Read))
        return nullptr;
    const int size = file.size();
    std::unique_ptr<char[]> bytes;
    if (size > 0) {
        bytes = std::make_unique<char[]>(std::size_t(size));
        if (file.read(bytes.get(), size) != size)
            return nullptr;
    }
    return &effects.emplace(name, SoundClip(std::move(bytes), size)).first->second;
}

void SoundPlayer::loadSong(const QString& name)
{
    if (loadingClosed)
        return;
    const QString path = folder + QLatin1Char('/') + name + QLatin1String(".mod");
    if (!DataFile(path).exists())
        return;
    // A song libmikmod refuses keeps its place in the cycle and ends at once.
    songs.push_back(music->load(path, songChannels, false));
}

void SoundPlayer::playEffect(const QString& name)
{
    if (!Settings::shared().playSounds)
        return;
    if (const SoundClip* clip = effect(name))
        output->play(clip->data(), clip->size());
}

void SoundPlayer::playNextSong()
{
    if (nextSong < 0 || nextSong >= songCount())
        return;
    MODULE* song = songs[std::size_t(nextSong)];
    nextSong = (nextSong + 1) % songCount();
    music->stop();
    music->start(song);
    music->setPosition(0);
    if (!Settings::shared().playMusic && !music->paused())
        music->togglePause();
}

void SoundPlayer::update()
{
    if (music->active())
        music->update();
    else
        playNextSong();
}

void SoundPlayer::setMusicOn(bool on)
{
    if (on == music->paused())
        music->togglePause();
}
