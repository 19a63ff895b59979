#include "core/image/Blocks.h"
#include "core/image/SwapKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using core::BlockSize;

// Byte-by-byte, as the operation is defined: pair k crosswise, an unpaired
// last byte as it is.
std::vector<unsigned char> Reference(const unsigned char* in, std::size_t n)
{
    // Starting from a full copy keeps an unpaired last byte without a special case.
    std::vector<unsigned char> out(in, in + n);
    // The test is k + 1 < n, not k < n - 1, because n is unsigned and n - 1 would wrap round at n
    // = 0. With n = 5 the pairs at 0 and 2 are swapped, and k = 4 ends the loop.
    for (std::size_t k = 0; k + 1 < n; k += 2)
        std::swap(out[k], out[k + 1]);
    return out;
}

void FillRandom(unsigned char* bytes, std::size_t n, std::mt19937& random)
{
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(random());
}

// Runs one swap of n bytes from random input into an out block marked with
// 0xA5, and checks the result, the marker behind n (as far as any vector
// store could reach) and the in block.
::testing::AssertionResult SwapsLikeTheReference(const core::SwapKernel& kernel, core::Blocks& blocks, std::size_t n,
                                                 std::mt19937& random)
{
    const std::size_t reach = std::min(BlockSize, n + 256);
    FillRandom(blocks.in, reach, random);
    const std::vector<unsigned char> before(blocks.in, blocks.in + reach);
    std::memset(blocks.out, 0xA5, reach);
    core::SwapPairsWith(kernel, blocks, n);
    const auto expected = Reference(blocks.in, n);
    if (!std::equal(expected.begin(), expected.end(), blocks.out))
        return ::testing::AssertionFailure() << kernel.name << ": wrong result for n = " << n;
    for (std::size_t i = n; i < reach; ++i) {
        if (blocks.out[i] != 0xA5)
            return ::testing::AssertionFailure() << kernel.name << ": n = " << n << " wrote out[" << i << "]";
    }
    if (std::memcmp(blocks.in, before.data(), reach) != 0)
        return ::testing::AssertionFailure() << kernel.name << ": n = " << n << " changed in";
    return ::testing::AssertionSuccess();
}

TEST(SwapPairs, ExchangesTheTwoBytesOfAPair)
{
    const auto blocks = core::NewBlocks();
    std::memset(blocks->out, 0xEE, 8);
    blocks->in[0] = 0x12;
    blocks->in[1] = 0x34;
    core::SwapPairs(*blocks, 2);
    EXPECT_EQ(blocks->out[0], 0x34);
    EXPECT_EQ(blocks->out[1], 0x12);
    EXPECT_EQ(blocks->out[2], 0xEE);
}

TEST(SwapPairs, ANewPairIsZeroFilledAndACountOfZeroTouchesNothing)
{
    const auto blocks = core::NewBlocks();
    const std::vector<unsigned char> zeros(BlockSize, 0);
    EXPECT_EQ(std::vector<unsigned char>(blocks->in, blocks->in + BlockSize), zeros);
    EXPECT_EQ(std::vector<unsigned char>(blocks->out, blocks->out + BlockSize), zeros);
    std::memset(blocks->out, 0x5A, BlockSize);
    core::SwapPairs(*blocks, 0);
    EXPECT_EQ(std::vector<unsigned char>(blocks->out, blocks->out + BlockSize),
              std::vector<unsigned char>(BlockSize, 0x5A));
}

TEST(SwapPairs, AnOddCountCopiesTheUnpairedLastByte)
{
    const auto blocks = core::NewBlocks();
    const unsigned char in[] = {'A', 'B', 'C', 'D', 'E'};
    std::memcpy(blocks->in, in, 5);
    std::memset(blocks->out, 0, 8);
    core::SwapPairs(*blocks, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blocks->out), 6), std::string("BADCE\0", 6));
    // Twice over gives the input back.
    std::memcpy(blocks->in, blocks->out, 5);
    core::SwapPairs(*blocks, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blocks->out), 5), "ABCDE");
}

TEST(SwapPairs, AShortBlockAfterAFullOneLeavesTheRestOfTheOldBlock)
{
    const auto blocks = core::NewBlocks();
    std::mt19937 random(1);
    FillRandom(blocks->in, BlockSize, random);
    core::SwapPairs(*blocks, BlockSize);
    EXPECT_EQ(std::vector<unsigned char>(blocks->out, blocks->out + BlockSize), Reference(blocks->in, BlockSize));
    const std::vector<unsigned char> full(blocks->out, blocks->out + BlockSize);

    FillRandom(blocks->in, 4608, random);
    core::SwapPairs(*blocks, 4608);
    EXPECT_EQ(std::vector<unsigned char>(blocks->out, blocks->out + 4608), Reference(blocks->in, 4608));
    EXPECT_EQ(std::vector<unsigned char>(blocks->out + 4608, blocks->out + BlockSize),
              std::vector<unsigned char>(full.begin() + 4608, full.end()));
}

