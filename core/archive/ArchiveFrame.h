#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/cartridge/ArchiveSignature.h"

#include <cstdint>
#include <optional>

namespace core {

// What an archive's frame says about it, read before libarchive reads it.

// libarchive takes a zip's central directory or a 7z's header into memory
// whole: throws ArchiveTooLong when the zip's end record or the 7z's start
// header announces more than the bounds allow, and ArchiveDamaged for a 7z
// start header that fails its CRC. Returns how many entries a zip's end
// record announces: libarchive takes a zip of none (nothing but the end
// record) for no zip at all. A zip frame that cannot be found is left to
// libarchive, which finds the archive damaged.
std::optional<std::uint64_t> CheckDirectorySize(const ArchiveFile& file, ArchiveKind kind);

// A gzip file ends with the CRC-32 and the length (modulo 4 GiB) of what it
// unpacks to; libarchive checks neither.
struct GzipTrailer {
    std::uint32_t crc = 0;
    std::uint32_t size = 0;
};
// Throws ArchiveDamaged for a file too short to hold a gzip header and trailer.
GzipTrailer ReadGzipTrailer(const ArchiveFile& file);

} // namespace core
