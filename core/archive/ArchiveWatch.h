#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace core {

// The reading of archives that one thread does for a window that stays
// responsive meanwhile: how far into its archive the reading has come, and
// a way to stop it from another thread. A solid archive's files are one
// stream, so its reading can take as long as unpacking all of it; it stops
// at its next read of the archive's bytes or its next block unpacked, with
// FileError(Cancelled) naming the archive, which ends a listing, a pass or
// what is made of it (a conversion's output, a search's export) as any
// failure does: nothing of it is kept.
class ArchiveWatch {
public:
    ArchiveWatch() = default;
    ArchiveWatch(const ArchiveWatch&) = delete;
    ArchiveWatch& operator=(const ArchiveWatch&) = delete;

    // From any thread.
    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

    // Where the latest read of an archive began, and that archive's size:
    // a listing or a pass reads its archive from its start to its end (its
    // directory first, where it keeps that at its end).
    struct Reach {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    Reach Reached() const noexcept;

    // Told by the readers: throws FileError(Cancelled) once cancelled.
    void Read(std::uint64_t at, std::uint64_t size, const std::string& archive);

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> offset_{0};
    std::atomic<std::uint64_t> size_{0};
};

// Makes the watch the one of every archive read on the calling thread while
// it lives. Scoped to the thread, not handed down: what reads an archive
// reaches its file through many layers (a listing, a conversion, a search,
// the Cartridge window's look and hashes), and the same archive's listing
// is read again later on other threads, for other watches.
class WatchedReading {
public:
    explicit WatchedReading(ArchiveWatch& watch) noexcept;
    ~WatchedReading();
    WatchedReading(const WatchedReading&) = delete;
    WatchedReading& operator=(const WatchedReading&) = delete;

private:
    ArchiveWatch* previous_;
};

// What the readers call: before every read of an archive's bytes (at is
// where it begins), and at every block unpacked, which may come from bytes
// read long before. Without a watch on the thread (the command line) they
// do nothing.
void WatchArchiveRead(std::uint64_t at, std::uint64_t size, const std::string& archive);
void WatchArchiveBlock(const std::string& archive);

} // namespace core
