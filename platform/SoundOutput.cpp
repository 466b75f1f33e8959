#include "platform/SoundOutput.h"

#include <SDL.h>

SoundOutput::~SoundOutput()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    if (audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void stopMusicCallback()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0 && SDL_GetAudioStatus() != SDL_AUDIO_STOPPED)
        SDL_PauseAudio(1);
}

bool SoundOutput::open()
{
    if (openTried)
        return device != 0;
    openTried = true;
    audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted)
        return false;
    SDL_AudioSpec wanted {};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec obtained {};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0)
        return false;
    deviceFormat = obtained.format;
    deviceChannels = obtained.channels;
    deviceRate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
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
    const int built = SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq,
                                        SDL_AudioFormat(deviceFormat), Uint8(deviceChannels), deviceRate);
    bool played = false;
    if (built >= 0) {
        conversion.len = int(length);
        conversion.buf = static_cast<Uint8*>(SDL_malloc(std::size_t(length) * std::size_t(conversion.len_mult)));
        if (conversion.buf) {
            SDL_memcpy(conversion.buf, samples, length);
            if (SDL_ConvertAudio(&conversion) == 0) {
                SDL_ClearQueuedAudio(device);
                played = SDL_QueueAudio(device, conversion.buf, Uint32(conversion.len_cvt)) == 0;
            }
            SDL_free(conversion.buf);
        }
    }
    SDL_FreeWAV(samples);
    return played;
}
