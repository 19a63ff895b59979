#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// What an archive may ask of the reader. An archive comes from anyone, and
// what it says about itself (sizes, counts) is only believed this far; the
// sentences of the causes in FileError.cpp name these figures.

// The largest cartridge holds 64 MiB; a file sixteen times that is no image.
inline constexpr std::uint64_t MaxMemberBytes = std::uint64_t{1} << 30;

// Deflate reaches about 1,030 : 1 on nothing but zeros; an image packs at a
// few to one, and even one that is all padding but for its first 64 KiB
// stays below 600 : 1 over its whole length. Beyond 1,000 a file is a trap
// meant to fill memory or time.
inline constexpr std::uint64_t MaxPackingRatio = 1000;
// The first bytes a pass unpacks are not held against the ratio: a small
// file of zeros packs to a few bytes of frame.
inline constexpr std::uint64_t RatioAllowance = std::uint64_t{1} << 20;

// Everything one pass over an archive unpacks, all its files together: at
// most 4 GiB, and at most MaxPackingRatio times the archive's own size.
// Without it, the files of an archive that share their packed bytes (zip
// entries that overlap), or very many small ones each within its own ratio,
// would unpack without end.
inline constexpr std::uint64_t MaxPassBytes = std::uint64_t{4} << 30;
inline constexpr std::uint64_t PassBound(std::uint64_t archiveSize)
{
    const std::uint64_t byRatio = archiveSize > (MaxPassBytes - RatioAllowance) / MaxPackingRatio
                                      ? MaxPassBytes
                                      : MaxPackingRatio * archiveSize + RatioAllowance;
    return byRatio < MaxPassBytes ? byRatio : MaxPassBytes;
}

// A complete set of cartridges is some 1,000 files; the listing keeps at
// most this many, each name at most MaxNameBytes long (longer names are
// cut for showing; a file is opened by its place, not its name).
inline constexpr std::size_t MaxMembers = 10000;
inline constexpr std::size_t MaxNameBytes = 1024;
// libarchive reads a zip's central directory or a 7z's header into memory
// whole, so their size is checked before it does.
inline constexpr std::uint64_t MaxDirectoryBytes = std::uint64_t{16} << 20;

} // namespace core
