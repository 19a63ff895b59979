#pragma once

#include "core/archive/ArchiveFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace core {

// The CRC-32 that a rar archive's header gives of each file's bytes, in the
// order of the files' headers (what libarchive lists), read from the
// archive's headers; libarchive checks none of a stored file. Reading stops
// at headers it cannot make out (encrypted ones, damage): the files past
// them have no sum here, and libarchive finds what is wrong with them.
std::vector<std::optional<std::uint32_t>> RarSums(const ArchiveFile& file);

} // namespace core
