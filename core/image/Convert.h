#pragma once

#include "core/files/CheckedFile.h"

#include <cstdint>
#include <functional>

namespace core {

// Told the running total, in bytes, after every block.
using ConvertProgress = std::function<void(std::uint64_t total)>;

// Streams input, from its start, into output through InBlock, SwapPairs and
// OutBlock, one read of BlockSize bytes at a time, until a read returns less
// than a full block. That last read may return nothing (an empty file, or a
// length that is a multiple of BlockSize); it still runs the swap, a write
// of no bytes and the progress call. The total counts in 64 bits, so files
// beyond 4 GiB convert whole. Returns the total. A failing read or write
// throws FileError, and so does an input whose length changed while it was
// read (LengthChanged): its copy would be neither the old file nor the new.
std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress);

} // namespace core
