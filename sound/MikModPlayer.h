#pragma once

#include "sound/ModulePlayer.h"

// libmikmod itself. Music goes out through SDL's audio like the rest of the
// game's sound: it follows SDL_AUDIODRIVER, and SDL mixes on its own thread,
// so MikMod_Update never waits for the device.
class MikModPlayer : public ModulePlayer {
public:
    void registerAllDrivers() override;
    void registerAllLoaders() override;
    void setMixing(int musicVolume, int effectVolume, int mixFrequency, unsigned mode) override;
    bool init() override;
    void setNumVoices(int musicVoices, int effectVoices) override;
    MODULE* load(const QString& path, int maxChannels, bool curious) override;
    void enableOutput() override;
    void stop() override;
    void start(MODULE* song) override;
    void setPosition(int position) override;
    bool paused() override;
    void togglePause() override;
    bool active() override;
    void update() override;
    void exit() override;
    void release(MODULE* song) override;
};
