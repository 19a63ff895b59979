#pragma once

#include "core/archive/EntryPass.h"
#include "core/archive/Lzma2Segments.h"
#include "core/archive/Lzma2Unpacking.h"
#include "core/archive/SevenZipLayout.h"

#include <memory>

namespace core {

// What a 7z of LZMA2 folders is read by instead of libarchive, once its
// headers and its chunks were found in order: its layout and its runs.
struct SevenZipPlan {
    SevenZipLayout layout;
    std::vector<Lzma2Segment> segments;
};

// The plan of a 7z that can be unpacked on all cores, or nothing where
// libarchive reads it (see ReadLzma2Layout and SplitLzma2Folders).
std::shared_ptr<const SevenZipPlan> PlanSevenZip(const ArchiveFile& file);

// A pass over such a 7z: its entries as libarchive gives them (names,
// sizes, which are files), their bytes unpacked on all cores
// (Lzma2Unpacking) and each file's CRC-32 from the header checked as its
// end is read (by MemberStream, through Entry::crc). Nothing is unpacked
// until a block is asked for, so listing the entries costs nothing; moving
// past a file's bytes skips them when the next block is asked for.
class SevenZipLzma2Pass final : public EntryPass {
public:
    SevenZipLzma2Pass(std::shared_ptr<const ArchiveFile> file, std::shared_ptr<const SevenZipPlan> plan);

    [[nodiscard]] std::optional<Entry> Next() override;
    [[nodiscard]] bool SingleFile() const noexcept override { return false; }
    [[nodiscard]] bool Solid() const noexcept override { return true; }
    [[nodiscard]] bool NextBlock(Block& block, const std::string& memberName) override;
    // The packed bytes up to the end of the run being read, which its
    // thread has taken from the file: every chunk's ratio up to there was
    // checked when the plan was made.
    std::uint64_t RatioConsumed() const noexcept override { return consumed_; }
    std::uint64_t RatioUnpacked() const noexcept override { return unpacked_; }

private:
    [[nodiscard]] bool Fetch(const std::string& memberName);

    std::shared_ptr<const ArchiveFile> file_;
    std::shared_ptr<const SevenZipPlan> plan_;
    Lzma2Unpacking unpacking_;
    std::size_t next_ = 0;          // the entry Next gives next
    std::uint64_t entryLeft_ = 0;   // of the current entry's bytes, not yet handed out
    std::uint64_t entryOffset_ = 0; // of the next block in the current entry
    std::uint64_t skip_ = 0;        // bytes of entries passed, not yet unpacked
    Lzma2Unpacking::Piece piece_;
    std::size_t pieceAt_ = 0;
    std::uint64_t consumed_ = 0;
    std::uint64_t unpacked_ = 0;
};

} // namespace core
