#pragma once

#include "sound/ModulePlayer.h"

class MusicStream;

// libmikmod itself, playing into `stream` through the game's own driver
// (sound/MusicDriver.h): MikMod_Update mixes the next stretch of music and
// hands it to the stream, which never makes it wait.
class MikModPlayer : public ModulePlayer {
public:
    explicit MikModPlayer(MusicStream& stream);

    void registerDriver() override;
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

private:
    MusicStream& stream;
};
