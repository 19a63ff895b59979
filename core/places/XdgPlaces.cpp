#include "core/places/XdgPlaces.h"

#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace core {

namespace {

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

std::string Place(const char* variable, const char* belowHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') // a relative one is invalid and to be ignored
        return value;
    std::string home = HomeDirectory();
    // belowHome starts with a slash, so a trailing one is dropped here, and a home of "/" counts
    // as empty below.
    if (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return (home == "/" ? std::string() : home) + belowHome;
}

// The doubt about what st describes; owners are those it may belong to.
std::optional<Doubt> DoubtAbout(const std::string& path, const struct stat& st, bool rootMayOwn)
{
    const uid_t user = ::geteuid();
    if (st.st_uid != user && !(rootMayOwn && st.st_uid == 0))
        return Doubt{path, PlaceDoubt::OtherOwner};
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Doubt{path, PlaceDoubt::WritableByOthers};
    return std::nullopt;
}

} // namespace

std::optional<Doubt> DoubtAboutFolders(const std::string& folder, const std::string& home)
{
    const std::string bottom = CleanPath(folder);
    const std::string top = CleanPath(home);
    const bool below = !top.empty() && (bottom == top || bottom.starts_with(top == "/" ? top : top + "/"));
    const std::vector<std::string> chain = below ? AncestorChain(bottom, top) : std::vector<std::string>{bottom};
    for (const std::string& part : chain) {
        struct stat st {};
        if (::stat(part.c_str(), &st) != 0)
            continue;
        if (auto doubt = DoubtAbout(part, st, part != bottom))
            return doubt;
    }
    return std::nullopt;
}

std::optional<Doubt> DoubtAboutFile(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    // A link's own mode bits say nothing: only its owner counts.
    if (S_ISLNK(st.st_mode))
        st.st_mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    return DoubtAbout(path, st, false);
}

std::string DataHome() { return Place("XDG_DATA_HOME", "/.local/share"); }
std::string CacheHome() { return Place("XDG_CACHE_HOME", "/.cache"); }

void MakeDirectories(const std::string& path)
{
    // Each part is made in its parent as the walk under the rule for
    // planted links reaches it, never through a link another user put on
    // the way.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && part.back() != '/') {
            const std::string parent = DirectoryPart(part);
            const UniqueFd in = OpenDirectory(parent.empty() ? "." : parent, part);
            if (::mkdirat(in.Get(), FileNamePart(part).c_str(), 0700) != 0 && errno != EEXIST)
                ThrowSystemError(errno, part);
        }
        if (end == std::string::npos)
            break;
    }
    OpenDirectory(path, path);
}

} // namespace core
