#pragma once

#include "core/files/FileError.h"
#include "core/files/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace core {

// Which file a name led to when it was opened: what tells a file replaced
// under the same name (by a rename) from the one that was there.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file opened for reading and writing under the program's sharing rule:
// while it is open, no other program that takes locks (of either kind,
// record or flock) and no second open inside this program can open it for
// writing. Every call is checked and throws FileError on failure. The file is
// released by the destructor, so a handler that stops on a failure never
// leaves it open.
class CheckedFile {
public:
    // Opens an existing regular file. Anything else is refused without being
    // opened (see NotAFile: a directory IsDirectory, a device or a pipe
    // AccessDenied), and so is, with AccessDenied, a
    // file without any write permission bit, whoever asks, root too, and a
    // name that leads through a link another user planted in a shared
    // directory, at its end or in its folder part (see ResolveName). An
    // empty name throws NoInputName.
    static CheckedFile OpenExisting(const std::string& name);
    // Opens an existing regular file for reading only, under shared locks:
    // any number of readers at once, but no program that holds a file
    // locked for writing, and no output of this program onto it. A file
    // without write permission opens; writes to it fail. Links are followed
    // as for OpenExisting.
    static CheckedFile OpenForReading(const std::string& name);

    CheckedFile(CheckedFile&& other) noexcept;
    CheckedFile& operator=(CheckedFile&& other) noexcept;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;
    ~CheckedFile();

    // Reads up to count bytes; fewer, down to none, only at the end of the file.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads exactly count bytes or throws ShortRead.
    void ReadExact(void* buffer, std::size_t count);
    // Writes all count bytes or throws (ShortWrite when the medium takes fewer).
    void WriteExact(const void* buffer, std::size_t count);
    // Asks the file system to set aside room for the first bytes of the file
    // without changing its length, so that the writes that follow need not
    // find room block by block. Only a hint: any failure is ignored and the
    // writes report their own.
    void Reserve(std::uint64_t bytes) noexcept;
    // Gives back room set aside beyond the file's end.
    void DropReserve();
    void Seek(std::uint64_t offset);
    std::uint64_t Size() const;
    // Closes the file and reports a failing close; the destructor closes
    // quietly if Close was not called.
    void Close();

    [[nodiscard]] bool IsOpen() const noexcept { return fd_ >= 0; }
    FileIdentity Identity() const noexcept { return {device_, inode_}; }
    const std::string& Name() const noexcept { return name_; }
    int Descriptor() const noexcept { return fd_; }

private:
    friend class ReplacementFile;

    CheckedFile(int fd, std::string name, dev_t device, ino_t inode)
        : fd_(fd), name_(std::move(name)), device_(device), inode_(inode)
    {
    }
    // OpenExisting for an entry of a directory (a descriptor) whose links
    // were followed already; name is the name in messages.
    static CheckedFile OpenAt(int directory, const std::string& entry, std::string name);
    // Checks that an open descriptor leads to a regular file, registers and
    // locks it (shared when it is open for reading only).
    enum class Access { ReadWrite, ReadOnly };
    static CheckedFile Adopt(UniqueFd fd, std::string name, Access access = Access::ReadWrite);
    void Release() noexcept;
    [[noreturn]] void Fail(int error) const;

    int fd_ = -1;
    std::string name_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::uint64_t reserved_ = 0;
};

} // namespace core
