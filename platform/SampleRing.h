#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A first-in first-out queue of 16-bit samples between one writing thread and
// one reading thread, without a lock: each side moves only its own count, so
// neither ever waits for the other.
class SampleRing {
public:
    explicit SampleRing(int capacity);

    // Samples the writer may add now.
    int room() const;
    // Samples the reader may take now.
    int available() const;
    // Adds as many of `count` samples as there is room for; returns how many.
    int write(const std::int16_t* samples, int count);
    // Takes up to `count` samples, oldest first; returns how many.
    int read(std::int16_t* samples, int count);

private:
    std::vector<std::int16_t> buffer;
    // Samples ever written and ever read; their difference is the fill.
    std::atomic<std::size_t> written { 0 };
    std::atomic<std::size_t> taken { 0 };
};
