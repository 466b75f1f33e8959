#pragma once

#include "platform/Color.h"

#include <mutex>
#include <vector>

class Surface;

// The one piece of pixel memory the two threads share. The frame thread
// publishes the finished back buffer into it; the window thread reads it to
// upload the frame. The mutex is held only for the copy.
class FrontBuffer {
public:
    // Copies the back buffer when something has drawn into it since the last
    // publish, and clears its modified mark. False when there was nothing new.
    bool publish(Surface& backBuffer);

    // Calls read(pixels, width, height) with the last published frame, under
    // the lock. Nothing is called before the first publish.
    template<typename Reader>
    void read(Reader&& reader) const
    {
        std::lock_guard lock(mutex);
        if (width > 0)
            reader(pixels.data(), width, height);
    }

private:
    mutable std::mutex mutex;
    std::vector<Pixel> pixels;
    int width { 0 };
    int height { 0 };
};
