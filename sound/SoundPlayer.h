#pragma once

#include "sound/EffectOutput.h"
#include "sound/ModulePlayer.h"
#include "sound/SoundClip.h"
#include "toolkit/EffectPlayer.h"
#include "toolkit/SlotHost.h"

#include <QString>

#include <memory>
#include <map>
#include <vector>

// The game's two effects ("delete", "button", read from ".wav" files into
// memory at set-up) and its music: the songs "POPROSTU", "ELEKFUNK" and
// "MIXIFIED" (".mod"), played by libmikmod in a cycle that starts at a random
// song. The `playSounds` and `playMusic` settings govern them.
//
// One sound player exists while the game runs, reached through instance();
// after its set-up it is also the effect player the game and the buttons
// reach through effects::play().
class SoundPlayer : public SlotHost, public EffectPlayer {
public:
    // Plays music with libmikmod and effects through the platform's output.
    explicit SoundPlayer(const QString& folder);
    // The same with other music and effect outputs (tests).
    SoundPlayer(const QString& folder, std::unique_ptr<ModulePlayer> music, std::unique_ptr<EffectOutput> output);
    ~SoundPlayer() override;

    static SoundPlayer* instance();

    // Run once after construction: sets libmikmod up, reads the effects,
    // loads the songs and picks the first one. No file is read afterwards.
    void setUp();

    // Plays the named effect if `playSounds` is on; never waits for it.
    void playEffect(const QString& name) override;
    // Slot of a 20-per-second timer: keeps the music going and starts the
    // next song when one has ended.
    void update();
    // Starts the song at nextSong and moves nextSong on; held paused while
    // `playMusic` is off. Nothing without songs.
    void playNextSong();
    // Pauses or resumes the song in play to match `on`; never restarts it.
    void setMusicOn(bool on);

    // The named effect: read from the folder on first use until set-up has
    // finished; null for a missing file, or for a name never read.
    const SoundClip* effect(const QString& name);
    int songCount() const { return int(songs.size()); }
    int nextSongIndex() const { return nextSong; }
    bool musicAvailable() const { return musicReady; }

private:
    void becomeCurrent();
    void loadSong(const QString& name);

    std::unique_ptr<EffectOutput> output; // outlives the music, which may write into it
    std::unique_ptr<ModulePlayer> music;
    std::map<QString, SoundClip> effects;
    std::vector<MODULE*> songs; // in load order, null where libmikmod refused the file
    QString folder;             // without a trailing '/'
    bool loadingClosed { false };
    bool musicReady { false };  // libmikmod found an output
    int nextSong { 0 };
};
