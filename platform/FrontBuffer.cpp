/*
 * Copies the back buffer's pixels into the shared vector under the mutex, resizing it when the
 * pixel count differs, and clears the modified mark after the lock is released.
 */
#include "platform/FrontBuffer.h"

#include "platform/Surface.h"

#include <algorithm>

bool FrontBuffer::publish(Surface& backBuffer)
{
    if (!backBuffer.modified())
        return false;
    {
        std::lock_guard lock(mutex);
        const std::size_t count = std::size_t(backBuffer.width()) * std::size_t(backBuffer.height());
        if (pixels.size() != count)
            pixels.resize(count); // once: the back buffer keeps its size
        width = backBuffer.width();
        height = backBuffer.height();
        if (count > 0)
            std::copy_n(std::as_const(backBuffer).scanLine(0), count, pixels.data());
    }
    backBuffer.clearModified();
    return true;
}
