#include "sound/MusicDriver.h"

#include "sound/MusicStream.h"

#include <mikmod.h>

#include <algorithm>

namespace {

// Read by libmikmod's calls into the driver, set while none runs.
MusicStream* target = nullptr;

void commandLine(const CHAR*) { }

BOOL present()
{
    return target != nullptr;
}

int start()
{
    const int channels = (md_mode & DMODE_STEREO) != 0 ? 2 : 1;
    const int bits = (md_mode & DMODE_16BITS) != 0 ? 16 : 8;
    if ((md_mode & DMODE_FLOAT) != 0 || !target || !target->startMusic(md_mixfreq, channels, bits)) {
        MikMod_errno = MMERR_OPENING_AUDIO;
        return 1;
    }
    md_mode |= DMODE_SOFT_MUSIC;
    return VC_Init();
}

void finish()
{
    VC_Exit();
    if (target)
        target->stopMusic();
}

// MikMod_Update while a song plays: as much music as the stream takes.
// (A paused song makes no update at all, and the stream plays out.)
void mixAhead()
{
    static SBYTE piece[4096]; // only ever used under libmikmod's lock
    for (int room = target->musicRoom(); room > 0;) {
        const int mixed = int(VC_WriteBytes(piece, ULONG(std::min(room, int(sizeof piece)))));
        if (mixed <= 0)
            break;
        target->writeMusic(reinterpret_cast<const char*>(piece), mixed);
        room -= mixed;
    }
}

MDRIVER kubrixDriver = {
    nullptr,
    "Kubrix",
    "Kubrix sound output",
    0,
    255,
    MusicDriver::alias,
    nullptr,
    commandLine,
    present,
    VC_SampleLoad,
    VC_SampleUnload,
    VC_SampleSpace,
    VC_SampleLength,
    start,
    finish,
    nullptr, // a reset is an exit and a new init
    VC_SetNumVoices,
    VC_PlayStart,
    VC_PlayStop,
    mixAhead,
    nullptr, // nothing to do while paused
    VC_VoiceSetVolume,
    VC_VoiceGetVolume,
    VC_VoiceSetFrequency,
    VC_VoiceGetFrequency,
    VC_VoiceSetPanning,
    VC_VoiceGetPanning,
    VC_VoicePlay,
    VC_VoiceStop,
    VC_VoiceStopped,
    VC_VoiceGetPosition,
    VC_VoiceRealVolume,
};

} // namespace

MDRIVER* MusicDriver::driver()
{
    return &kubrixDriver;
}

void MusicDriver::setStream(MusicStream* stream)
{
    target = stream;
}
