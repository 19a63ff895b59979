#include "core/files/ReplacementFile.h"

#include "core/files/LeftOvers.h"
#include "core/files/LinkResolution.h"
#include "core/files/Mirrors.h"
#include "core/files/Permissions.h"
#include "core/files/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr int NameAttempts = 100;

// Until it replaces a file, the new one is its writer's alone; a file of a
// new name is made as any program makes one (the umask, a default ACL).
constexpr mode_t ReplacingMode = 0600;
constexpr mode_t NewFileMode = 0666;

bool SameFile(const struct stat& a, FileIdentity b) { return a.st_dev == b.device && a.st_ino == b.inode; }

// Gives an open file (an unnamed one) a name in a directory; 0 or the
// system's error, EEXIST when the name is taken.
int LinkOpenFile(int fd, int directory, const std::string& name)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, procPath.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // No /proc here: the descriptor itself, which needs a privilege.
    return ::linkat(fd, "", directory, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

} // namespace

ReplacementFile ReplacementFile::Create(const std::string& name)
{
    return Prepare(name, Kind::Unnamed, nullptr, ExistingOutput::Replace);
}

ReplacementFile ReplacementFile::Create(const std::string& name, const CheckedFile& input, ExistingOutput existing)
{
    return Prepare(name, Kind::Unnamed, &input, existing);
}

ReplacementFile ReplacementFile::CreateNamed(const std::string& name, ExistingOutput existing)
{
    return Prepare(name, Kind::Named, nullptr, existing);
}

ReplacementFile ReplacementFile::Prepare(const std::string& name, Kind kind, const CheckedFile* input,
                                         ExistingOutput existing)
{
    if (name.empty())
        throw FileError(FileCause::NoOutputName, name);
    ReplacementFile out;
    out.name_ = name;
    out.whenExisting_ = existing;
    ResolvedName target = ResolveName(name);
    out.directory_ = std::move(target.directory);
    out.entry_ = std::move(target.entry);
    // A name its directory cannot take would fail only at the rename, after the whole copy.
    if (out.entry_.size() > LongestNameIn(out.directory_.Get()))
        ThrowSystemError(ENAMETOOLONG, name);
    if (target.exists) {
        if (input)
            out.RefuseTheInput(*input, existing);
        if (existing == ExistingOutput::Keep) {
            // A directory there is no file to keep: saying so tells what is wrong with the name.
            struct stat there {};
            if (::fstatat(out.directory_.Get(), out.entry_.c_str(), &there, 0) == 0 && !S_ISREG(there.st_mode))
                throw NotAFile(name, there.st_mode);
            throw FileError(FileCause::OutputExists, name, EEXIST);
        }
        // Held, locked, until the new file takes its place.
        out.existing_.emplace(CheckedFile::OpenAt(out.directory_.Get(), out.entry_, name));
        if (input && LooksLikeOneFile(input->Descriptor(), out.existing_->Descriptor()))
            throw FileError(FileCause::OutputIsInput, name);
    }
    RemoveLeftOvers(out.directory_.Get());

    const mode_t mode = out.existing_ ? ReplacingMode : NewFileMode;
    out.temp_.emplace(kind == Kind::Unnamed ? out.CreateUnnamed(mode) : out.CreateHidden(mode));
    if (out.existing_)
        CarryOverPermissions(out.existing_->Descriptor(), out.temp_->Descriptor(), name);
    return out;
}

