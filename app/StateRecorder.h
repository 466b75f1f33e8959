#pragma once

#include "game/GameSnapshot.h"
#include "platform/AppShell.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class GameWidget;

// Keeps the game's state as it was at the last frame boundary, so that a
// run can leave it behind (--state-out) as the player last saw it: a run
// ended inside a question still has the question open there. It watches the
// frames after the observer it wraps (the input script) has had its turn.
//
// With a trace folder (--trace) it also leaves a numbered record of the run:
// whenever what the player sees changes (the screen, a question, the board's
// state, cursor or blocks, the saved games, the settings; not the clock or
// the score counting up),
// the state as NNN.json and the frame as NNN.png, so a script or a test can
// follow a run while it goes on and look at every step afterwards.
class StateRecorder : public FrameObserver {
public:
    StateRecorder(FrameObserver& inner, const GameWidget& game, const QString& traceFolder = QString())
        : inner(inner), game(game), traceFolder(traceFolder)
    {
    }

    void frameStarting(AppShell& shell, int frame) override;

    // Writes the last state kept (or the state now, when no frame ran) with
    // the settings as they are now, as JSON. False when the file cannot be
    // written.
    bool write(const QString& path);

private:
    void trace(AppShell& shell);

    FrameObserver& inner;
    const GameWidget& game;
    std::optional<GameSnapshot> last;
    QString traceFolder; // ends in '/'; empty: no trace
    QJsonObject tracedScene;
    int traced { 0 };
};
