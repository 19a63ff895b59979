#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <utility>

// Fixture bytes shared by the core and the window tests.
namespace testbytes {

inline std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// The bytes with every pair exchanged; an unpaired last byte stays.
inline std::string Swapped(std::string bytes)
{
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        std::swap(bytes[k], bytes[k + 1]);
    return bytes;
}

} // namespace testbytes
