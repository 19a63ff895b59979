#pragma once

#include "core/archive/ArchiveHandle.h"
#include "core/archive/ArchiveMember.h"
#include "core/archive/ArchiveSignature.h"
#include "core/archive/PackedFiles.h"
#include "core/files/ByteSource.h"

#include <memory>
#include <string>
#include <vector>

namespace core {

class CheckedFile;

// The files inside an archive (zip, 7z, rar, tar, a gzip, xz, bzip2 or zstd
// stream of a tar or of one file), and each of them as a source of bytes,
// unpacked in memory as it is read: nothing is written to disk and no other
// program runs. The listing and every source read the one archive file
// opened at first, each on a pass of its own, so sources may be read side
// by side, also on several threads, and outlive the reader. What reads
// every file in turn reads them on one pass instead (ArchiveWalk).
//
// An image is known by its first word, in any of the three orders. Where
// that tells nothing, because the file is encrypted or packed by a method
// that cannot be read, because it lies past such a file in a solid 7z, or
// because its first word was wiped, its name decides (".z64", ".v64",
// ".n64"): the archive was made to hold it, and the Cartridge window reads
// a wiped first word by the boot code, as it does for a plain file. A file
// of fewer than four bytes is none.
//
// Bounds, each a FileError naming the archive and the file: a file that
// unpacks to more than MaxMemberBytes (MemberTooLarge), or to more than
// MaxPackingRatio times its packed bytes (MemberRatio), both by what the
// archive says and while it unpacks (where a solid archive's files are one
// stream, the stream's bytes so far); one pass that unpacks more than
// PassBound in all (ArchiveTooMuch); a name with ".." or from the root
// (MemberPath); an encrypted file (MemberEncrypted); a damaged archive, cut
// short, failing its sums, or of garbage (ArchiveDamaged, at the first
// block that shows it); a zip whose entries overlap (ArchiveOverlaps); more
// than MaxMembers entries or a directory beyond MaxDirectoryBytes
// (ArchiveTooLong). An archive with no image, or several, is a listing like
// any other. A packing method libarchive lacks is ArchiveUnsupported.
class ArchiveReader final : public PackedFiles {
public:
    // Only looks at the archive: read-only, without locks, as the Cartridge
    // window reads, and only a regular file.
    static ArchiveReader Open(const std::string& path);
    // Reads an archive that the caller opened under its own rules.
    static ArchiveReader Open(CheckedFile file);

    const std::string& Path() const override;
    ArchiveKind Kind() const override { return archive_->kind; }
    const ArchiveFile& File() const noexcept override { return *archive_->file; }
    // The regular files, in the archive's order; folders and links are left out.
    const std::vector<ArchiveMember>& Members() const noexcept { return members_; }
    // The members that are images.
    std::vector<ArchiveMember> Images() const;

    // For a solid archive, the files before the member are unpacked on the
    // way, under the same bounds.
    std::unique_ptr<ByteSource> OpenMember(const ArchiveMember& member) const override;

private:
    static ArchiveReader List(std::shared_ptr<const FramedArchive> archive);

    std::shared_ptr<const FramedArchive> archive_;
    std::vector<ArchiveMember> members_;
};

} // namespace core
