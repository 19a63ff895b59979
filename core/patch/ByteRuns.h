#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

// How many bytes from a and b on are equal, up to most: eight at a time.
inline std::size_t MatchLength(const unsigned char* a, const unsigned char* b, std::size_t most)
{
    std::size_t n = 0;
    while (n + 8 <= most) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y)
            return n + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        n += 8;
    }
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

// Copies length bytes to at from earlier in the same buffer, from, byte
// after byte as the patch formats have it where the two overlap: a run of
// one pattern repeats, in steps no longer than its distance.
inline void RepeatEarlier(unsigned char* bytes, std::uint64_t from, std::uint64_t at, std::uint64_t length)
{
    const std::uint64_t distance = at - from;
    while (length > 0) {
        const std::uint64_t step = length < distance ? length : distance;
        std::memcpy(bytes + at, bytes + from, step);
        at += step;
        from += step;
        length -= step;
    }
}

// A record of IPS or APS: new bytes at an offset, or one byte repeated.
struct PatchRecord {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    const unsigned char* data = nullptr; // for a run, the one byte
    bool run = false;
};

// Writes the record into bytes, which hold its offset and length already.
inline void WriteRecord(unsigned char* bytes, const PatchRecord& record)
{
    if (record.length == 0)
        return; // bytes may be the empty image's, which is no place at all
    if (record.run)
        std::memset(bytes + record.offset, *record.data, record.length);
    else
        std::memcpy(bytes + record.offset, record.data, record.length);
}

} // namespace core
