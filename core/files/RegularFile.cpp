/*
 * Fills one RegularOpen in two steps, st and found from a look at the entry, then fd from the
 * open; an early return leaves the later fields at their defaults and the reason in error.
 */
#include "core/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

template <typename Open>
int Retried(Open open)
{
    int fd;
    do {
        fd = open();
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

RegularOpen OpenRegular(int directory, const std::string& path, int access, bool followLink)
{
    RegularOpen result;
    const int noFollow = followLink ? 0 : O_NOFOLLOW;
    // With O_PATH, O_NOFOLLOW gives a handle on the link itself, which then fails the S_ISREG test
    // with EINVAL.
    const UniqueFd handle(Retried([&] { return ::openat(directory, path.c_str(), O_PATH | O_CLOEXEC | noFollow); }));
    if (!handle || ::fstat(handle.Get(), &result.st) != 0) {
        result.error = errno;
        return result;
    }
    result.found = true;
    if (!S_ISREG(result.st.st_mode)) {
        result.error = S_ISDIR(result.st.st_mode) ? EISDIR : EINVAL;
        return result;
    }
    result.regular = true;
    const int flags = access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const std::string viaHandle = "/proc/self/fd/" + std::to_string(handle.Get());
    // No noFollow here: the /proc entry is itself a link, and O_NOFOLLOW would refuse it.
    result.fd = UniqueFd(Retried([&] { return ::open(viaHandle.c_str(), flags); }));
    if (!result.fd && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        // No /proc mounted: the name once more, and only the same file counts.
        result.fd = UniqueFd(Retried([&] { return ::openat(directory, path.c_str(), flags | noFollow); }));
        struct stat now {};
        if (result.fd && (::fstat(result.fd.Get(), &now) != 0 || !SameFile(now, result.st))) {
            result.fd.Reset();
            // Set after Reset, which may change errno, since the code below copies it into error.
            errno = ENOENT;
        }
    }
    if (!result.fd)
        result.error = errno;
    return result;
}

} // namespace core
