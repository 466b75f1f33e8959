#pragma once

// Where the music libmikmod mixes goes: a stream written a little ahead of
// what is heard. The game's is its sound output; tests keep what arrives.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Music comes from now on as `rate` frames a second of `channels` (1 or
    // 2) samples, unsigned 8-bit or signed 16-bit. False when nothing would
    // play it.
    virtual bool startMusic(int rate, int channels, int bitsPerSample) = 0;
    // Bytes of music the stream takes now without waiting.
    virtual int musicRoom() = 0;
    // Whole frames, at most musicRoom() bytes.
    virtual void writeMusic(const char* bytes, int size) = 0;
    // Nothing more comes.
    virtual void stopMusic() = 0;
};