// The input under the output's name. By identity first: an input opened
// for reading only may have no write permission, and opening it as the
// file to replace would then call it read-only instead of the input. A
// file that is only kept is not held, so it is looked at here for the
// signs of a mirror; a file to replace is looked at once it is held.
void ReplacementFile::RefuseTheInput(const CheckedFile& input, ExistingOutput existing) const
{
    struct stat there {};
    if (::fstatat(directory_.Get(), entry_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(there, input.Identity()))
        throw FileError(FileCause::OutputIsInput, name_);
    if (existing == ExistingOutput::Keep) {
        const RegularOpen opened = OpenRegular(directory_.Get(), entry_, O_RDONLY, false);
        if (opened.fd && LooksLikeOneFile(input.Descriptor(), opened.fd.Get()))
            throw FileError(FileCause::OutputIsInput, name_);
    }
}

CheckedFile ReplacementFile::CreateUnnamed(mode_t mode)
{
    const int fd = ::openat(directory_.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0)
        return CheckedFile::Adopt(UniqueFd(fd), name_);
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        ThrowSystemError(errno, name_);
    return CreateHidden(mode);
}

CheckedFile ReplacementFile::CreateHidden(mode_t mode)
{
    const std::size_t nameMax = LongestNameIn(directory_.Get());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string hidden = TemporaryNameFor(entry_, nameMax);
        const int fd =
            ::openat(directory_.Get(), hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            ThrowSystemError(errno, name_);
        // Another program's clean-up may take it for a leftover until it is
        // locked: then it is gone or busy, and another name is tried.
        std::optional<CheckedFile> file;
        try {
            file.emplace(CheckedFile::Adopt(UniqueFd(fd), name_));
        } catch (const FileError& failure) {
            if (failure.cause() != FileCause::Sharing)
                throw;
            continue;
        }
        struct stat named {};
        if (::fstatat(directory_.Get(), hidden.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
            || !SameFile(named, file->Identity()))
            continue;
        tempName_ = hidden;
        return std::move(*file);
    }
    ThrowSystemError(EEXIST, name_);
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : name_(std::move(other.name_)), directory_(std::move(other.directory_)), entry_(std::move(other.entry_)),
      tempName_(std::exchange(other.tempName_, {})), existing_(std::move(other.existing_)),
      temp_(std::move(other.temp_)), whenExisting_(other.whenExisting_), done_(std::exchange(other.done_, true))
{
}

ReplacementFile::~ReplacementFile()
{
    if (!done_ && !tempName_.empty())
        ::unlinkat(directory_.Get(), tempName_.c_str(), 0);
}

// Gives the unnamed file a hidden name beside the one it is to take.
void ReplacementFile::NameTheUnnamed()
{
    const std::size_t nameMax = LongestNameIn(directory_.Get());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string hidden = TemporaryNameFor(entry_, nameMax);
        const int error = LinkOpenFile(temp_->Descriptor(), directory_.Get(), hidden);
        if (error == 0) {
            tempName_ = hidden;
            return;
        }
        if (error != EEXIST)
            ThrowSystemError(error, name_);
    }
    ThrowSystemError(EEXIST, name_);
}

void ReplacementFile::Commit()
{
    if (whenExisting_ == ExistingOutput::Keep)
        PutInAnEmptyPlace();
    else
        PutInPlace();
    done_ = true;
    tempName_.clear();
    existing_.reset();
}

void ReplacementFile::PutInPlace()
{
    if (tempName_.empty())
        NameTheUnnamed();
    // A second descriptor keeps the locks until the rename, so that no
    // clean-up takes the named file for a leftover meanwhile.
    const UniqueFd keepLocks(::fcntl(temp_->Descriptor(), F_DUPFD_CLOEXEC, 0));
    temp_->Close(); // a failing close (a network file system's late write error) keeps the old file
    if (::renameat(directory_.Get(), tempName_.c_str(), directory_.Get(), entry_.c_str()) != 0)
        ThrowSystemError(errno, name_);
}

// The name is taken only while no file has it: a link, or a rename that
// replaces nothing, fails where a plain rename would replace a file that
// appeared while the new one was written.
void ReplacementFile::PutInAnEmptyPlace()
{
    // The unnamed file is linked through the second descriptor, after the
    // close has had its say.
    const UniqueFd keepLocks(::fcntl(temp_->Descriptor(), F_DUPFD_CLOEXEC, 0));
    if (!keepLocks)
        ThrowSystemError(errno, name_);
    temp_->Close();
    int error = 0;
    if (tempName_.empty()) {
        error = LinkOpenFile(keepLocks.Get(), directory_.Get(), entry_);
    } else if (::renameat2(directory_.Get(), tempName_.c_str(), directory_.Get(), entry_.c_str(), RENAME_NOREPLACE)
               != 0) {
        error = errno;
        // A file system without the flag still links without replacing.
        if (error == EINVAL
            && ::linkat(directory_.Get(), tempName_.c_str(), directory_.Get(), entry_.c_str(), 0) == 0) {
            ::unlinkat(directory_.Get(), tempName_.c_str(), 0);
            error = 0;
        } else if (error == EINVAL) {
            error = errno;
        }
    }
    if (error == EEXIST)
        throw FileError(FileCause::OutputExists, name_, EEXIST);
    if (error != 0)
        ThrowSystemError(error, name_);
}

} // namespace core
