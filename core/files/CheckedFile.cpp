/*
 * Opens regular files, holds them registered and locked while open, and turns failing system calls
 * into FileError. Both ways of opening resolve the name first, open the entry relative to the
 * directory found, and pass the descriptor to Adopt, which checks, registers and locks it. From
 * then on the object owns the descriptor and its entry in OpenFiles, and gives up both together
 * through Close or the destructor. An fd_ of -1 marks an object that owns neither.
 */
#include "core/files/CheckedFile.h"

#include "core/files/FileLocks.h"
#include "core/files/LinkResolution.h"
#include "core/files/RegularFile.h"

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace core {

namespace {

constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// The directory and entry an existing file's name leads to.
ResolvedName Existing(const std::string& name)
{
    if (name.empty())
        throw FileError(FileCause::NoInputName, name);
    ResolvedName at = ResolveName(name);
    if (!at.exists)
        ThrowSystemError(ENOENT, name);
    return at;
}

} // namespace

CheckedFile CheckedFile::OpenExisting(const std::string& name)
{
    const ResolvedName at = Existing(name);
    return OpenAt(at.directory.Get(), at.entry, name);
}

CheckedFile CheckedFile::OpenForReading(const std::string& name)
{
    const ResolvedName at = Existing(name);
    // The type is tested before the descriptor, so a directory or a device is reported as what it
    // is and not by the error code of an open.
    RegularOpen opened = OpenRegular(at.directory.Get(), at.entry, O_RDONLY, false);
    if (opened.found && !opened.regular)
        throw NotAFile(name, opened.st.st_mode);
    if (!opened.fd)
        ThrowSystemError(opened.error, name);
    CheckedFile file = Adopt(std::move(opened.fd), name, Access::ReadOnly);
    ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return file;
}

CheckedFile CheckedFile::OpenAt(int directory, const std::string& entry, std::string name)
{
    RegularOpen opened = OpenRegular(directory, entry, O_RDWR, false);
    if (opened.found && !opened.regular)
        throw NotAFile(name, opened.st.st_mode);
    // The file's mode says whether it may be changed; root's right to write
    // anyway is no reason to change a file its owner made read-only, nor
    // even to open it for writing.
    if (opened.found && (opened.st.st_mode & AnyWriteBit) == 0)
        throw FileError(FileCause::AccessDenied, name, EACCES);
    if (!opened.fd)
        ThrowSystemError(opened.error, name);
    CheckedFile file = Adopt(std::move(opened.fd), std::move(name));
    ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return file;
}

// Checks the type on the descriptor itself, so the answer is about the file really opened,
// whatever its name leads to by now. The order matters: type, then registration, then the object,
// then the lock.
CheckedFile CheckedFile::Adopt(UniqueFd fd, std::string name, Access access)
{
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        ThrowSystemError(errno, name);
    // Only a regular file is read and written in blocks: a pipe would stall
    // the program at its first full buffer, and a device is no file at all.
    if (!S_ISREG(st.st_mode))
        throw NotAFile(name, st.st_mode);
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    // Device and inode are the key, so two hard links to one file count as the same file. A
    // refusal here comes before the object exists; its destructor would otherwise remove the entry
    // of the open that is already registered.
    if (!OpenFiles::Add(st.st_dev, st.st_ino))
        throw FileError(FileCause::Sharing, name, EBUSY);
    CheckedFile file(fd.Release(), std::move(name), st.st_dev, st.st_ino);
    // A failure releases the file again.
    if (access == Access::ReadOnly)
        LockShared(file.fd_, file.name_);
    else
        LockExclusive(file.fd_, file.name_);
    return file;
}

// The source is left with -1, so its destructor neither closes the descriptor nor removes the
// registration that now belongs to this object.
CheckedFile::CheckedFile(CheckedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), device_(other.device_), inode_(other.inode_),
      reserved_(other.reserved_)
{
}

CheckedFile& CheckedFile::operator=(CheckedFile&& other) noexcept
{
    if (this != &other) {
        // What this object held must go first: once fd_ and the identity are overwritten, the old
        // descriptor could not be closed nor its entry removed.
        Release();
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        device_ = other.device_;
        inode_ = other.inode_;
        reserved_ = other.reserved_;
    }
    return *this;
}

CheckedFile::~CheckedFile() { Release(); }

void CheckedFile::Release() noexcept
{
    // Covers moved-from and already closed objects, whose device_ and inode_ still name a file
    // that another object may have registered.
    if (fd_ < 0)
        return;
    OpenFiles::Remove(device_, inode_);
    ::close(std::exchange(fd_, -1));
}

void CheckedFile::Fail(int error) const { ThrowSystemError(error, name_); }

std::size_t CheckedFile::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // One read may return less than was asked for, so the loop goes on until the count is full or
    // the file ends. A signal that interrupts before any byte arrives is simply retried.
    while (done < count) {
        const ssize_t got = ::read(fd_, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(fd_ < 0 ? EBADF : errno);
        }
        if (got == 0)
            break; // end of file
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void CheckedFile::ReadExact(void* buffer, std::size_t count)
{
    if (Read(buffer, count) != count)
        throw FileError(FileCause::ShortRead, name_);
}

void CheckedFile::WriteExact(const void* buffer, std::size_t count)
{
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(fd_, in + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        // Writing nothing without an error would otherwise keep this loop turning for ever.
        if (put == 0)
            throw FileError(FileCause::ShortWrite, name_);
        done += static_cast<std::size_t>(put);
    }
}

void CheckedFile::Reserve(std::uint64_t bytes) noexcept
{
    if (fd_ < 0 || bytes == 0)
        return;
#if defined(__linux__)
    // A memory-backed file system would only fill pages with zeros that the
    // writes then overwrite.
    struct statfs fs {};
    if (::fstatfs(fd_, &fs) == 0 && fs.f_type == TMPFS_MAGIC)
        return;
    // KEEP_SIZE leaves the length that Size reports unchanged. The amount is noted only on
    // success, so after a refusal DropReserve has nothing to undo.
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0)
        reserved_ = bytes;
#endif
}

void CheckedFile::DropReserve()
{
    if (reserved_ == 0)
        return;
    const std::uint64_t size = Size();
    // With 8 MiB set aside and 3 MiB written, the file is cut at 3 MiB and the other 5 go back. A
    // file that reached the reserved size has nothing beyond its end to free.
    if (size < reserved_) {
        // Cutting a file to its own length frees what lies beyond its end.
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
            Fail(errno);
    }
    reserved_ = 0;
}

void CheckedFile::Seek(std::uint64_t offset)
{
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        Fail(errno);
}

std::uint64_t CheckedFile::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        Fail(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

void CheckedFile::Close()
{
    if (fd_ < 0)
        return;
    OpenFiles::Remove(device_, inode_);
    // fd_ is already -1 when a failure is thrown, so the destructor will not close the same number
    // again, which might by then belong to another file.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        Fail(errno);
}

} // namespace core
