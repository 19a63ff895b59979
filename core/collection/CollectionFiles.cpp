#include "core/collection/CollectionFiles.h"

#include "core/files/DirectoryListing.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace core {

namespace {

struct Lister {
    const std::function<bool()>& cancelled;
    std::set<std::pair<dev_t, ino_t>> seen;
    CollectionFiles listed;

    void Skip(const std::string& directory, const std::string& prefix, int error)
    {
        // The prefix ends in the separator that joins the names below it.
        const std::string name = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
        listed.skipped.push_back({name, CauseOfSystemError(error, directory), error});
    }

    void List(const std::string& directory, const std::string& prefix, bool subdirectories)
    {
        struct stat st {};
        if (::stat(directory.c_str(), &st) != 0) {
            Skip(directory, prefix, errno);
            return;
        }
        if (!seen.emplace(st.st_dev, st.st_ino).second)
            return; // listed under the name it was first reached by
        int failure = 0;
        for (std::string& name : ListOrdinaryFiles(directory, &failure))
            listed.names.push_back(prefix + name);
        if (failure == 0 && subdirectories) {
            for (const std::string& sub : ListSubdirectories(directory, &failure)) {
                if (cancelled && cancelled())
                    return;
                List(JoinDirectoryAndName(directory, sub), prefix + sub + PathSeparator, true);
            }
        }
        if (failure != 0)
            Skip(directory, prefix, failure);
    }
};

} // namespace

CollectionFiles ListCollectionFiles(const std::string& directory, bool subdirectories,
                                    const std::function<bool()>& cancelled)
{
    Lister lister{cancelled, {}, {}};
    lister.List(directory, {}, subdirectories);
    return std::move(lister.listed);
}

} // namespace core
