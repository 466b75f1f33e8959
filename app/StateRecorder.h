#pragma once

#include "game/GameSnapshot.h"
#include "platform/AppShell.h"

#include <optional>

class GameWidget;

// Keeps the game's state as it was at the last frame boundary, so that a
// run can leave it behind (--state-out) as the player last saw it: a run
// ended inside a question still has the question open there. It watches the
// frames after the observer it wraps (the input script) has had its turn.
class StateRecorder : public FrameObserver {
public:
    StateRecorder(FrameObserver& inner, const GameWidget& game) : inner(inner), game(game) { }

    void frameStarting(AppShell& shell, int frame) override;

    // Writes the last state kept (or the state now, when no frame ran) with
    // the settings as they are now, as JSON. False when the file cannot be
    // written.
    bool write(const QString& path);

private:
    FrameObserver& inner;
    const GameWidget& game;
    std::optional<GameSnapshot> last;
};
