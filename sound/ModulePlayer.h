#pragma once

#include <QString>

struct MODULE; // a song loaded by libmikmod

// The libmikmod calls the sound player makes, one operation per call, so that
// tests can put a fake in the library's place and watch what is called when.
class ModulePlayer {
public:
    virtual ~ModulePlayer() = default;

    virtual void registerDriver() = 0;     // MikMod_RegisterDriver: the game's own output
    virtual void registerAllLoaders() = 0; // MikMod_RegisterAllLoaders
    // md_musicvolume, md_sndfxvolume (of 128), md_mixfreq (Hz), md_mode
    virtual void setMixing(int musicVolume, int effectVolume, int mixFrequency, unsigned mode) = 0;
    // MikMod_Init("") on that driver; false when no output could be opened.
    virtual bool init() = 0;
    virtual void setNumVoices(int musicVoices, int effectVoices) = 0; // MikMod_SetNumVoices
    // Player_Load; null when the file is not a song the loaders know.
    virtual MODULE* load(const QString& path, int maxChannels, bool curious) = 0;
    virtual void enableOutput() = 0;           // MikMod_EnableOutput
    virtual void stop() = 0;                   // Player_Stop
    virtual void start(MODULE* song) = 0;      // Player_Start
    virtual void setPosition(int position) = 0; // Player_SetPosition
    // Player_Paused: true also when no song is started.
    virtual bool paused() = 0;
    virtual void togglePause() = 0;            // Player_TogglePause
    // Player_Active: true until the started song has played to its end,
    // also while paused.
    virtual bool active() = 0;
    virtual void update() = 0;                 // MikMod_Update
    virtual void exit() = 0;                   // MikMod_Exit
    virtual void release(MODULE* song) = 0;    // Player_Free
};
