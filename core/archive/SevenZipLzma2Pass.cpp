/*
 * Plans a 7z where both its layout and its segments can be had, then hands out its entries' bytes
 * in one forward pass. Next only walks the list and books what was left unread; NextBlock first
 * works off that debt, then cuts the current entry's bytes from the pieces Fetch brings. Entry
 * offsets are not consulted here, so the entries must follow each other in the unpacked bytes in
 * list order.
 */
#include "core/archive/SevenZipLzma2Pass.h"

#include "core/archive/ArchiveWatch.h"

#include <algorithm>

namespace core {

std::shared_ptr<const SevenZipPlan> PlanSevenZip(const ArchiveFile& file)
{
    std::optional<SevenZipLayout> layout = ReadLzma2Layout(file);
    if (!layout)
        return nullptr;
    std::optional<std::vector<Lzma2Segment>> segments = SplitLzma2Folders(file, *layout);
    if (!segments)
        return nullptr;
    auto plan = std::make_shared<SevenZipPlan>();
    plan->layout = std::move(*layout);
    plan->segments = std::move(*segments);
    return plan;
}

// unpacking_ is built from file_ and plan_, so both must stay declared before it.
SevenZipLzma2Pass::SevenZipLzma2Pass(std::shared_ptr<const ArchiveFile> file, std::shared_ptr<const SevenZipPlan> plan)
    : file_(std::move(file)), plan_(std::move(plan)), unpacking_(file_, plan_->segments),
      consumed_(plan_->layout.headerBytes)
{
}

std::optional<EntryPass::Entry> SevenZipLzma2Pass::Next()
{
    // Leaving a 100-byte entry after 30 bytes adds 70 here; entries passed unread add their whole
    // size.
    skip_ += entryLeft_;
    entryLeft_ = 0;
    entryOffset_ = 0;
    if (next_ == plan_->layout.entries.size())
        return std::nullopt;
    const SevenZipEntry& entry = plan_->layout.entries[next_++];
    entryLeft_ = entry.hasStream ? entry.size : 0;
    Entry listed;
    listed.rawPath = entry.rawPath;
    listed.regular = entry.regular;
    listed.size = entry.size;
    listed.crc = entry.crc;
    return listed;
}

bool SevenZipLzma2Pass::Fetch(const std::string& memberName)
{
    if (!unpacking_.Next(piece_, memberName))
        return false;
    pieceAt_ = 0;
    const Lzma2Segment& segment = unpacking_.Segments()[piece_.segment];
    // The maximum keeps the count from falling below the header bytes it starts with.
    consumed_ = std::max(consumed_, segment.consumedAtEnd);
    WatchArchiveRead(segment.packOffset, file_->Size(), file_->Path());
    return true;
}

bool SevenZipLzma2Pass::NextBlock(Block& block, const std::string& memberName)
{
    WatchArchiveBlock(file_->Path());
    while (skip_ > 0) {
        if (pieceAt_ == piece_.size && !Fetch(memberName))
            throw FileError(FileCause::ArchiveDamaged, memberName);
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(skip_, piece_.size - pieceAt_));
        pieceAt_ += n;
        skip_ -= n;
        unpacked_ += n;
    }
    if (entryLeft_ == 0)
        return false;
    if (pieceAt_ == piece_.size && !Fetch(memberName))
        throw FileError(FileCause::ArchiveDamaged, memberName);
    // A block ends with the entry or the piece, whichever comes first: 50 bytes left and 20 in the
    // piece give 20, then the next call fetches.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(entryLeft_, piece_.size - pieceAt_));
    block = {piece_.data + pieceAt_, n, entryOffset_};
    pieceAt_ += n;
    entryLeft_ -= n;
    entryOffset_ += n;
    unpacked_ += n;
    return true;
}

} // namespace core
