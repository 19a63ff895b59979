/*
 * Walks the folders of a library and gathers the names of their files, the folder each lies in and
 * the directories that could not be read. One Lister serves all folders of a call, and its two
 * sets of visited places are what keeps a directory from being listed twice, across folders as
 * well as within one.
 */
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
    // Only a reference: the caller's function must outlive the Lister.
    const std::function<bool()>& cancelled;
    std::size_t folder = 0; // the one being listed
    // The directories whose files were listed, and those whose
    // sub-directories were: a place is each at most once.
    std::set<std::pair<dev_t, ino_t>> listedFiles;
    std::set<std::pair<dev_t, ino_t>> descended;
    CollectionFiles listed;

    void Skip(const std::string& directory, const std::string& prefix, int error)
    {
        // The prefix ends in the separator that joins the names below it.
        const std::string name = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
        listed.skipped.push_back({name, CauseOfSystemError(error, directory), error, folder});
    }

    void List(const std::string& directory, const std::string& prefix, bool subdirectories)
    {
        struct stat st {};
        if (::stat(directory.c_str(), &st) != 0) {
            Skip(directory, prefix, errno);
            return;
        }
        // stat follows links, so device and inode name the same place whichever path led to it.
        const std::pair place{st.st_dev, st.st_ino};
        const bool files = listedFiles.insert(place).second;
        // Kept apart from the files: a directory first listed without its sub-directories can
        // still be descended into later, without repeating its files. A visit that does not ask
        // for sub-directories must not mark the place as descended.
        const bool below = subdirectories && descended.insert(place).second;
        if (!files && !below)
            return; // listed under the name it was first reached by
        int failure = 0;
        if (files) {
            for (std::string& name : ListOrdinaryFiles(directory, &failure)) {
                listed.names.push_back(prefix + name);
                listed.folders.push_back(folder);
            }
        }
        if (failure == 0 && below) {
            for (const std::string& sub : ListSubdirectories(directory, &failure)) {
                // Names found so far stay in the result, so the caller has to ask cancelled itself
                // to know that the list is partial.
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
    return ListCollectionFiles(std::vector<CollectionFolder>{{directory, subdirectories}}, cancelled);
}

CollectionFiles ListCollectionFiles(const std::vector<CollectionFolder>& folders,
                                    const std::function<bool()>& cancelled)
{
    Lister lister{cancelled, 0, {}, {}, {}};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (cancelled && cancelled())
            break;
        lister.folder = i;
        lister.List(folders[i].path, {}, folders[i].subdirectories);
    }
    return std::move(lister.listed);
}

} // namespace core
