#pragma once

// Cartridge bytes shared by the core and the window tests: the public
// check-code test image, a boot code forged to any chip's CRC-32, and an
// image in each byte order. None of it is anyone's ROM.

#include "core/cartridge/BootChip.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/CheckCode.h"
#include "core/cartridge/HeaderMap.h"
#include "core/image/ByteOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace testbytes {

using Bytes = std::vector<unsigned char>;

// Python's random.seed(0xA1F) and random.randint(0, 255), byte for byte: the
// Mersenne Twister seeded by init_by_array with the one key word 0xA1F, and
// randint drawing 9-bit numbers until one is below 256.
class PythonRandom {
public:
    explicit PythonRandom(std::uint32_t key)
    {
        constexpr std::size_t n = 624;
        state_[0] = 19650218u;
        for (std::size_t i = 1; i < n; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
        std::size_t i = 1;
        for (std::size_t k = n; k > 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + key;
            if (++i >= n) {
                state_[0] = state_[n - 1];
                i = 1;
            }
        }
        for (std::size_t k = n - 1; k > 0; --k) {
            state_[i] =
                (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(i);
            if (++i >= n) {
                state_[0] = state_[n - 1];
                i = 1;
            }
        }
        state_[0] = 0x80000000u;
    }

    unsigned char Byte()
    {
        for (;;) {
            const std::uint32_t r = Next() >> 23; // getrandbits(9)
            if (r < 256)
                return static_cast<unsigned char>(r);
        }
    }

private:
    std::uint32_t Next()
    {
        constexpr std::size_t n = 624;
        if (index_ >= n) {
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t y = (state_[k] & 0x80000000u) | (state_[(k + 1) % n] & 0x7FFFFFFFu);
                state_[k] = state_[(k + 397) % n] ^ (y >> 1) ^ (y & 1 ? 0x9908B0DFu : 0u);
            }
            index_ = 0;
        }
        std::uint32_t y = state_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

    std::array<std::uint32_t, 624> state_{};
    std::size_t index_ = 624;
};

// 0x1000 zero bytes, then the random ones up to size: the public test
// image at 0x101000 bytes, and its longer form for a chip that sums more.
inline Bytes RandomImage(std::size_t size)
{
    Bytes bytes(0x1000, 0);
    bytes.reserve(size);
    PythonRandom random(0xA1F);
    while (bytes.size() < size)
        bytes.push_back(random.Byte());
    return bytes;
}

// The public test image: 0x1000 zero bytes, then 0x100000 random ones.
inline const Bytes& VectorImage()
{
    static const Bytes image = RandomImage(0x101000);
    return image;
}

// Sets the last four bytes of the boot code (or of its part up to end) so
// that its CRC-32 is crc: the CRC is linear, so four chosen bytes reach any
// value.
inline void ForgeBootCode(Bytes& image, std::uint32_t crc, std::size_t end = core::BootCodeEnd)
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
    const std::size_t tail = end - 4;
    std::uint32_t reg = static_cast<std::uint32_t>(::crc32(0L, image.data() + core::BootCodeStart,
                                                           static_cast<uInt>(tail - core::BootCodeStart)))
                        ^ 0xFFFFFFFFu;
    std::uint32_t want = crc ^ 0xFFFFFFFFu;
    std::array<std::uint32_t, 4> indices{};
    for (int k = 3; k >= 0; --k) {
        std::uint32_t j = 0;
        while (table[j] >> 24 != want >> 24)
            ++j;
        indices[static_cast<std::size_t>(k)] = j;
        want = (want ^ table[j]) << 8;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        image[tail + k] = static_cast<unsigned char>((reg ^ indices[k]) & 0xFF);
        reg = (reg >> 8) ^ table[indices[k]];
    }
}

// Makes the boot code's words up to end (the rest left as they are) sum to
// value, as 64-bit sums of the big-endian words, or with each word's bytes
// reversed: words of all ones from the start, one word the remainder, zeros
// after it.
inline void ForgeWordSum(Bytes& image, std::uint64_t value, std::size_t end, bool reversed)
{
    for (std::size_t at = core::BootCodeStart; at < end; at += 4) {
        const std::uint32_t word = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
        value -= word;
        const std::uint32_t stored = reversed ? __builtin_bswap32(word) : word;
        for (std::size_t k = 0; k < 4; ++k)
            image[at + k] = static_cast<unsigned char>(stored >> (24 - 8 * k));
    }
}

// The same bytes as a file of their length stores them in the given order,
// past the last whole word too.
template <typename Buffer>
Buffer InOrder(const Buffer& bigEndian, core::ByteOrder order)
{
    Buffer stored(bigEndian.size(), 0);
    for (std::size_t i = 0; i < bigEndian.size(); ++i)
        stored[core::StoredOffset(order, i, bigEndian.size())] = bigEndian[i];
    return stored;
}

// The big-endian form of the bytes a file in the given order stores, as the
// program reads them.
inline std::string BigEndianOf(std::string stored, core::ByteOrder order)
{
    core::ToBigEndian(order, reinterpret_cast<unsigned char*>(stored.data()), stored.size());
    return stored;
}

// A big-endian header of nothing but the first word, the title and the code
// bytes from the category byte on (category, cartridge ID, country,
// revision).
inline Bytes Header(const std::string& title, const std::string& codeFromCategory)
{
    Bytes image(core::HeaderLength, 0);
    const unsigned char magic[] = {0x80, 0x37, 0x12, 0x40};
    std::copy(std::begin(magic), std::end(magic), image.begin());
    std::copy(title.begin(), title.end(), image.begin() + core::NameStart);
    std::copy(codeFromCategory.begin(), codeFromCategory.end(), image.begin() + core::CategoryByte);
    return image;
}

// The facts of a whole file of these bytes.
inline core::CartridgeFacts Describe(const Bytes& stored, std::string name = "game.z64")
{
    return core::DescribeCartridge(core::CartridgeImageFromBytes(std::move(name), stored, stored.size()));
}

// The public test image made bootable, in big-endian order: the boot words
// (default clock rate, boot address 0x80000400, library 2.0K), the title, the
// code bytes from the category byte on, and the fingerprint of a 6102 chip.
// Its stored check code is zero.
inline Bytes Bootable6102Image(const std::string& title, const std::string& codeFromCategory)
{
    Bytes image = VectorImage();
    const unsigned char boot[] = {0x80, 0x37, 0x12, 0x40, 0, 0, 0, 0x0F, 0x80, 0, 0x04, 0, 0, 0, 0x14, 0x4B};
    std::copy(std::begin(boot), std::end(boot), image.begin());
    std::copy(title.begin(), title.end(), image.begin() + core::NameStart);
    std::copy(codeFromCategory.begin(), codeFromCategory.end(), image.begin() + core::CategoryByte);
    ForgeBootCode(image, 0x90BB6CB5);
    return image;
}

// The chips' sum as it is usually published, written out the long way: on
// byte offsets, with a 64-bit carry and a rotation made of shifts, from the
// published seeds. It stands beside the core's loop, so that a wrong length
// or a wrong index into the x105 table cannot hide behind the vectors.
struct PlainChip {
    std::uint32_t seed;
    bool mixesTable;                               // x105: the words of its table at 0x750, not the running sum
    enum Finish { Xors, Adds, Multiplies } finish; // x102 and x105 xor, x103 and 5101 add, x106 multiplies
};
inline constexpr PlainChip Plain6102{0xF8CA4DDC, false, PlainChip::Xors};
inline constexpr PlainChip Plain6103{0xA3886759, false, PlainChip::Adds};
inline constexpr PlainChip Plain6105{0xDF26F436, true, PlainChip::Xors};
inline constexpr PlainChip Plain6106{0x1FEA617A, false, PlainChip::Multiplies};
inline constexpr PlainChip Plain5101{0x95104FDD, false, PlainChip::Adds};

// The image must hold 0x1000 + length bytes: a short one is padded by the
// caller, as the reckoning it stands beside must not be trusted to.
inline core::CheckPair PlainCheckCode(const Bytes& image, PlainChip chip, std::size_t length)
{
    const auto word = [&](std::size_t at) {
        return std::uint32_t{image.at(at)} << 24 | std::uint32_t{image.at(at + 1)} << 16
               | std::uint32_t{image.at(at + 2)} << 8 | std::uint32_t{image.at(at + 3)};
    };
    std::uint32_t t1 = chip.seed, t2 = chip.seed, t3 = chip.seed, t4 = chip.seed, t5 = chip.seed, t6 = chip.seed;
    for (std::size_t at = 0x1000; at < 0x1000 + length; at += 4) {
        const std::uint32_t d = word(at);
        const std::uint64_t wide = std::uint64_t{t6} + d;
        if (wide > 0xFFFFFFFFu)
            t4 += 1;
        t6 = static_cast<std::uint32_t>(wide);
        t3 ^= d;
        const unsigned turn = d & 0x1F;
        const std::uint32_t r = turn == 0 ? d : (d << turn) | (d >> (32 - turn));
        t5 += r;
        t2 ^= d > t2 ? t6 ^ d : r;
        t1 += chip.mixesTable ? word(0x750 + (at & 0xFF)) ^ d : t5 ^ d;
    }
    switch (chip.finish) {
    case PlainChip::Adds: return {(t6 ^ t4) + t3, (t5 ^ t2) + t1};
    case PlainChip::Multiplies: return {t6 * t4 + t3, t5 * t2 + t1};
    case PlainChip::Xors: break;
    }
    return {t6 ^ t4 ^ t3, t5 ^ t2 ^ t1};
}

} // namespace testbytes
