#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/SevenZipLayout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

// A run of LZMA2 chunks that starts with a dictionary reset: it unpacks on
// its own, without the bytes before it, so runs unpack side by side.
struct Lzma2Segment {
    std::size_t folder = 0;
    std::uint64_t packOffset = 0; // of its first chunk in the file
    std::uint64_t packSize = 0;   // its chunks, without the stream's end mark
    std::uint64_t unpackSize = 0;
    std::uint32_t dictionary = 0;
    // What the headers and the packed bytes up to this run's end take of the
    // file: the most that unpacking the run may be held to.
    std::uint64_t consumedAtEnd = 0;
};

// Runs of at least this many unpacked bytes (where the stream resets its
// dictionary that seldom, its runs are as long as its resets are apart).
inline constexpr std::uint64_t MinSegmentBytes = std::uint64_t{4} << 20;

// The folders' runs, in order, from their chunk headers alone (each states
// its unpacked and packed sizes, so the scan reads a few bytes a chunk).
// Nothing where a chunk is not well formed, the chunks do not add up to
// the folder, the stream so far unpacks to more than MaxPackingRatio times
// the bytes it took, or all of it to more than the pass's bound: libarchive
// reads such an archive, and refuses or fails it where it does.
std::optional<std::vector<Lzma2Segment>> SplitLzma2Folders(const ArchiveFile& file, const SevenZipLayout& layout);

} // namespace core
