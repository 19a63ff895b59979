#pragma once

#include "core/collection/CollectionFiles.h"
#include "core/collection/CollectionRow.h"
#include "core/database/DumpIndex.h"
#include "core/hashes/HashCache.h"
#include "core/threads/OwnThread.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace core {

// A scan of the folders of a library for the Collection table, on a thread
// of its own: first the listing (see ListCollectionFiles), then every
// file's header on that thread and the shared pool's (one a core, see
// ForEachIndex; an archive's images each become a row of their own,
// identified at once by the CRC-32 a zip states), then the hashes of the
// dump images the same way, each through the cache and looked up in the
// index (the images of an archive on one pass over it). A file that cannot
// be read becomes a row with its reason, never a stop. Memory stays
// bounded: each worker reads no more than the start of one file, or one
// block of it, at a time. Rows that are the same dump (the same big-endian
// SHA-1) are told how many others they have as they are hashed.
//
// The rows are handed on as they change: Changes takes what changed since
// the last call, so a front end that takes them at its own pace gets many
// changes in one. Row i is the file listed i-th until its header is read;
// the second and later images of an archive come after the listed files,
// so the rows are in no order (see SortInListingOrder). Cancel stops at the
// next file, and at the next block of a file being hashed; the destructor
// cancels and waits.
class CollectionScan {
public:
    struct Settings {
        std::vector<CollectionFolder> folders;
        // Called once, by one of the scan's threads, at the first use (an
        // SQLite file that someone holds locked may keep it waiting), and
        // not at all once cancelled; none hashes every file afresh.
        std::function<HashCache*()> cache;
        // What the rows are looked up in; none matches nothing.
        std::shared_ptr<const DumpIndex> index;
        unsigned workers = 0; // threads at most; 0: as many as the machine has cores
        // Told, from any thread, when changes wait to be taken and none did
        // before: one call until the next Changes.
        std::function<void()> changed;
    };

    struct Progress {
        bool listed = false;                // the names are known: rows holds them all
        std::vector<SkippedFolder> skipped; // once listed: the directories that could not be
        std::size_t files = 0;              // listed (an archive is one)
        std::size_t headersRead = 0;        // of those, the ones read (an archive: every image inside it)
        std::size_t images = 0;             // the rows of dump images (each image inside an archive is one)
        std::size_t hashed = 0;             // of those, the ones done
        std::size_t fromCache = 0;          // of those, the ones whose hashes the cache held
        bool finished = false;              // every row is done, or was left by Cancel
        bool cancelled = false;
    };

    explicit CollectionScan(Settings settings);
    ~CollectionScan();
    CollectionScan(const CollectionScan&) = delete;
    CollectionScan& operator=(const CollectionScan&) = delete;

    void Cancel();
    // Waits until the scan has finished (or was cancelled and stopped).
    void Wait();

    // The rows that changed since the last call, with their indices, and
    // how far the scan has come.
    struct Batch {
        std::vector<std::pair<std::size_t, CollectionRow>> rows;
        Progress progress;
    };
    Batch Changes();

    // Every row once the scan has finished (after Wait).
    const std::vector<CollectionRow>& Rows() const { return rows_; }
    const Settings& Given() const { return settings_; }

private:
    void Run();
    HashCache* Cache();
    // Runs job(i) for every i below count on the workers, until cancelled.
    void OnPool(std::size_t count, const std::function<void(std::size_t, CartridgeImage&)>& job);
    // Puts the rows a worker read of the listed file in place (the first
    // at the file's own index, the rest after every row) and marks them
    // changed.
    void PutListed(std::size_t listed, std::vector<CollectionRow> rows);
    // Puts a row a worker hashed in place.
    void PutHashed(std::size_t index, CollectionRow row);
    void Count(const CollectionRow& row);
    // Counts a hashed row in with the others of its dump; TellSameDumps
    // tells each row of a dump that grew how many others it has, once for
    // all that came since it was last told.
    void CountSameDump(std::size_t index);
    void TellSameDumps();
    void MarkLocked(std::size_t index);
    void Tell(std::unique_lock<std::mutex>& lock);

    Settings settings_;
    std::atomic<bool> cancelled_{false};
    std::once_flag cacheOpened_;
    HashCache* cache_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<CollectionRow> rows_;                    // written under mutex_
    std::vector<std::vector<std::size_t>> rowsOfListed_; // the rows each listed file became
    struct Dump {
        std::vector<std::size_t> rows; // the hashed rows that are it
        bool grown = false;            // since its rows were last told
    };
    std::map<Sha1, Dump> dumps_;
    std::vector<Dump*> grownDumps_;
    std::vector<bool> dirty_;
    std::vector<std::size_t> dirtyOrder_;
    Progress progress_;
    bool told_ = false;
    OwnThread thread_; // last: it starts once the rest is there
};

} // namespace core