// Every kernel this machine runs, not only the one SwapPairs picked: each
// length from 0 to 300 (every tail of every vector width, odd and even), the
// lengths just below a full block and a few full blocks.
TEST(SwapPairs, EveryKernelAgreesWithTheReferenceAtEveryLength)
{
    const auto blocks = core::NewBlocks();
    std::mt19937 random(64000);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (std::size_t n = BlockSize - 140; n < BlockSize; ++n)
        lengths.push_back(n);
    for (int i = 0; i < 4; ++i)
        lengths.push_back(BlockSize);
    ASSERT_FALSE(core::UsableSwapKernels().empty());
    EXPECT_STREQ(core::UsableSwapKernels().back().name, "portable");
    for (const core::SwapKernel& kernel : core::UsableSwapKernels()) {
        for (const std::size_t n : lengths)
            ASSERT_TRUE(SwapsLikeTheReference(kernel, *blocks, n, random));
    }
}

} // namespace

namespace {

using core::ByteOrder;
using core::OrderChange;
using Bytes = std::vector<unsigned char>;

// A big-endian image as each order stores it, byte by byte, as the orders
// are defined: .v64 every whole pair exchanged (an odd last byte as it is),
// .n64 every whole word reversed (the bytes after the last as they are).
Bytes StoredAs(ByteOrder order, Bytes bytes)
{
    if (order == ByteOrder::ByteSwapped) {
        for (std::size_t k = 0; k + 2 <= bytes.size(); k += 2)
            std::swap(bytes[k], bytes[k + 1]);
    } else if (order == ByteOrder::LittleEndian) {
        for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4)
            std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(k),
                         bytes.begin() + static_cast<std::ptrdiff_t>(k + 4));
    }
    return bytes;
}

// Each change from the orders' definitions: the pair swap and the word
// reversal are the way between big-endian and the other two; the halves
// swap goes from a .v64 back to big-endian, then on to a .n64.
Bytes ReferenceChange(OrderChange change, const Bytes& in)
{
    switch (change) {
    case OrderChange::None: break;
    case OrderChange::SwapPairs: return StoredAs(ByteOrder::ByteSwapped, in);
    case OrderChange::ReverseWords: return StoredAs(ByteOrder::LittleEndian, in);
    case OrderChange::SwapHalves: return StoredAs(ByteOrder::LittleEndian, StoredAs(ByteOrder::ByteSwapped, in));
    }
    return in;
}

TEST(OrderChange, EveryKernelDoesEveryChangeAtEveryLengthAlsoInPlace)
{
    std::mt19937 random(4);
    const OrderChange changes[] = {OrderChange::None, OrderChange::SwapPairs, OrderChange::ReverseWords,
                                   OrderChange::SwapHalves};
    for (const core::SwapKernel& kernel : core::UsableSwapKernels()) {
        for (const OrderChange change : changes) {
            for (std::size_t n = 0; n <= 300; ++n) {
                Bytes in(n + 64);
                FillRandom(in.data(), in.size(), random);
                Bytes out(n + 64, 0xA5);
                core::ChangeOrderWith(kernel, change, in.data(), out.data(), n);
                const Bytes head(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
                const auto expected = ReferenceChange(change, head);
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                    << kernel.name << " change " << static_cast<int>(change) << " n " << n;
                ASSERT_EQ(std::count(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0xA5), 64)
                    << kernel.name << " wrote past n = " << n;
                Bytes same = head;
                core::ChangeOrderWith(kernel, change, same.data(), same.data(), n);
                ASSERT_EQ(same, expected) << kernel.name << " in place, n " << n;
            }
        }
    }
}

// From every order to every order, at every length and so every tail past
// the last whole word, the change is the one that writes the other order of
// the same big-endian image, and so is the way back; the reading into
// big-endian and the place of each byte (StoredOffset) say the same.
TEST(OrderChange, EveryOrderIsItsBigEndianImageAtEveryLength)
{
    const ByteOrder orders[] = {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian};
    std::mt19937 random(5);
    for (std::size_t n = 0; n <= 67; ++n) {
        Bytes bigEndian(n);
        FillRandom(bigEndian.data(), n, random);
        for (const ByteOrder from : orders) {
            const Bytes stored = StoredAs(from, bigEndian);
            Bytes read(n);
            core::CopyToBigEndian(from, stored.data(), read.data(), n);
            ASSERT_EQ(read, bigEndian) << "order " << static_cast<int>(from) << " n " << n;
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(stored[core::StoredOffset(from, i, n)], bigEndian[i]) << "n " << n << " at " << i;
            for (const ByteOrder to : orders) {
                Bytes out(n);
                core::ChangeOrder(core::ChangeBetween(from, to), stored.data(), out.data(), n);
                ASSERT_EQ(out, StoredAs(to, bigEndian))
                    << static_cast<int>(from) << " to " << static_cast<int>(to) << " n " << n;
            }
        }
    }
    // The boot word 80 37 12 40 as each order stores it.
    const Bytes z64 = {0x80, 0x37, 0x12, 0x40, 0xAA, 0xBB};
    Bytes out(6);
    core::ChangeOrder(core::ChangeBetween(ByteOrder::BigEndian, ByteOrder::LittleEndian), z64.data(), out.data(), 6);
    EXPECT_EQ(out, (Bytes{0x40, 0x12, 0x37, 0x80, 0xAA, 0xBB}));
    core::ChangeOrder(core::ChangeBetween(ByteOrder::LittleEndian, ByteOrder::ByteSwapped), out.data(), out.data(), 6);
    EXPECT_EQ(out, (Bytes{0x37, 0x80, 0x40, 0x12, 0xBB, 0xAA}));
}

} // namespace
