#pragma once

#include "core/archive/ArchiveFrame.h"
#include "core/cartridge/ArchiveSignature.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/image/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ArchiveFile;
class CheckedFile;

// A regular file inside an archive, as the listing found it.
struct ArchiveMember {
    std::size_t entry = 0;                // its place among all the archive's entries
    std::string path;                     // as PrintablePath shows it
    std::optional<std::uint64_t> size;    // what the archive says it unpacks to
    ByteOrder order = ByteOrder::Unknown; // the order its first word tells, where that was read
    bool image = false;                   // a cartridge image (see ArchiveReader)
    std::optional<FileCause> refusal;     // why OpenMember refuses it
};

// The files inside a zip, 7z or gzip archive, and each of them as a source
// of bytes, unpacked in memory as it is read: nothing is written to disk and
// no other program runs. The listing and every source read the one archive
// file opened at first, each on a pass of its own, so sources may be read
// side by side, also on several threads, and outlive the reader.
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
// archive says and while it unpacks (where a solid 7z's files are one
// stream, the stream's bytes so far); a name with ".." or from the root
// (MemberPath); an encrypted file (MemberEncrypted); a damaged archive, cut
// short, failing its sums, or of garbage (ArchiveDamaged, at the first
// block that shows it); more than MaxMembers entries or a directory beyond
// MaxDirectoryBytes (ArchiveTooLong). An archive with no image, or several,
// is a listing like any other. A rar archive, or a packing method
// libarchive lacks, is ArchiveUnsupported.
class ArchiveReader {
public:
    // Only looks at the archive: read-only, without locks, as the Cartridge
    // window reads, and only a regular file.
    static ArchiveReader Open(const std::string& path);
    // Reads an archive that the caller opened under its own rules.
    static ArchiveReader Open(CheckedFile file);

    const std::string& Path() const noexcept;
    ArchiveKind Kind() const noexcept { return kind_; }
    // The regular files, in the archive's order; folders and links are left out.
    const std::vector<ArchiveMember>& Members() const noexcept { return members_; }
    // The members that are images.
    std::vector<ArchiveMember> Images() const;

    // A source of the member's bytes, from its first, its Size() what the
    // archive says and its Name() MemberName's. Throws the member's refusal,
    // and ArchiveChanged when the archive changed in place since it was
    // listed (or the member is not one of this listing's). For a 7z, the
    // files before it are unpacked on the way, under the same bounds, since
    // a solid archive packs them as one stream.
    std::unique_ptr<ByteSource> OpenMember(const ArchiveMember& member) const;

private:
    static ArchiveReader List(std::shared_ptr<const ArchiveFile> file);
    void ListEntries();
    void ReadSevenZipFirstWords();

    std::shared_ptr<const ArchiveFile> file_;
    ArchiveKind kind_ = ArchiveKind::Zip;
    std::optional<GzipTrailer> trailer_;
    std::vector<ArchiveMember> members_;
};

} // namespace core
