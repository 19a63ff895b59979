#pragma once

#include <cstddef>
#include <memory>

namespace core {

// Both streaming tools read a file in blocks of this many bytes (not 65536).
inline constexpr std::size_t BlockSize = 64000;

// The two blocks one streaming call works through: each block is read into
// in, and what the call passes on (the block in another order, or as it is)
// goes to out. Every call owns its pair, so that calls on several threads
// never share a byte; both start on a cache line so that the vector loads
// and the kernel's copies line up.
struct Blocks {
    alignas(64) unsigned char in[BlockSize];
    alignas(64) unsigned char out[BlockSize];
};

// A pair of zero-filled blocks for one call, allocated once at its start
// (on the heap: 125 KiB is too much for the stack of every thread).
std::unique_ptr<Blocks> NewBlocks();

// Copies the first n bytes of blocks.in to blocks.out with the two bytes of
// every pair exchanged. For an odd n the unpaired last byte is copied
// unchanged. Nothing outside the first n bytes of either block is touched.
void SwapPairs(Blocks& blocks, std::size_t n);

} // namespace core
