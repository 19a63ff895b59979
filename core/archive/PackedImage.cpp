/*
 * Tells listed archives from other files by their first bytes, and opens the image packed inside
 * one. OpenPackedImage takes over a file the caller has already opened, while OpenMemberToLook
 * starts from a location and prefers the listing it carries to a new one. Both get their bytes
 * from OpenMember.
 */
#include "core/archive/PackedImage.h"

#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"
#include "core/files/ReadOnlyFile.h"

#include <stdexcept>

namespace core {

bool IsListedArchive(int descriptor, const std::string& name)
{
    unsigned char signature[SignatureBytes] = {};
    // A file shorter than the signature is no error here: the count read goes along, so the zeros
    // after it are not taken for file bytes.
    const std::size_t got = ReadUpTo(descriptor, signature, sizeof signature, name, 0);
    return ArchiveBySignature(signature, got).has_value();
}

bool IsListedArchive(const CheckedFile& file) { return IsListedArchive(file.Descriptor(), file.Name()); }

bool IsListedArchive(const std::string& path) { return IsListedArchive(OpenReadOnly(path).fd.Get(), path); }

PackedImage OpenPackedImage(CheckedFile archive, const std::optional<ArchiveMember>& wanted)
{
    // Copied before the archive is moved into the reader, because the errors below still need the
    // name.
    const std::string path = archive.Name();
    const ArchiveReader reader = ArchiveReader::Open(std::move(archive));
    ArchiveMember member;
    if (wanted) {
        member = *wanted;
    } else {
        const std::vector<ArchiveMember> images = reader.Images();
        if (images.empty())
            throw FileError(FileCause::NoImageInArchive, path);
        if (images.size() > 1)
            throw FileError(FileCause::SeveralImages, path);
        member = images.front();
    }
    // OpenMember holds the member to this listing's, by place and name.
    std::unique_ptr<ByteSource> source = reader.OpenMember(member);
    for (const ArchiveMember& listed : reader.Members()) {
        if (listed.entry == member.entry)
            member = listed; // its order and size as the archive holds them now
    }
    return {std::move(member), std::move(source)};
}

void RefuseLostArchive(const ImageLocation& image)
{
    // A location without a member names a plain file and passes.
    if (image.member)
        throw FileError(FileCause::ArchiveChanged, NameOf(image));
}

std::unique_ptr<ByteSource> OpenMemberToLook(const ImageLocation& image)
{
    // A call without a member is a mistake in the program, not in a file, hence no FileError.
    if (!image.member)
        throw std::logic_error("no member to read in " + image.path);
    if (image.listing)
        return image.listing->OpenMember(*image.member);
    return ArchiveReader::Open(image.path).OpenMember(*image.member);
}

} // namespace core
