#include "core/CheckedFile.h"

// The POSIX file layer. A Windows build puts its own CheckedFile beside this
// one (CreateFile with FILE_SHARE_READ gives the same sharing rule there).

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace core {

namespace {

bool ParentExists(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos)
        return true; // relative to the current directory, which exists
    const std::string parent = slash == 0 ? std::string("/") : name.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileCause CauseOf(int error, const std::string& name)
{
    switch (error) {
    case ENOENT: return ParentExists(name) ? FileCause::NotFound : FileCause::PathNotFound;
    case ENOTDIR: return FileCause::PathNotFound;
    case EMFILE:
    case ENFILE: return FileCause::TooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return FileCause::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FileCause::ShortWrite;
    default: return FileCause::Other;
    }
}

[[noreturn]] void Throw(int error, const std::string& name)
{
    throw FileError(CauseOf(error, name), name, error);
}

// Takes the exclusive lock that stands for "opened for writing". The lock
// belongs to the open file description, so it also conflicts with a second
// open of the same file inside this process.
void LockExclusive(int fd, const std::string& name)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however long it grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return;
    int error = errno;
    if (error == EAGAIN || error == EACCES)
        throw FileError(FileCause::Sharing, name, error);
    // A kernel without OFD locks, or a file system without fcntl locks:
    // try flock, which some of those still have.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return;
    error = errno;
    if (error == EWOULDBLOCK)
        throw FileError(FileCause::Sharing, name, error);
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS)
        return; // no advisory locks here; the in-process registry still guards
    Throw(error, name);
}

// The files this process holds open, by device and inode. It keeps a second
// open of a held file out also where the file system takes no locks, so an
// output that leads back to the input is refused before it is truncated.
class OpenFiles {
public:
    static OpenFiles& Instance()
    {
        static OpenFiles files;
        return files;
    }
    bool Add(const struct stat& st)
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        return held_.insert({st.st_dev, st.st_ino}).second;
    }
    void Remove(int fd)
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return;
        const std::lock_guard<std::mutex> guard(mutex_);
        held_.erase({st.st_dev, st.st_ino});
    }

private:
    std::mutex mutex_;
    std::set<std::pair<dev_t, ino_t>> held_;
};

void Release(int fd)
{
    OpenFiles::Instance().Remove(fd);
    ::close(fd);
}

int OpenLocked(const std::string& name, int flags)
{
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Throw(errno, name);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        Throw(error, name);
    }
    // A directory, a pipe or a socket is no file to read or write in blocks:
    // a pipe would stall the program at its first full buffer.
    if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        ::close(fd);
        throw FileError(FileCause::AccessDenied, name, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!OpenFiles::Instance().Add(st)) {
        ::close(fd);
        throw FileError(FileCause::Sharing, name, EBUSY);
    }
    try {
        LockExclusive(fd, name);
    } catch (...) {
        Release(fd);
        throw;
    }
    return fd;
}

} // namespace

CheckedFile CheckedFile::OpenExisting(const std::string& name)
{
    if (name.empty())
        throw FileError(FileCause::NoFileSelected, name);
    const int fd = OpenLocked(name, O_RDWR);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return CheckedFile(fd, name);
}

CheckedFile CheckedFile::Create(const std::string& name)
{
    if (name.empty())
        throw FileError(FileCause::NoOutputName, name);
    // No O_TRUNC here: the length is cut only once the lock is ours. A file
    // that is already empty (a new one) is left alone: on ext4 a truncate to
    // zero marks the file for a flush of all its data at close, which made
    // every conversion wait for its whole output to be queued for the disk.
    const int fd = OpenLocked(name, O_RDWR | O_CREAT);
    struct stat st {};
    const bool empty = ::fstat(fd, &st) == 0 && st.st_size == 0;
    if (!empty && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        Release(fd);
        Throw(error, name);
    }
    return CheckedFile(fd, name);
}

CheckedFile::CheckedFile(CheckedFile&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_))
{
    other.fd_ = -1;
}

CheckedFile& CheckedFile::operator=(CheckedFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            Release(fd_);
        fd_ = other.fd_;
        name_ = std::move(other.name_);
        other.fd_ = -1;
    }
    return *this;
}

CheckedFile::~CheckedFile()
{
    if (fd_ >= 0)
        Release(fd_);
}

void CheckedFile::Fail(int error) const
{
    Throw(error, name_);
}

std::size_t CheckedFile::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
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
    ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes));
#endif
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
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0)
        return;
    OpenFiles::Instance().Remove(fd);
    if (::close(fd) != 0 && errno != EINTR)
        Fail(errno);
}

} // namespace core
