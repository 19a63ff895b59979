#pragma once

#include <cstddef>

namespace core {

// Both streaming tools read a file in blocks of this many bytes (not 65536).
inline constexpr std::size_t BlockSize = 64000;

// The two process-wide block buffers, zero-filled at start, never freed or
// resized. One operation uses them at a time, on the UI thread. They start on
// a cache line so that the vector loads and the kernel's copies line up.
alignas(64) extern unsigned char InBlock[BlockSize];
alignas(64) extern unsigned char OutBlock[BlockSize];

// Copies the first n bytes of InBlock to OutBlock with the two bytes of every
// pair exchanged. For an odd n the unpaired last byte is copied unchanged.
// Nothing outside the first n bytes of either buffer is touched.
void SwapPairs(std::size_t n);

} // namespace core
