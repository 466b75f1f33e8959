#include "base/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The words RANROT-B yields after seed(13), worked out from the algorithm
// by hand: the buffer filled with s = 1 - s * 1403630843, i = 0, j = 10,
// nine draws thrown away. Each draw is word / 2^32 exactly.
const std::vector<std::uint32_t> wordsAfterSeed13 {
    0xf77260d8, 0x1ce7e801, 0x067d7c77, 0xe589eb46, 0x70cbdc53, 0xeb8d1bff,
};

TEST(RandomGenerator, DrawsAfterSeed13AreBitExact)
{
    RandomGenerator generator;
    generator.seed(13);
    for (std::uint32_t word : wordsAfterSeed13)
        EXPECT_EQ(generator.draw(), double(word) / 4294967296.0);
}

TEST(RandomGenerator, ConstructionSeedsWith13)
{
    RandomGenerator fresh;
    EXPECT_EQ(fresh.draw(), double(wordsAfterSeed13[0]) / 4294967296.0);
}

TEST(RandomGenerator, RandomIntScalesTheDrawAndTruncates)
{
    // 100 * the draws above: 96.66, 11.29, 2.54, 89.66, 44.06, 92.01.
    RandomGenerator generator;
    generator.seed(13);
    std::vector<int> values;
    for (int k = 0; k < 6; ++k)
        values.push_back(generator.randomInt(0, 99));
    EXPECT_EQ(values, (std::vector { 96, 11, 2, 89, 44, 92 }));

    generator.seed(13);
    EXPECT_EQ(generator.randomInt(-50, 49), 46);
}

TEST(RandomGenerator, RandomIntEdges)
{
    RandomGenerator generator;
    for (int k = 0; k < 1000; ++k) {
        EXPECT_EQ(generator.randomInt(5, 5), 5);
        const int value = generator.randomInt(0, 7);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 7);
    }
    EXPECT_EQ(generator.randomInt(3, 2), INT_MIN);
    EXPECT_EQ(generator.randomInt(INT_MIN, INT_MAX), INT_MIN); // 2^32 values: too many
    EXPECT_EQ(generator.randomInt(-1, INT_MAX - 1), INT_MIN);    // 2^31 values: too many
    EXPECT_GE(generator.randomInt(0, INT_MAX - 1), 0);          // 2^31 - 1 values: the widest allowed
}

TEST(RandomGenerator, TheSameSeedGivesTheSameSequence)
{
    RandomGenerator a, b;
    a.seed(987654321);
    b.seed(987654321);
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(a.draw(), b.draw());
}

TEST(StandardRandom, FollowsTheCStandardsPortableGenerator)
{
    // rand() of the C standard's example after srand(1): next = next *
    // 1103515245 + 12345, value = next / 65536 % 32768.
    seedStandardRandom(1);
    EXPECT_EQ(standardRandom(), 16838);
    EXPECT_EQ(standardRandom(), 5758);
    EXPECT_EQ(standardRandom(), 10113);
    EXPECT_EQ(standardRandom(), 17515);

    seedStandardRandom(1);
    EXPECT_EQ(standardRandom(), 16838);
}

TEST(StandardRandom, StaysInRange)
{
    seedStandardRandom(12345);
    int lowest = standardRandomMax, highest = 0;
    for (int k = 0; k < 100000; ++k) {
        const int value = standardRandom();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, standardRandomMax);
}

} // namespace
