#pragma once

#include <cstddef>
#include <optional>

namespace core {

// Collections are often kept packed. A packer's signature at the start of
// a file tells what it is, whatever the file is called; a dump never starts
// with one, since its first word is the boot header's.
enum class ArchiveKind { Zip, SevenZip, Gzip, Rar };

// The archive whose signature the first bytes of a file hold, if any.
std::optional<ArchiveKind> ArchiveBySignature(const unsigned char* firstBytes, std::size_t count);

} // namespace core
