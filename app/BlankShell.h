#pragma once

#include "platform/AppShell.h"

// The shell the program runs until the game's own application exists: it
// clears the back buffer on the first frame and leaves it alone after that.
class BlankShell : public AppShell {
public:
    using AppShell::AppShell;

    int processNextFrame(Surface& backBuffer) override
    {
        if (!cleared) {
            backBuffer.fill(0);
            cleared = true;
        }
        return 0;
    }

private:
    bool cleared { false };
};
