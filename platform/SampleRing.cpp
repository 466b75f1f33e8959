/*
 * Keeps the queue as two ever-growing counters: only the writer advances written and only the
 * reader advances taken, and a sample's slot is its counter modulo the buffer size. A capacity
 * below 1 still gets one slot.
 */
#include "platform/SampleRing.h"

#include <algorithm>

SampleRing::SampleRing(int capacity)
    : buffer(std::size_t(std::max(capacity, 1)))
{
}

int SampleRing::room() const
{
    return int(buffer.size()) - available();
}

int SampleRing::available() const
{
    return int(written.load(std::memory_order_acquire) - taken.load(std::memory_order_acquire));
}

int SampleRing::write(const std::int16_t* samples, int count)
{
    const std::size_t start = written.load(std::memory_order_relaxed);
    // The clamp makes a negative count write nothing and a long one write only room(): with
    // capacity 4 and 3 queued, a count of 5 writes 1.
    const int n = std::clamp(count, 0, room());
    for (int k = 0; k < n; ++k)
        buffer[(start + std::size_t(k)) % buffer.size()] = samples[k];
    // Published only once the samples are in place.
    written.store(start + std::size_t(n), std::memory_order_release);
    return n;
}

int SampleRing::read(std::int16_t* samples, int count)
{
    const std::size_t start = taken.load(std::memory_order_relaxed);
    const int n = std::clamp(count, 0, available());
    for (int k = 0; k < n; ++k)
        samples[k] = buffer[(start + std::size_t(k)) % buffer.size()];
    // The writer may reuse the places only after they have been read.
    taken.store(start + std::size_t(n), std::memory_order_release);
    return n;
}
