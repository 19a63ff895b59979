#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveMember.h"
#include "core/archive/ArchiveSignature.h"
#include "core/files/ByteSource.h"

#include <memory>
#include <string>

namespace core {

// What the files of an archive are read through: its listing, which opens
// each on a pass of its own, or the one pass that reads them all in turn
// (ArchiveWalk).
class PackedFiles {
public:
    virtual ~PackedFiles() = default;

    virtual const std::string& Path() const = 0;
    virtual ArchiveKind Kind() const = 0;
    // The archive file as it was opened for the listing.
    virtual const ArchiveFile& File() const noexcept = 0;
    // A source of the member's bytes, from its first, its Size() what the
    // archive says and its Name() MemberName's. Throws the member's refusal,
    // and ArchiveChanged when the archive changed in place since it was
    // listed (or the member is not one of this listing's).
    virtual std::unique_ptr<ByteSource> OpenMember(const ArchiveMember& member) const = 0;

protected:
    PackedFiles() = default;
    PackedFiles(const PackedFiles&) = default;
    PackedFiles& operator=(const PackedFiles&) = default;
};

} // namespace core
