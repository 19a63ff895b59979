#pragma once

#include "core/archive/ArchiveMember.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/PackedFiles.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Where the image a tool works on lies: a file of its own, or a file packed
// inside an archive. A location without a member on an
// archive stands for the archive's only image (see OpenPackedImage).
struct ImageLocation {
    std::string path;                    // the file, or the archive
    std::optional<ArchiveMember> member; // the image inside the archive
    // The listing the member was taken from, or the pass that stands at it,
    // where it is at hand: what only looks (the Cartridge window, its
    // hashes) reads through it instead of listing the archive again, which
    // for a solid 7z unpacks every file before the last. Held to the archive
    // as it was listed.
    std::shared_ptr<const PackedFiles> listing;

    [[nodiscard]] bool InsideArchive() const noexcept { return member.has_value(); }
};

// A file of its own.
ImageLocation FileLocation(std::string path);

// The name failures carry and lists show: the path, or "ARCHIVE » MEMBER".
std::string NameOf(const ImageLocation& image);

// What a file offers where an image is wanted. An archive (told by its
// signature, whatever its name; see ArchiveBySignature) is listed, only
// looking, as the Cartridge window reads; its listing's failures are thrown
// (a damaged archive, too long a list). Any other file has no listing and
// stands for itself.
struct OfferedImages {
    std::shared_ptr<const ArchiveReader> listing;
    std::vector<ArchiveMember> images;
};
OfferedImages ImagesOffered(const std::string& path);
// The images of a file known to be an archive: its listing, or its failure.
OfferedImages ListImages(const std::string& archive);

// The location of one of the images offered.
ImageLocation LocationOf(const OfferedImages& offered, const ArchiveMember& image);

// The header editor's Change and Fix Checksum write into the file in place;
// an archive would have to be packed anew for that, so an image inside one
// is refused (InsideArchive), before anything is opened for writing.
void RefuseInPlaceChange(const ImageLocation& image);
void RefuseInPlaceChange(const std::string& path, const std::optional<std::string>& member);

// The converter's proposed output: for an image inside an archive, its own
// file name (ArchiveMember::fileName, from the bytes of its name) with the
// extension, in the archive's directory; otherwise as ProposedOutputPath
// proposes it.
std::string ProposedOutputFor(const ImageLocation& image, std::string_view extension);

} // namespace core
