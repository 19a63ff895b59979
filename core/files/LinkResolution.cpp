#include "core/files/LinkResolution.h"

#include "core/files/FileError.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

// The kernel's limit on links followed for one name.
constexpr int MaxLinkHops = 40;

std::string DirectoryPartOf(const std::string& path)
{
    const std::string directory = DirectoryPart(path);
    return directory.empty() ? std::string(".") : directory;
}

UniqueFd OpenDirectory(int from, const std::string& path, const std::string& name)
{
    int fd;
    do {
        fd = ::openat(from, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowSystemError(errno, name);
    return UniqueFd(fd);
}

std::string ReadLink(int directory, const std::string& entry, std::size_t sizeHint, const std::string& name)
{
    std::vector<char> text(sizeHint + 1);
    for (;;) {
        const ssize_t length = ::readlinkat(directory, entry.c_str(), text.data(), text.size());
        if (length < 0)
            ThrowSystemError(errno, name);
        if (static_cast<std::size_t>(length) < text.size())
            return std::string(text.data(), static_cast<std::size_t>(length));
        text.resize(text.size() * 2); // the link grew since its status was read
    }
}

} // namespace

bool MayFollowLink(const struct stat& directory, const struct stat& link, uid_t follower)
{
    constexpr mode_t Shared = S_ISVTX | S_IWOTH;
    return link.st_uid == follower || (directory.st_mode & Shared) != Shared || link.st_uid == directory.st_uid;
}

ResolvedName ResolveLastPart(const std::string& name)
{
    ResolvedName at;
    at.directory = OpenDirectory(AT_FDCWD, DirectoryPartOf(name), name);
    at.entry = FileNamePart(name);
    for (int hop = 0;; ++hop) {
        if (at.entry.empty() || at.entry == "." || at.entry == "..")
            throw FileError(FileCause::IsDirectory, name, EISDIR);
        struct stat st {};
        if (::fstatat(at.directory.Get(), at.entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                ThrowSystemError(errno, name);
            return at;
        }
        if (!S_ISLNK(st.st_mode)) {
            at.exists = true;
            return at;
        }
        struct stat directory {};
        if (::fstat(at.directory.Get(), &directory) != 0)
            ThrowSystemError(errno, name);
        if (!MayFollowLink(directory, st, ::geteuid()))
            throw FileError(FileCause::AccessDenied, name, EACCES);
        if (hop == MaxLinkHops)
            ThrowSystemError(ELOOP, name);
        const std::string text = ReadLink(at.directory.Get(), at.entry, static_cast<std::size_t>(st.st_size), name);
        if (text.empty())
            throw FileError(FileCause::NotFound, name, ENOENT);
        // A relative link is read from the directory that holds it.
        at.directory = OpenDirectory(at.directory.Get(), DirectoryPartOf(text), name);
        at.entry = FileNamePart(text);
    }
}

} // namespace core
