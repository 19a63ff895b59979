/*
 * Describes where an image lies, as a plain file or as a member of an archive, and derives what
 * depends on that. ListImages opens the archive and keeps its reader beside the images found;
 * LocationOf passes that reader on with the chosen image, so the location shares it. The other
 * functions turn a location into a name to show, a refusal to change it in place, or a proposed
 * output path.
 */
#include "core/archive/ImageLocation.h"

#include "core/archive/MemberPath.h"
#include "core/archive/PackedImage.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"

namespace core {

ImageLocation FileLocation(std::string path) { return {std::move(path), std::nullopt, nullptr}; }

std::string NameOf(const ImageLocation& image)
{
    return image.member ? MemberName(image.path, image.member->path) : image.path;
}

OfferedImages ImagesOffered(const std::string& path)
{
    if (!IsListedArchive(path))
        return {};
    return ListImages(path);
}

OfferedImages ListImages(const std::string& archive)
{
    OfferedImages offered;
    offered.listing = std::make_shared<const ArchiveReader>(ArchiveReader::Open(archive));
    offered.images = offered.listing->Images();
    return offered;
}

ImageLocation LocationOf(const OfferedImages& offered, const ArchiveMember& image)
{
    // Without a listing the path is left empty, so this suits only images that came from one.
    return {offered.listing ? offered.listing->Path() : std::string(), image, offered.listing};
}

void RefuseInPlaceChange(const ImageLocation& image)
{
    RefuseInPlaceChange(image.path, image.member ? std::optional<std::string>(image.member->path) : std::nullopt);
}

void RefuseInPlaceChange(const std::string& path, const std::optional<std::string>& member)
{
    if (member)
        throw FileError(FileCause::InsideArchive, MemberName(path, *member));
}

std::string ProposedOutputFor(const ImageLocation& image, std::string_view extension)
{
    if (!image.member)
        return ProposedOutputPath(image.path, extension);
    const std::string& name = image.member->fileName;
    // A name that is no file's of its own ("", ".", "..", refused anyway when
    // read) proposes the archive's name instead.
    if (name.empty())
        return ProposedOutputPath(image.path, extension);
    // The archive's path up to its last separator, as given: a relative name
    // proposes a relative one.
    const std::size_t slash = image.path.find_last_of(PathSeparator);
    // The separator is kept: where it is '/', "packs/a.zip" with a member "b.bin" gives "packs/"
    // and then "packs/b.bin", while a bare "a.zip" gives an empty directory and "b.bin".
    const std::string directory = slash == std::string::npos ? std::string() : image.path.substr(0, slash + 1);
    return ProposedOutputPath(directory + name, extension);
}

} // namespace core
