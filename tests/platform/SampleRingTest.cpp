// The lock-free queue between the music's writer and SDL's audio thread:
// it never takes more than it has room for, gives the samples back in order
// across its end, and loses none when two threads use it at once.

#include "platform/SampleRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<std::int16_t> counting(int from, int count)
{
    std::vector<std::int16_t> samples;
    for (int k = 0; k < count; ++k)
        samples.push_back(std::int16_t(from + k));
    return samples;
}

TEST(SampleRing, TakesWhatFitsAndGivesItBackInOrderAcrossItsEnd)
{
    SampleRing ring(5);
    EXPECT_EQ(ring.room(), 5);
    EXPECT_EQ(ring.write(counting(0, 3).data(), 3), 3);
    std::vector<std::int16_t> out(8, -1);
    EXPECT_EQ(ring.read(out.data(), 2), 2);
    EXPECT_EQ(out[1], 1);

    // Six asked, four fit: the last two of them lie at the start again.
    EXPECT_EQ(ring.write(counting(3, 6).data(), 6), 4);
    EXPECT_EQ(ring.room(), 0);
    EXPECT_EQ(ring.write(counting(9, 1).data(), 1), 0) << "full";
    EXPECT_EQ(ring.available(), 5);
    EXPECT_EQ(ring.read(out.data(), 8), 5);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 5), counting(2, 5));
    EXPECT_EQ(ring.read(out.data(), 1), 0) << "empty";
    EXPECT_EQ(ring.room(), 5);
}

TEST(SampleRing, AWriterAndAReaderOnTwoThreadsLoseNothing)
{
    constexpr int total = 200000;
    SampleRing ring(64);
    std::thread writer([&] {
        for (int sent = 0; sent < total;) {
            const std::vector<std::int16_t> piece = counting(sent, std::min(37, total - sent));
            sent += ring.write(piece.data(), int(piece.size()));
        }
    });
    int received = 0;
    bool inOrder = true;
    std::int16_t piece[29];
    while (received < total) {
        const int n = ring.read(piece, 29);
        for (int k = 0; k < n; ++k)
            inOrder = inOrder && piece[k] == std::int16_t(received + k);
        received += n;
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.available(), 0);
}

} // namespace
