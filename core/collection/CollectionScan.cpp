#include "core/collection/CollectionScan.h"

#include "core/files/PathRules.h"

#include <algorithm>

namespace core {

CollectionScan::CollectionScan(Settings settings) : settings_(std::move(settings))
{
    thread_ = std::thread([this] { Run(); });
}

CollectionScan::~CollectionScan()
{
    Cancel();
    thread_.join();
}

void CollectionScan::Cancel()
{
    cancelled_ = true;
}

void CollectionScan::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    finishedChanged_.wait(lock, [this] { return progress_.finished; });
}

CollectionScan::Batch CollectionScan::Changes()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    Batch batch;
    batch.rows.reserve(dirtyOrder_.size());
    for (const std::size_t index : dirtyOrder_) {
        dirty_[index] = false;
        batch.rows.emplace_back(index, rows_[index]);
    }
    dirtyOrder_.clear();
    batch.progress = progress_;
    told_ = false;
    return batch;
}

std::string CollectionScan::PathOf(const std::string& name) const
{
    return JoinDirectoryAndName(settings_.directory, name);
}

void CollectionScan::MarkLocked(std::size_t index)
{
    if (!dirty_[index]) {
        dirty_[index] = true;
        dirtyOrder_.push_back(index);
    }
}

void CollectionScan::Tell(std::unique_lock<std::mutex>& lock)
{
    if (told_ || !settings_.changed)
        return;
    told_ = true;
    lock.unlock();
    settings_.changed();
}

void CollectionScan::Put(std::size_t index, CollectionRow row, bool headerRead, bool hashed)
{
    std::unique_lock<std::mutex> lock(mutex_);
    rows_[index] = std::move(row);
    MarkLocked(index);
    if (headerRead) {
        ++progress_.headersRead;
        if (rows_[index].stage == RowStage::HeaderRead)
            ++progress_.images;
    }
    if (hashed) {
        ++progress_.hashed;
        if (rows_[index].hashesFromCache)
            ++progress_.fromCache;
    }
    Tell(lock);
}

void CollectionScan::OnPool(std::size_t count, const std::function<void(std::size_t, CartridgeImage&)>& job)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(count, settings_.workers ? settings_.workers : cores);
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> pool;
    for (std::size_t i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            CartridgeImage image; // its buffers serve every file this worker reads
            for (std::size_t index; !cancelled_ && (index = next++) < count;)
                job(index, image);
        });
    }
}

void CollectionScan::Run()
{
    const auto cancelled = [this] { return cancelled_.load(); };
    CollectionFiles listing = ListCollectionFiles(settings_.directory, settings_.subdirectories, cancelled);
    const std::vector<std::string>& names = listing.names;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.skipped = std::move(listing.skipped);
        rows_.resize(names.size());
        dirty_.assign(names.size(), false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            rows_[i].name = names[i];
            MarkLocked(i);
        }
        progress_.files = names.size();
        progress_.listed = true;
        Tell(lock);
    }

    OnPool(names.size(), [&](std::size_t index, CartridgeImage& image) {
        CollectionRow row;
        row.name = names[index];
        ReadRowHeader(row, PathOf(row.name), image);
        Put(index, std::move(row), true, false);
    });

    HashCache* cache = !cancelled_ && settings_.cache ? settings_.cache() : nullptr;
    OnPool(names.size(), [&](std::size_t index, CartridgeImage&) {
        CollectionRow row;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (rows_[index].stage != RowStage::HeaderRead)
                return;
            row = rows_[index];
        }
        HashRow(row, PathOf(row.name), cache, settings_.index.get(), cancelled);
        if (row.stage == RowStage::Done)
            Put(index, std::move(row), false, true);
    });

    std::unique_lock<std::mutex> lock(mutex_);
    if (cancelled_) {
        progress_.cancelled = true;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].stage == RowStage::Listed || rows_[i].stage == RowStage::HeaderRead) {
                rows_[i].stage = RowStage::Left;
                MarkLocked(i);
            }
        }
    }
    progress_.finished = true;
    finishedChanged_.notify_all();
    told_ = false; // the end is always told
    Tell(lock);
}

} // namespace core
