#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveFrame.h"
#include "core/archive/ArchiveSignature.h"
#include "core/archive/GzipStream.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct archive;

namespace core {

// An archive file, its kind and what its frame says: what the listing and
// every pass over the archive share.
struct FramedArchive {
    std::shared_ptr<const ArchiveFile> file;
    ArchiveKind kind = ArchiveKind::Zip;
    ArchiveFrame frame;
};

// Opens the archive at its kind (by its signature) and reads its frame:
// ArchiveUnsupported for a file that is no archive.
std::shared_ptr<const FramedArchive> FrameArchive(std::shared_ptr<const ArchiveFile> file);

// One pass of libarchive over an archive file, from its start: its entries
// one after the other, and the data of the one it stands at. libarchive
// reads the file only through this handle's own buffer, at its own offsets,
// so any number of handles read one file at once, also on several threads.
// Each failure becomes a FileError with the archive's or the member's name.
class ArchiveHandle {
public:
    explicit ArchiveHandle(std::shared_ptr<const FramedArchive> archive);
    ~ArchiveHandle();
    ArchiveHandle(const ArchiveHandle&) = delete;
    ArchiveHandle& operator=(const ArchiveHandle&) = delete;

    struct Entry {
        std::string rawPath;               // its name as the archive holds it, byte for byte
        bool regular = false;              // a file, not a folder or a link
        std::optional<std::uint64_t> size; // what the archive says it unpacks to
        bool sizeClaimed = true;           // whether the file may be refused by that size
        bool encrypted = false;
        std::optional<std::uint32_t> crc;  // the CRC-32 of its bytes, where only the frame checks it
        // The CRC-32 a zip's directory states for its bytes (libarchive
        // checks the one its local header holds).
        std::optional<std::uint32_t> statedCrc;
    };
    // The next entry, or nothing after the last. A file that a gzip, xz,
    // bzip2 or zstd stream holds alone (no tar archive) is one entry named
    // after the archive (see StreamMemberName).
    [[nodiscard]] std::optional<Entry> Next();
    // Whether the first entry is a compressed file of its own, the only one.
    [[nodiscard]] bool SingleFile() const noexcept { return stream_; }
    // Whether the entries' data must be unpacked to reach the next entry (a
    // solid 7z or rar, a compressed tar), where a zip or a plain tar seeks.
    [[nodiscard]] bool Solid() const noexcept;

    struct Block {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::uint64_t offset = 0; // of its first byte in the entry
    };
    // The next block of the current entry's data, valid until the next call;
    // false at the entry's end. libarchive checks the sums of the formats
    // that keep one per entry (zip, 7z, rar) as it reaches the end, zlib,
    // liblzma, libbz2 and libzstd those of their streams; a failure names
    // the member. Throws ArchiveTooMuch once the pass has unpacked more than
    // PassBound, all its files together.
    [[nodiscard]] bool NextBlock(Block& block, const std::string& memberName);

    // What a packing ratio is held to: the packed bytes that the data since
    // the ratio's start took from the file, and what it unpacked to. A zip
    // packs each file on its own, so each entry starts a ratio of its own;
    // the other kinds pack their files as one stream (a solid 7z, a
    // compressed tar), in which a file that repeats an earlier one (a second
    // revision, a bad dump beside the good one) costs almost nothing: only
    // the stream as a whole has a ratio.
    std::uint64_t RatioConsumed() const noexcept;
    std::uint64_t RatioUnpacked() const noexcept { return unpacked_ - ratioStart_.unpacked; }

    const ArchiveFile& File() const noexcept { return *archive_->file; }

    // What libarchive's client callbacks work on.
    struct Client {
        const ArchiveFile* file = nullptr;
        std::unique_ptr<GzipStream> gzip; // a gzip file: libarchive reads what it unpacks to
        std::vector<unsigned char> buffer;
        std::uint64_t position = 0;  // where the next read starts in the file
        // The packed bytes handed to libarchive, and of those the ones it
        // never took, read ahead before a seek: what it consumed is their
        // difference, less what it still holds in its buffer.
        std::uint64_t delivered = 0;
        std::uint64_t discarded = 0;
        bool readSinceSeek = true; // libarchive seeks twice in a row (to learn the size first)
        int systemError = 0;
        std::optional<FileError> failure; // what a callback could not throw through libarchive
    };

private:
    [[noreturn]] void Fail(const std::string& name) const;
    std::uint64_t Consumed() const noexcept;
    void CheckPassBound(const std::string& name) const;

    struct Free {
        void operator()(struct archive* reading) const noexcept;
    };
    struct Ratio {
        std::uint64_t consumed = 0;
        std::uint64_t unpacked = 0;
    };

    std::shared_ptr<const FramedArchive> archive_;
    Client client_;
    std::unique_ptr<struct archive, Free> reading_;
    std::size_t entries_ = 0; // how many Next found
    bool stream_ = false;     // libarchive's raw format: a compressed file of its own
    std::uint64_t unpacked_ = 0;
    Ratio ratioStart_;
};

} // namespace core
