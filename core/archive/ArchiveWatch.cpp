/*
 * Ties archive reads to the watch of the thread that makes them, through a thread-local pointer
 * that WatchedReading sets and the two free functions consult.
 */
#include "core/archive/ArchiveWatch.h"

#include "core/files/FileError.h"

namespace core {

namespace {

thread_local ArchiveWatch* watching = nullptr;

} // namespace

ArchiveWatch::Reach ArchiveWatch::Reached() const noexcept
{
    return {offset_.load(std::memory_order_relaxed), size_.load(std::memory_order_relaxed)};
}

void ArchiveWatch::Read(std::uint64_t at, std::uint64_t size, const std::string& archive)
{
    // Checked before the stores, so a cancelled read leaves Reached at the read before it.
    if (Cancelled())
        throw FileError(FileCause::Cancelled, archive);
    size_.store(size, std::memory_order_relaxed);
    offset_.store(at, std::memory_order_relaxed);
}

// Keeping the outer watch lets scopes nest, provided they end in reverse order.
WatchedReading::WatchedReading(ArchiveWatch& watch) noexcept : previous_(watching) { watching = &watch; }

WatchedReading::~WatchedReading() { watching = previous_; }

void WatchArchiveRead(std::uint64_t at, std::uint64_t size, const std::string& archive)
{
    if (watching)
        watching->Read(at, size, archive);
}

void WatchArchiveBlock(const std::string& archive)
{
    if (watching && watching->Cancelled())
        throw FileError(FileCause::Cancelled, archive);
}

} // namespace core
