#pragma once

#include <cstdint>

// The sound output for effects: plays a complete WAV file image held in
// memory and returns at once. A new effect cuts off the one still playing.
// Without a sound device every call does nothing and says so.
//
// The device is opened by open() or on the first play; one thread at a time.
class SoundOutput {
public:
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

    // False when nothing plays: no device, an empty image, or bytes that
    // are not a WAV file SDL can read.
    bool play(const void* wave, int size);
    // Opens the device now rather than at the first play, which would wait
    // for it. False without a device.
    bool open();

private:
    std::uint32_t device { 0 };
    bool openTried { false };
    bool audioStarted { false };
    int deviceFormat { 0 };
    int deviceChannels { 0 };
    int deviceRate { 0 };
};

// Stops the callback of the audio device opened by SDL_OpenAudio, the one
// libmikmod's SDL driver mixes the music in. libmikmod closes that device
// while it holds its own lock, which the callback takes too: stopped first,
// the callback can no longer hold the device while it waits for that lock,
// so the close cannot hang. Nothing happens without such a device.
void stopMusicCallback();
