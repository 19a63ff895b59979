#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/cartridge/ArchiveSignature.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct archive;
struct archive_entry;

namespace core {

// One pass of libarchive over an archive file, from its start: its entries
// one after the other, and the data of the one it stands at. libarchive
// reads the file only through this handle's own buffer, at its own offsets,
// so any number of handles read one file at once, also on several threads.
// Each failure becomes a FileError with the archive's or the member's name.
class ArchiveHandle {
public:
    ArchiveHandle(std::shared_ptr<const ArchiveFile> file, ArchiveKind kind);
    ~ArchiveHandle();
    ArchiveHandle(const ArchiveHandle&) = delete;
    ArchiveHandle& operator=(const ArchiveHandle&) = delete;

    // The next entry's header, or nullptr after the last. The entry stays
    // valid until the next call.
    archive_entry* Next();

    struct Block {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::uint64_t offset = 0; // of its first byte in the entry
    };
    // The next block of the current entry's data, valid until the next call;
    // false at the entry's end. libarchive checks the sums of the formats
    // that keep one per entry (zip, 7z) as it reaches the end; a failure
    // names the member.
    bool NextBlock(Block& block, const std::string& memberName);

    // How many packed bytes the data of this pass has taken from the file,
    // and how many bytes it unpacked to: what a packing ratio is held to.
    // A solid 7z packs its files as one stream, in which a file that repeats
    // an earlier one (a second revision, a bad dump beside the good one)
    // costs almost nothing: only the stream as a whole has a ratio.
    std::uint64_t Consumed() const noexcept { return consumed_; }
    std::uint64_t Unpacked() const noexcept { return unpacked_; }

    const ArchiveFile& File() const noexcept { return *file_; }

    // What libarchive's client callbacks work on.
    struct Client {
        const ArchiveFile* file = nullptr;
        std::vector<unsigned char> buffer;
        std::uint64_t position = 0;
        std::optional<std::uint64_t> soughtTo; // the last seek's target, when the current call made one
        int systemError = 0;
    };

private:
    [[noreturn]] void Fail(const std::string& name) const;

    struct Free {
        void operator()(struct archive* reading) const noexcept;
    };

    std::shared_ptr<const ArchiveFile> file_;
    ArchiveKind kind_;
    Client client_;
    std::unique_ptr<struct archive, Free> archive_;
    bool started_ = false;
    std::uint64_t consumed_ = 0;
    std::uint64_t unpacked_ = 0;
};

} // namespace core
