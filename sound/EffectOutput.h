#pragma once

// Where effects are played: a complete WAV file image in memory, handed over
// and left to play in the background. The game's is the platform's sound
// output; tests record what reaches it.
class EffectOutput {
public:
    virtual ~EffectOutput() = default;
    // Readies the device, so that the first effect does not wait for it.
    virtual void open() = 0;
    // Returns at once; `wave` stays valid while the sound player lives.
    virtual void play(const char* wave, int size) = 0;
};
