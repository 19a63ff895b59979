#include "core/files/ReplacementFile.h"

#include "core/files/FileLocks.h"

#include <cerrno>
#include <memory>
#include <random>
#include <utility>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr int MaxLinkHops = 40;
constexpr std::string_view LeftOverMark = ".cartwerk-";

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks in the last part of the name to the file they lead to.
// A link that leads nowhere yet gives the name it would create.
std::string FollowLinks(const std::string& name)
{
    std::string path = name;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            ThrowSystemError(errno, name);
        const std::string link(text.data(), static_cast<std::size_t>(length));
        if (link.empty())
            throw FileError(FileCause::NotFound, name, ENOENT);
        if (link.front() == '/' || path.find('/') == std::string::npos)
            path = link;
        else
            path = DirectoryOf(path) + "/" + link;
    }
    throw FileError(FileCause::Other, name, ELOOP);
}

std::string RandomSuffix()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = letters[pick(random)];
    return suffix;
}

std::string HiddenName(const std::string& target)
{
    const std::string directory = DirectoryOf(target);
    return (directory == "/" ? std::string() : directory) + "/." + BaseOf(target) + std::string(LeftOverMark)
        + RandomSuffix();
}

// A hidden file that nobody holds locked was left by a killed program.
void RemoveLeftOvers(const std::string& target)
{
    const std::string directory = DirectoryOf(target);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), &::closedir);
    if (!dir)
        return;
    const std::string base = BaseOf(target);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!ReplacementFile::IsLeftOverFor(entry->d_name, base))
            continue;
        const UniqueFd fd(::openat(::dirfd(dir.get()), entry->d_name,
                                   O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd.Get(), F_OFD_SETLK, &lock) == 0)
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
}

// Gives an unnamed file a hidden name beside the target.
std::string NameUnnamed(int fd, const std::string& target, const std::string& userName)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = HiddenName(target);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        int error = errno;
        if (error == ENOENT) {
            // No /proc here: the descriptor itself, which needs a privilege.
            if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
                return name;
            error = errno;
        }
        if (error != EEXIST)
            ThrowSystemError(error, userName);
    }
    ThrowSystemError(EEXIST, userName);
}

} // namespace

bool ReplacementFile::IsLeftOverFor(const std::string& entryName, const std::string& targetName)
{
    const std::string prefix = "." + targetName + std::string(LeftOverMark);
    return entryName.size() == prefix.size() + 8 && entryName.compare(0, prefix.size(), prefix) == 0;
}

ReplacementFile ReplacementFile::Create(const std::string& name)
{
    return Prepare(name, Kind::Unnamed);
}

ReplacementFile ReplacementFile::CreateNamed(const std::string& name)
{
    return Prepare(name, Kind::Named);
}

ReplacementFile ReplacementFile::Prepare(const std::string& name, Kind kind)
{
    if (name.empty())
        throw FileError(FileCause::NoOutputName, name);
    ReplacementFile out;
    out.name_ = name;
    out.target_ = FollowLinks(name);

    struct stat st {};
    if (::stat(out.target_.c_str(), &st) == 0) {
        // Only a file can be replaced: a new file in the place of a device
        // would be no copy, and a directory is no output.
        if (!S_ISREG(st.st_mode))
            throw FileError(FileCause::AccessDenied, name, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        // Held, locked, until the new file takes its place.
        out.existing_.emplace(CheckedFile::OpenExisting(out.target_));
    } else if (errno != ENOENT) {
        ThrowSystemError(errno, name);
    }
    RemoveLeftOvers(out.target_);

    const std::string directory = DirectoryOf(out.target_);
    int fd = -1;
    if (kind == Kind::Unnamed) {
        fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            ThrowSystemError(errno, name);
    }
    if (fd < 0) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            out.tempName_ = HiddenName(out.target_);
            fd = ::open(out.tempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                out.tempName_.clear();
                ThrowSystemError(errno, name);
            }
        }
        if (fd < 0) {
            out.tempName_.clear();
            ThrowSystemError(EEXIST, name);
        }
    }
    out.temp_.emplace(CheckedFile::Adopt(UniqueFd(fd), name, CheckedFile::Origin::CreatedHere));

    if (out.existing_) {
        struct stat old {};
        if (::fstat(out.existing_->Descriptor(), &old) == 0) {
            const int tempFd = out.temp_->Descriptor();
            if (::fchown(tempFd, old.st_uid, old.st_gid) != 0) {
                // Not ours to give away; the new file stays ours, as with cp.
            }
            ::fchmod(tempFd, old.st_mode & 07777);
        }
    }
    return out;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : name_(std::move(other.name_))
    , target_(std::move(other.target_))
    , tempName_(std::exchange(other.tempName_, {}))
    , existing_(std::move(other.existing_))
    , temp_(std::move(other.temp_))
    , done_(std::exchange(other.done_, true))
{
}

ReplacementFile::~ReplacementFile()
{
    if (!done_ && !tempName_.empty())
        ::unlink(tempName_.c_str());
}

void ReplacementFile::Commit()
{
    if (tempName_.empty())
        tempName_ = NameUnnamed(temp_->Descriptor(), target_, name_);
    temp_->Close(); // a failing close (a network file system's late write error) keeps the old file
    if (::rename(tempName_.c_str(), target_.c_str()) != 0)
        ThrowSystemError(errno, name_);
    done_ = true;
    tempName_.clear();
    existing_.reset();
}

} // namespace core
