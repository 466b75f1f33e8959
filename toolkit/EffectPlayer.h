#pragma once

#include <QString>

// Where the game's sound effects ("delete", "button") go. Buttons and the
// game play effects through this one interface, so the toolkit builds and
// is tested without the sound player; the sound player installs itself at
// set-up.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    virtual void playEffect(const QString& name) = 0;
};

namespace effects {

inline EffectPlayer*& installedPlayer()
{
    static EffectPlayer* player = nullptr;
    return player;
}

// Installs the process-wide effect player (null for silence).
inline void install(EffectPlayer* player) { installedPlayer() = player; }

// Plays the named effect on the installed player, if there is one.
inline void play(const QString& name)
{
    if (EffectPlayer* player = installedPlayer())
        player->playEffect(name);
}

} // namespace effects
