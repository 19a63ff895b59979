#include "core/cartridge/CheckCode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace core {

namespace {

constexpr std::size_t RegularLength = 0x100000;
// A 5101 game that starts at 0x80000400 is checked over almost 4 MiB.
constexpr std::size_t Long5101Length = 0x3FE000;
constexpr std::uint32_t Long5101Entry = 0x80000400;
// The x105 chip mixes in the words of a table in its own boot code.
constexpr std::size_t X105TableOffset = 0x750;

struct Constants {
    std::uint32_t seed;
    std::uint32_t multiplier;
};

Constants ConstantsOf(CheckFamily family)
{
    switch (family) {
    case CheckFamily::X102: return {0x3F, 0x5D588B65};
    case CheckFamily::X105: return {0x91, 0x5D588B65};
    case CheckFamily::X103: return {0x78, 0x6C078965};
    case CheckFamily::X106: return {0x85, 0x6C078965};
    case CheckFamily::C5101: return {0xAC, 0x6C078965};
    }
    return {0, 0};
}

} // namespace

std::uint32_t BigEndianWord(const unsigned char* bytes)
{
#if defined(__GNUC__)
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap32(word);
    return word;
#else
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8)
           | std::uint32_t{bytes[3]};
#endif
}

std::size_t CheckedLength(CheckFamily family, std::uint32_t entryPoint)
{
    return family == CheckFamily::C5101 && entryPoint == Long5101Entry ? Long5101Length : RegularLength;
}

CheckPair StoredCheckCode(const unsigned char* image)
{
    return {BigEndianWord(image + CheckCodeStart), BigEndianWord(image + CheckCodeStart + 4)};
}

std::optional<CheckPair> ComputeCheckCode(CheckFamily family, std::uint32_t entryPoint, const unsigned char* image,
                                          std::size_t size)
{
    if (size < CheckedStart)
        return std::nullopt;
    const std::size_t words = CheckedLength(family, entryPoint) / 4;
    // The words the image holds whole, then the one it holds a part of, and
    // zeros for the rest.
    const std::size_t held = size - CheckedStart;
    const std::size_t whole = std::min(words, held / 4);
    unsigned char partial[4] = {};
    std::memcpy(partial, image + CheckedStart + 4 * whole, whole < words ? held % 4 : 0);

    // Every sum runs modulo 2^32, as the chip's registers do.
    const Constants constants = ConstantsOf(family);
    const std::uint32_t start = constants.seed * constants.multiplier + 1;
    std::uint32_t a3 = start, t2 = start, t3 = start, s0 = start, a2 = start, t4 = start;
    const auto step = [&](std::size_t i, std::uint32_t d) {
        const std::uint32_t sum = a3 + d;
        if (sum < a3)
            ++t2;
        a3 = sum;
        const std::uint32_t r = std::rotl(d, static_cast<int>(d & 31));
        t3 ^= d;
        s0 += r;
        if (a2 < d)
            a2 ^= a3 ^ d;
        else
            a2 ^= r;
        if (family == CheckFamily::X105)
            t4 += d ^ BigEndianWord(image + X105TableOffset + 4 * (i & 63));
        else
            t4 += d ^ s0;
    };
    const unsigned char* code = image + CheckedStart;
    std::size_t i = 0;
    for (; i < whole; ++i)
        step(i, BigEndianWord(code + 4 * i));
    if (i < words)
        step(i++, BigEndianWord(partial));
    for (; i < words; ++i)
        step(i, 0);
    switch (family) {
    case CheckFamily::X103:
    case CheckFamily::C5101: return CheckPair{(a3 ^ t2) + t3, (s0 ^ a2) + t4};
    case CheckFamily::X106: return CheckPair{a3 * t2 + t3, s0 * a2 + t4};
    case CheckFamily::X102:
    case CheckFamily::X105: break;
    }
    return CheckPair{a3 ^ t2 ^ t3, s0 ^ a2 ^ t4};
}

} // namespace core
