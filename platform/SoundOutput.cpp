#include "platform/SoundOutput.h"

#include "platform/SampleRing.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The device plays signed 16-bit stereo, whatever the hardware takes (SDL
// converts), so that the mixing below knows its samples.
constexpr int deviceChannels = 2;
// Music written ahead: four updates of the music at 20 a second, so a late
// frame does not starve the device.
constexpr int musicAheadMilliseconds = 200;

} // namespace

struct SoundOutput::Device {
    // SDL's audio callback: the music written so far, the effect over it.
    static void mix(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID id { 0 };
    bool openTried { false };
    bool audioStarted { false };
    int rate { 0 };

    std::unique_ptr<SampleRing> music;
    // Music in its own format in, the device's out; the music thread's.
    SDL_AudioStream* musicConverter { nullptr };
    int musicRate { 0 };
    int musicFrameBytes { 0 };
    std::vector<std::int16_t> converted;

    // The effect in play and how much of it has played: the audio thread's,
    // touched elsewhere only under SDL's lock of the device.
    std::vector<std::int16_t> effect;
    std::size_t effectPlayed { 0 };
};

void SoundOutput::Device::mix(void* self, Uint8* stream, int length)
{
    Device& device = *static_cast<Device*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int samples = length / int(sizeof(std::int16_t));
    const int music = device.music->read(out, samples);
    std::fill(out + music, out + samples, std::int16_t(0));

    const std::size_t count = std::min(std::size_t(samples), device.effect.size() - device.effectPlayed);
    const std::int16_t* effect = device.effect.data() + device.effectPlayed;
    for (std::size_t k = 0; k < count; ++k)
        out[k] = std::int16_t(std::clamp(out[k] + effect[k], -32768, 32767));
    device.effectPlayed += count;
}

SoundOutput::SoundOutput()
    : device(std::make_unique<Device>())
{
}

SoundOutput::~SoundOutput()
{
    // Closing waits for the audio thread, which reads the device's fields.
    // After SDL_Quit the device is closed already, and SDL would only set an
    // error, which leaks its per-thread storage on threads SDL did not make.
    const bool audioUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (device->id != 0 && audioUp)
        SDL_CloseAudioDevice(device->id);
    stopMusic();
    if (device->audioStarted && audioUp)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::open()
{
    Device& d = *device;
    if (d.openTried)
        return d.id != 0;
    d.openTried = true;
    d.audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!d.audioStarted)
        return false;
    SDL_AudioSpec wanted {};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = deviceChannels;
    wanted.samples = 1024;
    wanted.callback = &Device::mix;
    wanted.userdata = &d;
    SDL_AudioSpec obtained {};
    d.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (d.id == 0)
        return false;
    d.rate = obtained.freq;
    // The callback reads the ring from the moment the device runs.
    d.music = std::make_unique<SampleRing>(d.rate * musicAheadMilliseconds / 1000 * deviceChannels);
    SDL_PauseAudioDevice(d.id, 0);
    return true;
}

bool SoundOutput::play(const void* wave, int size)
{
    if (!wave || size <= 0 || !open())
        return false;
    SDL_RWops* stream = SDL_RWFromConstMem(wave, size);
    SDL_AudioSpec spec {};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length))
        return false;

    SDL_AudioCVT conversion {};
    std::vector<std::int16_t> converted;
    bool played = SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                    deviceChannels, device->rate)
        >= 0;
    if (played) {
        // Converted in place, in a buffer large enough for every step.
        const std::size_t bytes = std::size_t(length) * std::size_t(conversion.len_mult);
        converted.resize(bytes / sizeof(std::int16_t) + 1);
        conversion.len = int(length);
        conversion.buf = reinterpret_cast<Uint8*>(converted.data());
        SDL_memcpy(conversion.buf, samples, length);
        played = SDL_ConvertAudio(&conversion) == 0;
        converted.resize(std::size_t(conversion.len_cvt) / sizeof(std::int16_t));
    }
    SDL_FreeWAV(samples);
    if (!played)
        return false;

    SDL_LockAudioDevice(device->id);
    device->effect.swap(converted);
    device->effectPlayed = 0;
    SDL_UnlockAudioDevice(device->id);
    return true; // the effect cut off is freed here, outside the lock
}

bool SoundOutput::startMusic(int rate, int channels, int bitsPerSample)
{
    if (!open() || rate <= 0 || (channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16))
        return false;
    stopMusic();
    Device& d = *device;
    d.musicConverter = SDL_NewAudioStream(bitsPerSample == 16 ? AUDIO_S16SYS : AUDIO_U8, Uint8(channels), rate,
                                          AUDIO_S16SYS, deviceChannels, d.rate);
    d.musicRate = rate;
    d.musicFrameBytes = channels * bitsPerSample / 8;
    d.converted.resize(std::size_t(d.music->room() + deviceChannels));
    return d.musicConverter != nullptr;
}

int SoundOutput::musicRoom() const
{
    const Device& d = *device;
    if (!d.musicConverter)
        return 0;
    const int waiting = SDL_AudioStreamAvailable(d.musicConverter) / int(sizeof(std::int16_t));
    const int frames = (d.music->room() - waiting) / deviceChannels;
    if (frames <= 0)
        return 0;
    return int(std::int64_t(frames) * d.musicRate / d.rate) * d.musicFrameBytes;
}

void SoundOutput::writeMusic(const void* bytes, int size)
{
    Device& d = *device;
    if (!d.musicConverter || !bytes || size <= 0)
        return;
    SDL_AudioStreamPut(d.musicConverter, bytes, size);
    // Whole device frames, as many as the ring takes.
    const int frames = std::min(d.music->room(), int(d.converted.size())) / deviceChannels;
    const int got = SDL_AudioStreamGet(d.musicConverter, d.converted.data(),
                                       frames * deviceChannels * int(sizeof(std::int16_t)));
    if (got > 0)
        d.music->write(d.converted.data(), got / int(sizeof(std::int16_t)));
}

void SoundOutput::stopMusic()
{
    if (device->musicConverter)
        SDL_FreeAudioStream(device->musicConverter);
    device->musicConverter = nullptr;
}
