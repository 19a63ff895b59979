/*
 * Takes the pair of locks that marks an open file as being read or written, and keeps a
 * process-wide set of held files. Both public lock calls go through Lock, which takes the record
 * lock first and then, unless the file system carries flock out as a record lock, the flock. A
 * conflict is thrown as Sharing, a lock kind that is not supported is passed over, and other
 * errors are thrown. The set stands apart from the locks: an entry stays until Remove is called
 * for it.
 */
#include "core/files/FileLocks.h"

#include "core/files/FileError.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/vfs.h>

namespace core {

namespace {

constexpr std::uint32_t NfsMagic = 0x6969;
constexpr std::uint32_t SmbMagic = 0x517B;
constexpr std::uint32_t CifsMagic = 0xFF534D42;
constexpr std::uint32_t Smb2Magic = 0xFE534D42;

// The file system has no such locks (or the kernel lacks the kind).
bool Unsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

// The descriptor must be open for writing for F_WRLCK and for reading for F_RDLCK. Otherwise fcntl
// fails with EBADF, which is thrown.
void TakeRecordLock(int fd, const std::string& name, short type)
{
    // The braces also zero l_pid, which the F_OFD commands require. With another value they fail
    // with EINVAL, which Unsupported would take for a missing lock kind.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however long it grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return;
    const int error = errno;
    if (error == EAGAIN || error == EACCES)
        throw FileError(FileCause::Sharing, name, error);
    if (!Unsupported(error))
        ThrowSystemError(error, name);
}

void TakeFlock(int fd, const std::string& name, int kind)
{
    if (::flock(fd, kind | LOCK_NB) == 0)
        return;
    const int error = errno;
    if (error == EWOULDBLOCK)
        throw FileError(FileCause::Sharing, name, error);
    if (!Unsupported(error))
        ThrowSystemError(error, name);
}

struct Registry {
    std::mutex mutex;
    std::set<std::pair<dev_t, ino_t>> held;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

bool FlockIsRecordLock(std::uint32_t fileSystemMagic)
{
    return fileSystemMagic == NfsMagic || fileSystemMagic == SmbMagic || fileSystemMagic == CifsMagic
           || fileSystemMagic == Smb2Magic;
}

namespace {

void Lock(int fd, const std::string& name, short recordType, int flockKind)
{
    // If the flock below throws, this lock stays until the open file description is closed.
    TakeRecordLock(fd, name, recordType);
    struct statfs fs {};
    if (::fstatfs(fd, &fs) == 0 && FlockIsRecordLock(static_cast<std::uint32_t>(fs.f_type)))
        return;
    TakeFlock(fd, name, flockKind);
}

} // namespace

void LockExclusive(int fd, const std::string& name) { Lock(fd, name, F_WRLCK, LOCK_EX); }

void LockShared(int fd, const std::string& name) { Lock(fd, name, F_RDLCK, LOCK_SH); }

bool OpenFiles::Add(dev_t device, ino_t inode)
{
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> guard(r.mutex);
    return r.held.insert({device, inode}).second;
}

void OpenFiles::Remove(dev_t device, ino_t inode)
{
    Registry& r = TheRegistry();
    const std::lock_guard<std::mutex> guard(r.mutex);
    r.held.erase({device, inode});
}

} // namespace core
