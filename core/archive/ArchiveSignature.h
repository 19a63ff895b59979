#pragma once

#include <cstddef>
#include <optional>

namespace core {

// Collections are often kept packed. A packer's signature at the start of
// a file tells what it is, whatever the file is called; a dump never starts
// with one, since its first word is the boot header's.
//
// Gzip, xz, bzip2 and zstd compress one stream: a tar archive of several
// files, or a single file (named after the archive less its ending).
enum class ArchiveKind { Zip, SevenZip, Gzip, Rar, Tar, Xz, Bzip2, Zstd };

// How many of a file's first bytes tell its kind: a tar archive's mark
// stands at offset 257 of its first 512-byte header.
inline constexpr std::size_t SignatureBytes = 512;

// The archive whose signature the first bytes of a file hold, if any. A
// tar archive is known by its "ustar" mark and its first header's sum.
[[nodiscard]] std::optional<ArchiveKind> ArchiveBySignature(const unsigned char* firstBytes, std::size_t count);

} // namespace core
