#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {

class CheckedFile;

// A file's bytes, read once from its start to its end: a file on disk, or
// one packed inside an archive and unpacked in memory as it is read. What
// streams a file (the scan, the conversion, the hashes) and what looks at
// its start (the Cartridge window) can read either.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to count bytes; fewer, down to none, only at the end. A source
    // that can tell damaged bytes (a packed file's check sum) throws its
    // FileError no later than the read that comes back short, so bytes that
    // reach the end without a failure are the file's own.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // How many bytes the source holds, where it can tell before they are read.
    [[nodiscard]] virtual std::optional<std::uint64_t> Size() const = 0;
    // The name that failures carry and messages show.
    virtual const std::string& Name() const = 0;

protected:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
};

// A checked file as a source, read from where its position stands. The
// file stays the caller's: it keeps its lock and its identity, which the
// rules about outputs ask for.
class FileSource final : public ByteSource {
public:
    explicit FileSource(CheckedFile& file) : file_(file) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    [[nodiscard]] std::optional<std::uint64_t> Size() const override;
    const std::string& Name() const override;

private:
    CheckedFile& file_;
};

// Bytes held in memory as a source: an image read whole and changed there,
// to be hashed as a file would be, or the start of an image packed inside
// an archive, read once for the header load and the Cartridge window alike.
// The bytes stay the caller's and must outlive the source.
class MemorySource final : public ByteSource {
public:
    MemorySource(const unsigned char* bytes, std::size_t size, std::string name)
        : bytes_(bytes), size_(size), name_(std::move(name))
    {
    }
    MemorySource(const std::vector<unsigned char>& bytes, std::string name)
        : MemorySource(bytes.data(), bytes.size(), std::move(name))
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override;
    std::optional<std::uint64_t> Size() const override { return size_; }
    const std::string& Name() const override { return name_; }

private:
    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::string name_;
};

// Reads on until bytes holds upTo bytes or the source ends; what bytes held
// before stays, so a look at a file's start can grow as it learns how much
// it needs (the Cartridge window's 0x101000 bytes, a 5101's 0x3FF000).
void ReadUpTo(ByteSource& source, std::vector<unsigned char>& bytes, std::size_t upTo);

} // namespace core
