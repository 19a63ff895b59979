/*
 * Turns the blocks of a pass into a plain byte stream for one entry. Read copies from the current
 * block and calls Fetch when it is used up, and Drain calls Fetch alone. Fetch stores the first
 * exception and rethrows it on later calls, while FetchChecked tests the next block and only then
 * makes it the current one.
 */
#include "core/archive/MemberStream.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace core {

MemberStream::MemberStream(EntryPass& pass, std::string name, std::optional<std::uint64_t> size,
                           std::optional<std::uint32_t> crc)
    : pass_(pass), name_(std::move(name)), size_(size), crc_(crc)
{
}

std::size_t MemberStream::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // A fetched block may be empty, so the loop compares again before it copies.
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

std::optional<FileError> MemberStream::Failure() const
{
    if (!failure_)
        return std::nullopt;
    try {
        // An exception_ptr gives up its type only by being thrown again; what is no FileError,
        // such as a failed allocation, is reported as Other under the member's name.
        std::rethrow_exception(failure_);
    } catch (const FileError& failure) {
        return failure;
    } catch (...) {
        return FileError(FileCause::Other, name_);
    }
}

void MemberStream::Drain()
{
    // Counts the unread rest of the block as handed out, so that Unpacked() includes it.
    handedOut_ = block_.size;
    while (Fetch()) {
        handedOut_ = block_.size;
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
    EntryPass::Block next;
    if (!pass_.NextBlock(next, name_)) {
        // Exactly what the archive said, no less, and of its sum.
        if ((size_ && unpacked_ != *size_) || (crc_ && sum_ != *crc_))
            throw FileError(FileCause::ArchiveDamaged, name_);
        ended_ = true;
        block_ = {};
        handedOut_ = 0;
        return false;
    }
    // None of the formats knows holes: each block follows the last.
    if (next.offset != unpacked_)
        throw FileError(FileCause::ArchiveDamaged, name_);
    const std::uint64_t total = unpacked_ + next.size;
    if (size_ && total > *size_)
        throw FileError(FileCause::ArchiveDamaged, name_);
    if (total > MaxMemberBytes)
        throw FileError(FileCause::MemberTooLarge, name_);
    // With nothing consumed yet the bound is RatioAllowance, not zero.
    if (pass_.RatioUnpacked() > MaxPackingRatio * pass_.RatioConsumed() + RatioAllowance)
        throw FileError(FileCause::MemberRatio, name_);
    if (crc_)
        sum_ = static_cast<std::uint32_t>(::crc32_z(sum_, next.data, next.size));
    // The state moves on only after the last check, so after a refusal Unpacked() still leaves out
    // the refused block.
    unpacked_ = total;
    block_ = next;
    handedOut_ = 0;
    return true;
}

} // namespace core
