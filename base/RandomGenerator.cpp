/*
 * Keeps the RANROT state, turning its words into doubles and ranged integers, beside an atomic
 * linear congruential generator.
 */
#include "base/RandomGenerator.h"

#include <atomic>
#include <bit>
#include <climits>

namespace {

std::atomic<std::uint32_t> standardRandomState { 1 };

} // namespace

void RandomGenerator::seed(std::uint32_t s)
{
    // Fills all 17 words with s = 1 - s * 1403630843 modulo 2^32.
    for (std::uint32_t& word : buffer) {
        s = 1u - s * 1403630843u;
        word = s;
    }
    i = 0;
    j = 10;
    for (int k = 0; k < 9; ++k)
        draw();
}

double RandomGenerator::draw()
{
    const std::uint32_t x = std::rotl(buffer[i], 9) + std::rotl(buffer[j], 13);
    buffer[i] = x;
    // Both indices step down and wrap to 16, so j stays ten places past i modulo 17.
    if (--i < 0)
        i = bufferSize - 1;
    if (--j < 0)
        j = bufferSize - 1;
    // 1.0's sign and exponent with x as the top of the fraction: [1, 2).
    const std::uint64_t bits = 0x3ff0000000000000ull | std::uint64_t(x) << 20;
    return std::bit_cast<double>(bits) - 1.0;
}

int RandomGenerator::randomInt(int min, int max)
{
    // Unsigned subtraction makes max < min wrap to a huge n, caught below; min -3, max 3 gives n =
    // 6.
    const std::uint32_t n = std::uint32_t(max) - std::uint32_t(min);
    if (n > 0x7ffffffeu)
        return INT_MIN;
    const auto d = std::uint32_t(draw() * (double(n) + 1.0));
    return int(std::uint32_t(min) + (d > n ? n : d));
}

RandomGenerator& RandomGenerator::shared()
{
    static RandomGenerator generator;
    return generator;
}

int standardRandom()
{
    // The C standard's portable rand(): a 32-bit linear congruential step,
    // returning bits 16..30.
    std::uint32_t state = standardRandomState.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = state * 1103515245u + 12345u;
    } while (!standardRandomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return int(next >> 16 & 0x7fff);
}

void seedStandardRandom(std::uint32_t seed)
{
    standardRandomState.store(seed, std::memory_order_relaxed);
}
