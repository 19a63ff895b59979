#include "core/files/LinkResolution.h"

#include "core/files/FileError.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <deque>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

// The kernel's limit on links followed for one name.
constexpr int MaxLinkHops = 40;

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == PathSeparator; }

// The parts of a path, without the empty ones and ".", which lead nowhere
// further.
std::deque<std::string> PartsOf(std::string_view path)
{
    std::deque<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find(PathSeparator, at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        at = end + 1;
    }
    return parts;
}

bool EndsInADirectory(const std::string& entry) { return entry.empty() || entry == "." || entry == ".."; }

std::string ReadLink(int directory, const std::string& entry, std::size_t sizeHint, const std::string& name)
{
    // readlinkat cuts a long text without an error, so a full buffer may be incomplete. The extra
    // byte lets a text of the expected size come back shorter than the buffer, which proves it
    // whole.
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

// A walk along a name, one directory at a time, each held as a path handle.
// It starts in the current directory, or at the root for an absolute path.
class Walk {
public:
    explicit Walk(const std::string& name) : name_(name) {}

    // What a walk does at a part that is not there, or that is the last and
    // no directory: it fails, or it stops and leaves the rest as written.
    enum class AtTheEnd { Fail, Stop };

    // Goes through the directories of path from where the walk stands.
    // Gives back what is left unwalked (empty unless it stopped).
    std::string Through(std::string_view path, AtTheEnd atTheEnd = AtTheEnd::Fail)
    {
        Start(path);
        std::deque<std::string> parts = PartsOf(path);
        while (!parts.empty()) {
            std::string part = std::move(parts.front());
            parts.pop_front();
            // A directory that is no link opens as it is (".." is never a
            // link); only what does not is looked at.
            UniqueFd next = TryOpen(at_.Get(), part.c_str());
            if (next) {
                Enter(std::move(next), part);
                continue;
            }
            const int error = errno;
            if (error == ENOENT && atTheEnd == AtTheEnd::Stop)
                return Rest(part, parts);
            struct stat st {};
            if ((error != ENOTDIR && error != ELOOP)
                || ::fstatat(at_.Get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                ThrowSystemError(error, name_);
            if (S_ISLNK(st.st_mode)) {
                const std::string text = Follow(part, st);
                Start(text);
                std::deque<std::string> more = PartsOf(text);
                parts.insert(parts.begin(), more.begin(), more.end());
                continue;
            }
            if (parts.empty() && atTheEnd == AtTheEnd::Stop)
                return Rest(part, parts);
            ThrowSystemError(ENOTDIR, name_); // a file, or a directory only since the open
        }
        return {};
    }

    // The text of the link entry of the directory the walk stands in (st is
    // its status), when the rule lets it be followed.
    std::string Follow(const std::string& entry, const struct stat& st)
    {
        struct stat directory {};
        if (::fstat(at_.Get(), &directory) != 0)
            ThrowSystemError(errno, name_);
        if (!MayFollowLink(directory, st, ::geteuid()))
            throw FileError(FileCause::AccessDenied, name_, EACCES);
        if (++hops_ > MaxLinkHops)
            ThrowSystemError(ELOOP, name_);
        std::string text = ReadLink(at_.Get(), entry, static_cast<std::size_t>(st.st_size), name_);
        if (text.empty())
            throw FileError(FileCause::NotFound, name_, ENOENT);
        return text;
    }

    int Directory() const noexcept { return at_.Get(); }
    UniqueFd TakeDirectory() noexcept { return std::move(at_); }

    // Where the walk stands, written without links.
    std::string Path() const
    {
        std::string path = absolute_ ? std::string(1, PathSeparator) : std::string();
        for (const std::string& part : real_) {
            if (!path.empty() && path.back() != PathSeparator)
                path += PathSeparator;
            path += part;
        }
        return path.empty() ? std::string(".") : path;
    }

private:
    // An absolute path (or link text) goes back to the root.
    void Start(std::string_view path)
    {
        if (IsAbsolute(path)) {
            at_ = Open(AT_FDCWD, "/");
            absolute_ = true;
            real_.clear();
        } else if (!at_) {
            at_ = Open(AT_FDCWD, ".");
        }
    }

    // Steps into a directory opened from where the walk stood.
    void Enter(UniqueFd directory, const std::string& part)
    {
        at_ = std::move(directory);
        if (part != "..")
            real_.push_back(part);
        else if (!real_.empty() && real_.back() != "..")
            real_.pop_back();
        else if (!absolute_)
            real_.push_back(part); // above the current directory
    }

    // A directory at part of from, never through a link there; errno tells
    // why not.
    static UniqueFd TryOpen(int from, const char* part)
    {
        int fd;
        do {
            fd = ::openat(from, part, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        return UniqueFd(fd);
    }

    UniqueFd Open(int from, const char* part) const
    {
        UniqueFd fd = TryOpen(from, part);
        if (!fd)
            ThrowSystemError(errno, name_);
        return fd;
    }

    static std::string Rest(const std::string& part, const std::deque<std::string>& parts)
    {
        std::string rest = part;
        for (const std::string& next : parts)
            rest.append(1, PathSeparator).append(next);
        return rest;
    }

    const std::string& name_;
    UniqueFd at_;
    bool absolute_ = false;
    std::vector<std::string> real_; // the directories from the start, links followed
    int hops_ = 0;
};

} // namespace

bool MayFollowLink(const struct stat& directory, const struct stat& link, uid_t follower)
{
    constexpr mode_t Shared = S_ISVTX | S_IWOTH;
    return link.st_uid == follower || (directory.st_mode & Shared) != Shared || link.st_uid == directory.st_uid;
}

ResolvedName ResolveName(const std::string& name)
{
    Walk walk(name);
    walk.Through(DirectoryPart(name));
    std::string entry = FileNamePart(name);
    for (;;) {
        if (EndsInADirectory(entry))
            throw FileError(FileCause::IsDirectory, name, EISDIR);
        struct stat st {};
        if (::fstatat(walk.Directory(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                ThrowSystemError(errno, name);
            return {walk.TakeDirectory(), std::move(entry), false};
        }
        if (!S_ISLNK(st.st_mode))
            return {walk.TakeDirectory(), std::move(entry), true};
        // A link's own folder part is walked like the name's, from the
        // directory that holds the link when it is relative.
        const std::string text = walk.Follow(entry, st);
        walk.Through(DirectoryPart(text));
        entry = FileNamePart(text);
    }
}

ResolvedName ResolveFolder(const std::string& name)
{
    Walk walk(name);
    walk.Through(DirectoryPart(name));
    std::string entry = FileNamePart(name);
    if (EndsInADirectory(entry))
        throw FileError(FileCause::AccessDenied, name, EISDIR);
    return {walk.TakeDirectory(), std::move(entry), false};
}

UniqueFd OpenDirectory(const std::string& path, const std::string& name)
{
    Walk walk(name);
    walk.Through(path);
    return walk.TakeDirectory();
}

std::string PathWithoutLinks(const std::string& path)
{
    Walk walk(path);
    const std::string rest = walk.Through(path, Walk::AtTheEnd::Stop);
    if (rest.empty())
        return walk.Path();
    return walk.Path() == "." ? rest : JoinDirectoryAndName(walk.Path(), rest);
}

} // namespace core
