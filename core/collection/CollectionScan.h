#pragma once

#include "core/collection/CollectionFiles.h"
#include "core/collection/CollectionRow.h"
#include "core/collection/HashCache.h"
#include "core/database/DumpIndex.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace core {

// A scan of a directory for the Collection table, on threads of its own:
// first the listing (see ListCollectionFiles), then every file's header on
// a pool of workers the size of the machine's cores, then the hashes of the
// dump images on the same pool, each through the cache and looked up in
// the index. A file that cannot be read becomes a row with its reason,
// never a stop. Memory stays bounded: each worker reads no more than the
// start of one file, or one block of it, at a time.
//
// The rows are handed on as they change: Changes takes what changed since
// the last call, so a front end that takes them at its own pace gets many
// changes in one. Cancel stops at the next file, and at the next block of
// a file being hashed; the destructor cancels and waits.
class CollectionScan {
public:
    struct Settings {
        std::string directory;
        bool subdirectories = false;
        // Opened by the scan's own thread at its first use (an SQLite file
        // that someone holds locked may keep it waiting); none hashes every
        // file afresh.
        std::function<HashCache*()> cache;
        // What the rows are looked up in; none matches nothing.
        std::shared_ptr<const DumpIndex> index;
        unsigned workers = 0; // 0: as many as the machine has cores
        // Told, from any thread, when changes wait to be taken and none did
        // before: one call until the next Changes.
        std::function<void()> changed;
    };

    struct Progress {
        bool listed = false;      // the names are known: rows holds them all
        std::vector<SkippedFolder> skipped; // once listed: the directories that could not be
        std::size_t files = 0;
        std::size_t headersRead = 0;
        std::size_t images = 0;   // of the headers read, the dump images
        std::size_t hashed = 0;   // of those, the ones done
        std::size_t fromCache = 0; // of those, the ones whose hashes the cache held
        bool finished = false;    // every row is done, or was left by Cancel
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
    // Runs job(i) for every i below count on the pool, until cancelled.
    void OnPool(std::size_t count, const std::function<void(std::size_t, CartridgeImage&)>& job);
    // Puts a row read by a worker in place and marks it changed.
    void Put(std::size_t index, CollectionRow row, bool headerRead, bool hashed);
    void MarkLocked(std::size_t index);
    void Tell(std::unique_lock<std::mutex>& lock);
    std::string PathOf(const std::string& name) const;

    Settings settings_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<CollectionRow> rows_; // written under mutex_
    std::vector<bool> dirty_;
    std::vector<std::size_t> dirtyOrder_;
    Progress progress_;
    bool told_ = false;
    std::thread thread_;
};

} // namespace core
