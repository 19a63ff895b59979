#pragma once

#include "core/CheckedFile.h"

#include <cstdint>
#include <functional>

namespace core {

// Told the running total, in bytes, after every block.
using ConvertProgress = std::function<void(std::uint64_t total)>;

// Streams input, from its current position, into output through InBlock,
// SwapPairs and OutBlock, one read of BlockSize bytes at a time, until a read
// returns less than a full block. That last read may return nothing (an empty
// file, or a length that is a multiple of BlockSize); it still runs the swap,
// a write of no bytes and the progress call. The total counts in 64 bits, so
// files beyond 4 GiB convert whole. Returns the total; a failing read or
// write throws FileError, and the output keeps the blocks written before it.
std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress);

} // namespace core
