#pragma once

#include "core/files/CheckedFile.h"
#include "core/image/Blocks.h"
#include "core/image/OrderChange.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace core {

class ByteSource;

// Told the running total, in bytes, after every block, on the calling thread.
using ConvertProgress = std::function<void(std::uint64_t total)>;

// How a conversion streams the file through memory.
struct StreamPlan {
    std::size_t blockBytes = BlockSize; // a multiple of 4, so no word is cut
    unsigned threads = 1;
    // Where the output's pages are memory (tmpfs), parts of this many bytes
    // (a multiple of the page size) are read straight into them; 0: never.
    std::size_t mappedBytes = 0;
};

// The window's way: one block of BlockSize bytes after the other through
// the call's own Blocks, on the calling thread, the progress told after each.
inline constexpr StreamPlan OneBlockAtATime{};

// Large blocks on several threads, each reading, changing and writing parts
// of its own: the file system does its work for several parts at once. At
// most threads x blockBytes of memory (threads x mappedBytes of the
// output's pages mapped), whatever the file's size.
StreamPlan ParallelPlan();

// Streams input, from its start, into output with the bytes changed to
// another order. One block at a time, it reads until a read returns less
// than a full block; that last read may return nothing (an empty file, or a
// length that is a multiple of the block) and still runs the change, a write
// of no bytes and the progress call. In parallel, every part is read at its
// offset and written at the same offset of the output. The total counts in
// 64 bits, so files beyond 4 GiB convert whole. Returns the total. A failing
// read or write throws FileError, and so does an input whose length changed
// while it was read (LengthChanged): its copy would be neither the old file
// nor the new.
std::uint64_t ConvertStream(CheckedFile& input, CheckedFile& output, OrderChange change, const StreamPlan& plan,
                            const ConvertProgress& progress);

// Streams a source that can only be read from its first byte to its last
// (a file packed inside an archive, unpacked as it is read) the way
// OneBlockAtATime does. The source vouches for its length and its bytes:
// one that ends short or damaged throws before its last read returns.
std::uint64_t ConvertSource(ByteSource& input, CheckedFile& output, OrderChange change,
                            const ConvertProgress& progress);

// The pair swap, one block at a time: the window's Convert.
std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress);

} // namespace core
