#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace core {

// Whether the kernel carries out flock() on this file system (by its statfs
// magic number) through record locks, as NFS and SMB/CIFS do. There a flock
// and a record lock of the same program refuse each other, and a record
// lock alone already meets every other program's flock.
[[nodiscard]] bool FlockIsRecordLock(std::uint32_t fileSystemMagic);

// Takes, without waiting, the two exclusive locks that stand for "opened
// for writing": an open-file-description record lock on the whole file and
// a flock, so that a program holding either kind keeps us out (Sharing).
// Both belong to the open file description, so they also refuse a second
// open of the same file inside this process. Where the file system takes
// no locks at all, nothing is taken; the registry below still guards.
void LockExclusive(int fd, const std::string& name);
// The same for "opened for reading": shared locks, which any number of
// readers take together and which keep out only a program that writes.
void LockShared(int fd, const std::string& name);

// The files this process holds open, by device and inode. It keeps a second
// open of a held file out also where the file system takes no locks, so an
// output that leads back to the input is refused before anything is written.
class OpenFiles {
public:
    // False when the file is held already.
    [[nodiscard]] static bool Add(dev_t device, ino_t inode);
    static void Remove(dev_t device, ino_t inode);
};

} // namespace core
