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
    passwd entry {};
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
    if (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return (home == "/" ? std::string() : home) + belowHome;
}

} // namespace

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
