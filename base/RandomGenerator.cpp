#include "base/RandomGenerator.h"

#include <bit>
#include <climits>

void RandomGenerator::seed(std::uint32_t s)
{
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
