/*
 * Walks a directory depth first and gathers file names relative to where it began. One Lister
 * serves the whole walk, so its names and its set of visited directories are shared by every level
 * of the recursion.
 */
#include "core/collection/CollectionFiles.h"

#include "core/files/DirectoryListing.h"
#include "core/files/PathRules.h"

#include <set>
#include <sys/stat.h>
#include <utility>

namespace core {

namespace {

struct Lister {
    const std::function<bool()>& cancelled;
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<std::string> names;

    void List(const std::string& directory, const std::string& prefix, bool subdirectories)
    {
        struct stat st {};
        // stat follows links, so a linked directory shows its target's device and inode, and the
        // insertion fails on the second visit.
        if (::stat(directory.c_str(), &st) != 0 || !seen.emplace(st.st_dev, st.st_ino).second)
            return;
        for (std::string& name : ListOrdinaryFiles(directory))
            names.push_back(prefix + name);
        if (!subdirectories)
            return;
        for (const std::string& sub : ListSubdirectories(directory)) {
            if (cancelled && cancelled())
                return;
            // Under prefix "a/", sub-directory "b" passes on "a/b/".
            List(JoinDirectoryAndName(directory, sub), prefix + sub + PathSeparator, true);
        }
    }
};

} // namespace

std::vector<std::string> ListCollectionFiles(const std::string& directory, bool subdirectories,
                                             const std::function<bool()>& cancelled)
{
    Lister lister{cancelled, {}, {}};
    lister.List(directory, {}, subdirectories);
    return std::move(lister.names);
}

} // namespace core
