#pragma once

#include "core/FileError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

// A file opened for reading and writing under the program's sharing rule:
// while it is open, nobody else who takes advisory locks (another Cartwerk,
// or this one through a second name for the same file) can open it for
// writing. Every call is checked and throws FileError on failure. The file is
// released by the destructor, so a handler that stops on a failure never
// leaves it open.
class CheckedFile {
public:
    // Opens an existing file. An empty name throws NoFileSelected.
    static CheckedFile OpenExisting(const std::string& name);

    // Creates a file or cuts an existing one to length 0. The lock is taken
    // before anything is truncated, so a name that leads to a file this
    // program holds open (the same name, a symlink, a hard link) fails with
    // Sharing and that file keeps every byte. An empty name throws
    // NoOutputName.
    static CheckedFile Create(const std::string& name);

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
    void Seek(std::uint64_t offset);
    std::uint64_t Size() const;
    // Closes the file and reports a failing close; the destructor closes
    // quietly if Close was not called.
    void Close();

    bool IsOpen() const noexcept { return fd_ >= 0; }
    const std::string& Name() const noexcept { return name_; }

private:
    CheckedFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    [[noreturn]] void Fail(int error) const;

    int fd_ = -1;
    std::string name_;
};

} // namespace core
