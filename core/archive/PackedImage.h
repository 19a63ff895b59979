#pragma once

#include "core/archive/ArchiveReader.h"
#include "core/archive/ImageLocation.h"
#include "core/files/ByteSource.h"

#include <memory>
#include <optional>

namespace core {

class CheckedFile;

// Whether an open file is an archive the reader lists (by its signature,
// see ArchiveBySignature): the tools then read the image inside it, never
// the packed bytes as if they were one.
[[nodiscard]] bool IsListedArchive(int descriptor, const std::string& name);
[[nodiscard]] bool IsListedArchive(const CheckedFile& file);
// Looks at the file at path without locks, as the Cartridge window does;
// throws FileError when it cannot be opened (NoInputName for "").
[[nodiscard]] bool IsListedArchive(const std::string& path);

// An image unpacked from an archive, from its first byte on.
struct PackedImage {
    ArchiveMember member;
    std::unique_ptr<ByteSource> source;
};

// Lists the archive that the caller opened under its own rules (a search
// or a conversion holds its input locked, and the lock lasts as long as the
// source) and opens the image wanted: the member asked for, which must be
// the one this listing finds at its place (ArchiveChanged when the archive
// changed since the member was chosen), or without one the archive's only
// image (NoImageInArchive, SeveralImages). The member's own refusal (too
// large, encrypted, ...) is thrown before a byte of it is read.
PackedImage OpenPackedImage(CheckedFile archive, const std::optional<ArchiveMember>& wanted);

// A member was chosen in a file that is no archive now (another file took
// its name): ArchiveChanged, rather than the new file read in its place.
void RefuseLostArchive(const ImageLocation& image);

// The member's bytes for what only looks (the Cartridge window, its
// hashes): through the location's listing, or a listing made now.
std::unique_ptr<ByteSource> OpenMemberToLook(const ImageLocation& image);

} // namespace core
