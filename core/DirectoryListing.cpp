/*
 * Lists the names of a directory's regular files, sorted without regard to ASCII case. Names that
 * start with a dot are left out, and a directory that cannot be opened gives an empty list.
 */
#include "core/DirectoryListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace core {

namespace {

unsigned char Folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool NameBefore(const std::string& a, const std::string& b)
{
    const auto folded = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return Folded(static_cast<unsigned char>(x)) < Folded(static_cast<unsigned char>(y));
        });
    const auto foldedAfter = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            return Folded(static_cast<unsigned char>(x)) < Folded(static_cast<unsigned char>(y));
        });
    // Both flags are false when the names fold alike, as "Readme" and "README" do; only then does
    // the plain byte comparison decide.
    if (folded != foldedAfter)
        return folded;
    return a < b; // names that differ only in case: a fixed order all the same
}

} // namespace

std::vector<std::string> ListOrdinaryFiles(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return names;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        // With flags 0 the call follows symbolic links, so a link to a regular file is listed; a
        // dangling one fails here and is skipped.
        if (::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

} // namespace core
