#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveFrame.h"
#include "core/archive/ArchiveSignature.h"
#include "core/archive/EntryPass.h"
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

struct SevenZipPlan;

// An archive file, its kind and what its frame says: what the listing and
// every pass over the archive share.
struct FramedArchive {
    std::shared_ptr<const ArchiveFile> file;
    ArchiveKind kind = ArchiveKind::Zip;
    ArchiveFrame frame;
    // A 7z whose folders are LZMA2 alone, in order: read without libarchive.
    std::shared_ptr<const SevenZipPlan> sevenZipPlan;
};

// A pass from the archive's start: a 7z with a plan is unpacked on all
// cores (SevenZipLzma2Pass), every other archive by libarchive.
std::unique_ptr<EntryPass> OpenEntryPass(std::shared_ptr<const FramedArchive> archive);

// Opens the archive at its kind (by its signature) and reads its frame:
// ArchiveUnsupported for a file that is no archive.
std::shared_ptr<const FramedArchive> FrameArchive(std::shared_ptr<const ArchiveFile> file);

// One pass of libarchive over an archive file, from its start. libarchive
// reads the file only through this handle's own buffer, at its own offsets,
// so any number of handles read one file at once, also on several threads.
// A file that a gzip, xz, bzip2 or zstd stream holds alone (no tar archive)
// is one entry named after the archive (see StreamMemberName). libarchive
// checks the sums of the formats that keep one per entry (zip, 7z, rar) as
// it reaches the entry's end, zlib, liblzma, libbz2 and libzstd those of
// their streams.
//
// A zip packs each file on its own, so each entry starts a ratio of its
// own; the other kinds pack their files as one stream (a solid 7z, a
// compressed tar), in which a file that repeats an earlier one (a second
// revision, a bad dump beside the good one) costs almost nothing: only the
// stream as a whole has a ratio.
class ArchiveHandle final : public EntryPass {
public:
    explicit ArchiveHandle(std::shared_ptr<const FramedArchive> archive);
    ~ArchiveHandle() override;

    [[nodiscard]] std::optional<Entry> Next() override;
    [[nodiscard]] bool SingleFile() const noexcept override { return stream_; }
    [[nodiscard]] bool Solid() const noexcept override;
    [[nodiscard]] bool NextBlock(Block& block, const std::string& memberName) override;
    std::uint64_t RatioConsumed() const noexcept override;
    std::uint64_t RatioUnpacked() const noexcept override { return unpacked_ - ratioStart_.unpacked; }

    const ArchiveFile& File() const noexcept { return *archive_->file; }

    // What libarchive's client callbacks work on.
    struct Client {
        const ArchiveFile* file = nullptr;
        std::unique_ptr<GzipStream> gzip; // a gzip file: libarchive reads what it unpacks to
        std::vector<unsigned char> buffer;
        std::uint64_t position = 0; // where the next read starts in the file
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
