#pragma once

#include <memory>

// The game's one sound device: the music and the effects are mixed into it.
//
// The music is mixed elsewhere (by libmikmod, on the thread that updates it)
// and written a little ahead into a stream; SDL's audio thread plays that
// stream and adds the effect in play. The audio thread takes no lock but the
// one SDL holds around it, and whoever writes music or starts an effect
// takes that lock alone, if at all: no two locks are ever held together, so
// none can be taken in opposite orders.
//
// An effect is a complete WAV file image held in memory; play() returns at
// once, and a new effect cuts off the one still playing. Without a sound
// device every call does nothing and says so.
//
// The device is opened by open() or on the first use. Effects and music may
// come from another thread than the one that opened it, one thread at a
// time each.
class SoundOutput {
public:
    SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

    // Opens the device now rather than at the first use, which would wait
    // for it. False without a device.
    bool open();
    // False when nothing plays: no device, an empty image, or bytes that
    // are not a WAV file SDL can read.
    bool play(const void* wave, int size);

    // Music comes from now on as `rate` frames a second of `channels` (1 or
    // 2) samples, unsigned 8-bit or signed 16-bit. False without a device.
    bool startMusic(int rate, int channels, int bitsPerSample);
    // Bytes of music the stream takes now: enough to keep the device fed
    // for a fifth of a second. None before startMusic().
    int musicRoom() const;
    // Takes whole frames of music, at most musicRoom() bytes.
    void writeMusic(const void* bytes, int size);
    // The music written plays out; nothing more is taken.
    void stopMusic();

private:
    struct Device;
    std::unique_ptr<Device> device;
};
