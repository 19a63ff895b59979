#include "core/files/DirectoryListing.h"

#include "core/files/FileError.h"
#include "core/files/LeftOvers.h"
#include "core/files/LinkResolution.h"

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

unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

bool FoldedBefore(const std::string& a, const std::string& b)
{
    // Compared as unsigned bytes, so those above 0x7F sort after ASCII also where char is signed.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Folded(static_cast<unsigned char>(x)) < Folded(static_cast<unsigned char>(y));
    });
}

bool NameBefore(const std::string& a, const std::string& b)
{
    // For "readme" and "README" neither folded test holds, and the plain comparison puts "README"
    // first.
    if (FoldedBefore(a, b))
        return true;
    if (FoldedBefore(b, a))
        return false;
    return a < b; // names that differ only in case: a fixed order all the same
}

enum class LeftOvers { Keep, Remove };

// The listed directory (dirFd) once more, reached under the rule for
// planted links; none where a link another user planted led the listing
// there, as clearing the leftovers of a folder the user never chose is no
// business of the program's.
UniqueFd ReachedUnderTheRule(const std::string& directory, int dirFd)
{
    try {
        UniqueFd reached = OpenDirectory(directory, directory);
        struct stat listed {};
        struct stat there {};
        if (::fstat(dirFd, &listed) == 0 && ::fstat(reached.Get(), &there) == 0 && listed.st_dev == there.st_dev
            && listed.st_ino == there.st_ino)
            return reached;
    } catch (const FileError&) {
    }
    return UniqueFd();
}

// The visible entries of a directory whose type (links followed) passes.
template <typename Keep>
std::vector<std::string> ListEntries(const std::string& directory, Keep keep, LeftOvers leftOvers, int* failure)
{
    std::vector<std::string> names;
    std::vector<std::string> leftOverNames;
    const auto failed = [&](int error) {
        if (failure)
            *failure = error;
        return std::vector<std::string>();
    };
    if (failure)
        *failure = 0;
    const DirHandle dir(::opendir(directory.c_str()));
    if (!dir)
        return failed(errno);
    const int dirFd = ::dirfd(dir.get());
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry && errno != 0)
            return failed(errno); // a damaged directory or medium: what was read is not the whole
        if (!entry)
            break;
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
    if (!leftOverNames.empty()) {
        if (const UniqueFd reached = ReachedUnderTheRule(directory, dirFd)) {
            for (const std::string& name : leftOverNames)
                RemoveIfLeftOver(reached.Get(), name);
        }
    }
    std::sort(names.begin(), names.end(), NameBefore);
    if (failure)
        *failure = 0;
    return names;
}

} // namespace

std::vector<std::string> ListOrdinaryFiles(const std::string& directory, int* failure)
{
    return ListEntries(
        directory, [](mode_t mode) { return S_ISREG(mode); }, LeftOvers::Remove, failure);
}

std::vector<std::string> ListSubdirectories(const std::string& directory, int* failure)
{
    return ListEntries(
        directory, [](mode_t mode) { return S_ISDIR(mode); }, LeftOvers::Keep, failure);
}

bool IsReadableDirectory(const std::string& path)
{
    struct stat st {};
    // Reading the names takes R_OK, reaching the entries behind them X_OK.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

bool ChangeCurrentDirectory(const std::string& directory) { return ::chdir(directory.c_str()) == 0; }

std::string CurrentDirectory()
{
    // With a null buffer, getcwd allocates the path itself, so it is released with free. It gives
    // null when, for example, the directory was deleted.
    const std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), &std::free);
    return path ? std::string(path.get()) : std::string("/");
}

} // namespace core
