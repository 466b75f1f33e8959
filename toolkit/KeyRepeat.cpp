/*
 * Adds nominal frame time toward a due time. At 50 frames a second (20 ms each), the first repeat
 * comes on frame 13 (260 ms) and the next on frame 17 (340 ms, past 333.3 ms).
 */
#include "toolkit/KeyRepeat.h"

void KeyRepeat::pressed(int keyIndex, const Widget* target, bool repeats)
{
    stop();
    if (!repeats || !target)
        return;
    key = keyIndex;
    heldTarget = target;
    nextMs = delayMs;
}

void KeyRepeat::released(int keyIndex)
{
    if (keyIndex == key)
        stop();
}

void KeyRepeat::stop()
{
    key = -1;
    heldTarget = nullptr;
    elapsedMs = 0.0;
    nextMs = 0.0;
}

int KeyRepeat::advance(int frameRate)
{
    if (key < 0 || frameRate <= 0)
        return -1;
    elapsedMs += 1000.0 / frameRate;
    if (elapsedMs < nextMs)
        return -1;
    nextMs += 1000.0 / perSecond;
    return key;
}
