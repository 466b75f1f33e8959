#pragma once

#include "platform/AppShell.h"
#include "platform/Surface.h"

#include <optional>

// Keeps a copy of every frame as it was presented, so that a run's
// screenshot (--screenshot) is the picture last shown: a run that ends while
// a dialog is open shows the dialog, as the state it leaves behind does. It
// watches the frames after the observer it wraps has had its turn.
class FrameCapture : public FrameObserver {
public:
    explicit FrameCapture(FrameObserver& inner) : inner(inner) { }

    void frameStarting(AppShell& shell, int frame) override;

    // The frame presented last; null before the first.
    const Surface* lastFrame() const { return shown ? &picture : nullptr; }

private:
    FrameObserver& inner;
    Surface picture;
    bool shown { false };
};
