#pragma once

#include "core/archive/ArchiveSignature.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The names of the files inside an archive, which come from whoever made it.

// Whether a path climbs out of the folder it would be unpacked into: a ".."
// part, or a start at the root. Windows tools write '\' for '/' and may
// put a drive letter first ("C:\", "C:/", or "C:" alone), so those count
// too; "a::b" is a name like any other.
[[nodiscard]] bool EscapesArchive(std::string_view path);

// The path as lists and messages show it (see PrintableText: so that a name
// cannot move a terminal's cursor or forge a line), at most MaxNameBytes
// bytes.
std::string PrintablePath(std::string_view path);

// The name an output made of the file takes: the last part of its path as
// the archive holds it (after its last '/' or '\'), byte for byte, with
// each control character (C0 and DEL) as '_'. Empty where that part is
// "", "." or "..".
std::string OutputFileName(std::string_view rawPath);

// Gzip, xz, bzip2 and zstd may compress a single file, named after the
// archive less ".gz", ".xz", ".bz2" or ".zst" (in any case); a name without
// that ending stands for itself.
std::string StreamMemberName(std::string_view archivePath, ArchiveKind kind);

// How a failure names a file inside an archive: "ARCHIVE » MEMBER".
std::string MemberName(std::string_view archivePath, std::string_view memberPath);

} // namespace core
