/*
 * Hands out one archive entry's data block by block, each block checked before it is kept. Read
 * and Drain both pull through Fetch, which remembers the first failure; FetchChecked tests each
 * block and calls CheckEnd after the last. The pass is held by reference and moved on by fetching,
 * so it must outlive the stream and not be advanced elsewhere meanwhile.
 */
#include "core/archive/MemberStream.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace core {

MemberStream::MemberStream(ArchiveHandle& pass, std::string name, Expected expected)
    : pass_(pass), name_(std::move(name)), expected_(expected)
{
}

std::size_t MemberStream::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // An empty block comes round here again and is skipped; only false from Fetch ends the
        // loop early.
        if (handedOut_ == block_.size) {
            if (!Fetch())
                break;
            continue;
        }
        const std::size_t n = std::min(count - done, block_.size - handedOut_);
        std::memcpy(out + done, block_.data + handedOut_, n);
        handedOut_ += n;
        done += n;
    }
    return done;
}

void MemberStream::Drain()
{
    // Going on to the end, rather than stopping early, makes CheckEnd judge a file whose bytes
    // nobody wants.
    while (Fetch()) {
    }
}

bool MemberStream::Fetch()
{
    if (failure_)
        std::rethrow_exception(failure_);
    try {
        return FetchChecked();
    } catch (...) {
        failure_ = std::current_exception();
        throw;
    }
}

bool MemberStream::FetchChecked()
{
    if (ended_)
        return false;
    ArchiveHandle::Block next;
    if (!pass_.NextBlock(next, name_)) {
        CheckEnd();
        ended_ = true;
        // With the block emptied, a later Read calls Fetch again and gets false without touching
        // the pass.
        block_ = {};
        handedOut_ = 0;
        return false;
    }
    // zip, 7z and gzip know no holes: each block follows the last.
    if (next.offset != unpacked_)
        throw FileError(FileCause::ArchiveDamaged, name_);
    const std::uint64_t total = unpacked_ + next.size;
    if (expected_.size && total > *expected_.size)
        throw FileError(FileCause::ArchiveDamaged, name_);
    if (total > MaxMemberBytes)
        throw FileError(FileCause::MemberTooLarge, name_);
    if (pass_.Unpacked() > MaxPackingRatio * pass_.Consumed() + RatioAllowance)
        throw FileError(FileCause::MemberRatio, name_);
    if (expected_.trailer)
        crc_ = static_cast<std::uint32_t>(crc32_z(crc_, next.data, next.size));
    unpacked_ = total;
    block_ = next;
    handedOut_ = 0;
    return true;
}

void MemberStream::CheckEnd() const
{
    // Too many bytes already fail in FetchChecked, too few only here: with 100 expected, 60
    // unpacked pass each block's size check. The trailer's length has 32 bits, so the count is cut
    // to that width before comparing.
    const bool sizeMatches = !expected_.size || unpacked_ == *expected_.size;
    // A stream of several gzip members ends with the last one's trailer
    // only; no tool that packs an image writes one, so it counts as damaged.
    const bool trailerMatches = !expected_.trailer
        || (crc_ == expected_.trailer->crc && static_cast<std::uint32_t>(unpacked_) == expected_.trailer->size);
    if (!sizeMatches || !trailerMatches)
        throw FileError(FileCause::ArchiveDamaged, name_);
}

} // namespace core
