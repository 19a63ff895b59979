#pragma once

#include <string>
#include <string_view>

namespace core {

// The names of the files inside an archive, which come from whoever made it.

// Whether a path climbs out of the folder it would be unpacked into: a ".."
// part, or a start at the root. Windows tools write '\' for '/' and may
// put a drive letter first, so those count too.
bool EscapesArchive(std::string_view path);

// The path as lists and messages show it (see PrintableText: so that a name
// cannot move a terminal's cursor or forge a line), at most MaxNameBytes
// bytes.
std::string PrintablePath(std::string_view path);

// A gzip file packs one file, named after the archive less ".gz" (in any
// case); a name without that ending stands for itself.
std::string GzipMemberName(std::string_view archivePath);

// How a failure names a file inside an archive: "ARCHIVE » MEMBER".
std::string MemberName(std::string_view archivePath, std::string_view memberPath);

} // namespace core
