#pragma once

class MusicStream;
struct MDRIVER;

// The game's own libmikmod output driver ("kubrix"): MikMod_Update mixes the
// next stretch of music on the thread that calls it, under libmikmod's lock,
// and writes it into a MusicStream, which the sound output plays on SDL's
// audio thread. So libmikmod never calls SDL, SDL's audio thread never calls
// libmikmod, and their locks are never held together.
class MusicDriver {
public:
    static constexpr const char* alias = "kubrix";

    // The driver to register with MikMod_RegisterDriver.
    static MDRIVER* driver();
    // Where the music goes from the next MikMod_Init on; without a stream
    // (null) MikMod_Init finds no device.
    static void setStream(MusicStream* stream);
};
