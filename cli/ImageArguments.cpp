/*
 * Resolves a FILE argument to the images it stands for. NamedLocation first decides whether the
 * argument is a path or names a member of an archive; ImagesOf and the ForEachImage that takes an
 * argument both start from it. They differ in how they reach the images of a whole archive:
 * ImagesOf lists them and returns them together, ForEachImage hands over each one while a walk
 * stands at it.
 */
#include "cli/ImageArguments.h"

#include "core/archive/ArchiveWalk.h"
#include "core/archive/MemberPath.h"
#include "core/archive/PackedImage.h"
#include "core/files/FileError.h"

#include <sys/stat.h>

namespace cli {

namespace {

constexpr std::string_view MemberMark = "::";

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link counts as existing and its name is not split
    // at "::".
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFile(const std::string& path)
{
    // stat follows links, so a link to an archive can be the left side of "::"; a directory
    // cannot.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The member of the archive at that path inside it, images or not: a
// script that names one means it.
core::ImageLocation MemberOf(const std::string& archive, const std::string& member)
{
    const core::OfferedImages offered = core::ListImages(archive);
    for (const core::ArchiveMember& listed : offered.listing->Members()) {
        if (listed.path == member)
            return core::LocationOf(offered, listed);
    }
    throw core::FileError(core::FileCause::NotFound, core::MemberName(archive, member));
}

} // namespace

core::ImageLocation NamedLocation(const std::string& argument)
{
    if (!Exists(argument)) {
        // Take "a::b.zip::c.z64" where a::b.zip is a file and a is not: the mark at 1 gives "a",
        // which is passed over; the mark at 8 gives "a::b.zip", and "c.z64" is the member looked
        // for.
        for (std::size_t mark = argument.find(MemberMark); mark != std::string::npos;
             mark = argument.find(MemberMark, mark + 1)) {
            const std::string archive = argument.substr(0, mark);
            if (!archive.empty() && IsFile(archive))
                return MemberOf(archive, argument.substr(mark + MemberMark.size()));
        }
    }
    return core::FileLocation(argument);
}

std::vector<ImageArgument> ImagesOf(const std::string& argument)
{
    const core::ImageLocation named = NamedLocation(argument);
    if (named.member)
        return {{core::NameOf(named), named}};
    const core::OfferedImages offered = core::ImagesOffered(argument);
    if (offered.images.empty())
        return {{argument, named}};
    std::vector<ImageArgument> images;
    for (const core::ArchiveMember& image : offered.images) {
        core::ImageLocation location = core::LocationOf(offered, image);
        // Braces are evaluated left to right, so the name is taken before the location is moved
        // from.
        images.push_back({core::NameOf(location), std::move(location)});
    }
    return images;
}

void ForEachImage(const std::shared_ptr<core::ArchiveWalk>& walk, const std::function<void(const ImageArgument&)>& use)
{
    bool any = false;
    while (const core::ArchiveMember* member = walk->Next()) {
        if (!member->image)
            continue;
        any = true;
        // The location shares the walk, which moves on once use returns, so the image is to be
        // read within use.
        const core::ImageLocation location{walk->Path(), *member, walk};
        use({core::NameOf(location), location});
    }
    // An archive of no image stands for itself.
    if (!any)
        use({walk->Path(), core::FileLocation(walk->Path())});
}

void ForEachImage(const std::string& argument, const std::function<void(const ImageArgument&)>& use)
{
    const core::ImageLocation named = NamedLocation(argument);
    if (named.member) {
        use({core::NameOf(named), named});
        return;
    }
    if (!core::IsListedArchive(argument)) {
        use({argument, named});
        return;
    }
    ForEachImage(core::ArchiveWalk::Start(argument), use);
}

} // namespace cli
