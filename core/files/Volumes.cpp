/*
 * Matches directories to mount points by their text alone, and remembers one directory for each
 * mount point, checked again whenever it is asked for.
 */
#include "core/files/Volumes.h"

#include "core/files/DirectoryListing.h"

namespace core {

namespace {

bool IsUnder(std::string_view directory, std::string_view root)
{
    if (root == "/" || directory == root)
        return true;
    // The '/' after the prefix keeps /mnt/ab from passing as under /mnt/a.
    return directory.size() > root.size() && directory.substr(0, root.size()) == root && directory[root.size()] == '/';
}

} // namespace

std::optional<std::size_t> VolumeHolding(std::string_view directory, const std::vector<std::string>& mountPoints)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < mountPoints.size(); ++i) {
        // Strictly longer, so the first of two equal mount points stays.
        if (IsUnder(directory, mountPoints[i]) && (!best || mountPoints[i].size() > mountPoints[*best].size()))
            best = i;
    }
    return best;
}

void VolumeDirectories::Remember(const std::string& mountPoint, const std::string& directory)
{
    current_[mountPoint] = directory;
}

std::string VolumeDirectories::CurrentOf(const std::string& mountPoint) const
{
    const auto found = current_.find(mountPoint);
    // The entry is kept, so a directory that is readable again later is returned again.
    if (found == current_.end() || !IsReadableDirectory(found->second))
        return mountPoint;
    return found->second;
}

} // namespace core
