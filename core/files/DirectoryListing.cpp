#include "core/files/DirectoryListing.h"

#include "core/files/LeftOvers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

unsigned char Folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool FoldedBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Folded(static_cast<unsigned char>(x)) < Folded(static_cast<unsigned char>(y));
    });
}

bool NameBefore(const std::string& a, const std::string& b)
{
    if (FoldedBefore(a, b))
        return true;
    if (FoldedBefore(b, a))
        return false;
    return a < b; // names that differ only in case: a fixed order all the same
}

enum class LeftOvers { Keep, Remove };

// The visible entries of a directory whose type (links followed) passes.
template <typename Keep>
std::vector<std::string> ListEntries(const std::string& directory, Keep keep, LeftOvers leftOvers, int* error)
{
    std::vector<std::string> names;
    std::vector<std::string> leftOverNames;
    const DirHandle dir(::opendir(directory.c_str()));
    if (error)
        *error = dir ? 0 : errno;
    if (!dir)
        return names;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (leftOvers == LeftOvers::Remove && IsLeftOverName(entry->d_name))
            leftOverNames.emplace_back(entry->d_name);
        if (entry->d_name[0] == '\0' || entry->d_name[0] == '.')
            continue;
        // The directory tells most entries' type itself; only links, and
        // file systems that do not tell, cost a look at the entry.
        const mode_t told = entry->d_type == DT_REG ? S_IFREG : entry->d_type == DT_DIR ? S_IFDIR : 0;
        struct stat st {};
        if (told != 0 ? keep(told) : ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && keep(st.st_mode))
            names.emplace_back(entry->d_name);
    }
    for (const std::string& name : leftOverNames)
        RemoveIfLeftOver(dirFd, name);
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

} // namespace

std::vector<std::string> ListOrdinaryFiles(const std::string& directory, int* error)
{
    return ListEntries(directory, [](mode_t mode) { return S_ISREG(mode); }, LeftOvers::Remove, error);
}

std::vector<std::string> ListSubdirectories(const std::string& directory)
{
    return ListEntries(directory, [](mode_t mode) { return S_ISDIR(mode); }, LeftOvers::Keep, nullptr);
}

bool IsReadableDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

bool ChangeCurrentDirectory(const std::string& directory)
{
    return ::chdir(directory.c_str()) == 0;
}

std::string CurrentDirectory()
{
    const std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), &std::free);
    return path ? std::string(path.get()) : std::string("/");
}

} // namespace core
