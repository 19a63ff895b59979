#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveSignature.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// A gzip file ends with the CRC-32 and the length (modulo 4 GiB) of what it
// unpacks to.
struct GzipTrailer {
    std::uint32_t crc = 0;
    std::uint32_t size = 0;
};

// What an archive's frame says about it, read before libarchive reads it.
struct ArchiveFrame {
    // A zip: how many entries its end record announces (libarchive takes a
    // zip of none, nothing but the end record, for no zip at all), and each
    // entry's name as its local header holds it, byte for byte, in the
    // order of their places in the file, which is the order libarchive
    // reads them in.
    std::optional<std::uint64_t> zipEntries;
    std::vector<std::string> zipNames;
    // In the same order, the CRC-32 that the central directory states for
    // each entry's bytes: what knows an image before a byte of it is
    // unpacked.
    std::vector<std::uint32_t> zipSums;
    // A rar archive: each entry's CRC-32, in the order of the entries, where
    // its header gives one. libarchive checks no stored file's sum.
    std::vector<std::optional<std::uint32_t>> rarSums;
    // A gzip file's trailer, where the file is long enough to hold one.
    std::optional<GzipTrailer> gzipTrailer;
    // A gzip, xz, bzip2 or zstd stream: whether what it unpacks to starts
    // with a tar header (see ArchiveBySignature), else it is a file alone.
    // Told by the bytes, not by libarchive's guess, which takes a stream of
    // zeros for an empty tar archive.
    bool tarred = false;
};

// Reads the frame. libarchive takes a zip's central directory or a 7z's
// header into memory whole: throws ArchiveTooLong when the zip's end record
// or the 7z's start header announces more than the bounds allow, and
// ArchiveDamaged for a 7z start header that fails its CRC or a zip
// directory that is cut short or points at no local header. A zip whose
// entries' bytes (each local header with its packed data) overlap one
// another or the directory, the trick of zip bombs that unpack one stream
// many times over, is refused with ArchiveOverlaps, as `unzip -t` refuses
// "overlapped components". A zip frame that cannot be found is left to
// libarchive, which finds the archive damaged.
ArchiveFrame ReadArchiveFrame(const ArchiveFile& file, ArchiveKind kind);

} // namespace core
