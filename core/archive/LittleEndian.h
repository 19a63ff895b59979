#pragma once

#include <cstdint>

namespace core {

// The value of count bytes stored least significant first, as zip, 7z, gzip
// and rar store their numbers.
inline std::uint64_t Little(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace core
