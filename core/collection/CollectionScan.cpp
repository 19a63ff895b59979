/*
 * Lists the files of the given folders on a background thread, then reads their headers and hashes
 * the dump images in two passes spread over workers. File reading and hashing run outside mutex_,
 * which workers take to copy rows out or put results in. Each stored result goes onto a list of
 * changed indices, which Changes empties from the caller's side, rearming the callback as it does.
 * The passes must run in this order, since the second takes its work from the rows the first left
 * at HeaderRead.
 */
#include "core/collection/CollectionScan.h"

#include "core/threads/ForEachIndex.h"

#include <algorithm>

namespace core {

CollectionScan::CollectionScan(Settings settings) : settings_(std::move(settings)), thread_([this] { Run(); }) {}

CollectionScan::~CollectionScan()
{
    Cancel();
    thread_.Join();
}

void CollectionScan::Cancel() { cancelled_ = true; }

void CollectionScan::Wait()
{
    // The flag is set under this same mutex, so the wake-up cannot slip by between check and
    // sleep, and a call after the end returns at once.
    std::unique_lock<std::mutex> lock(mutex_);
    finishedChanged_.wait(lock, [this] { return progress_.finished; });
}

CollectionScan::Batch CollectionScan::Changes()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Must come before the copying: it can mark further rows, whose new counts then go out in this
    // batch.
    TellSameDumps();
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

HashCache* CollectionScan::Cache()
{
    // Workers that arrive during the first call wait for it. If the scan is cancelled by then, the
    // pointer stays null for good.
    std::call_once(cacheOpened_, [this] {
        if (!cancelled_ && settings_.cache)
            cache_ = settings_.cache();
    });
    return cache_;
}

void CollectionScan::MarkLocked(std::size_t index)
{
    if (!dirty_[index]) {
        dirty_[index] = true;
        dirtyOrder_.push_back(index);
    }
}

// Unlocks before the callback, so that it can call Changes without deadlocking on mutex_. The
// caller must therefore touch no shared state after this returns.
void CollectionScan::Tell(std::unique_lock<std::mutex>& lock)
{
    if (told_ || !settings_.changed)
        return;
    told_ = true;
    lock.unlock();
    settings_.changed();
}

void CollectionScan::CountSameDump(std::size_t index)
{
    CollectionRow& row = rows_[index];
    row.sameDump = 0;
    if (!row.hashes || row.failure)
        return;
    // A map keeps its elements in place as it grows, so the pointers kept in grownDumps_ stay
    // valid.
    Dump& dump = dumps_[row.hashes->bigEndian.sha1];
    dump.rows.push_back(index); // a row gets its hashes once: from the cache, or hashed

    // Right for the new row alone: a third copy gets 2 here, while the first two may still say 1
    // until TellSameDumps runs.
    row.sameDump = dump.rows.size() - 1;
    if (dump.rows.size() > 1 && !dump.grown) {
        dump.grown = true;
        grownDumps_.push_back(&dump);
    }
}

void CollectionScan::TellSameDumps()
{
    // Each dump's rows once, however many joined it since: a library of
    // many copies of one dump costs a pass over them a batch, not one a copy.
    for (Dump* dump : grownDumps_) {
        dump->grown = false;
        for (const std::size_t index : dump->rows) {
            if (rows_[index].sameDump != dump->rows.size() - 1) {
                rows_[index].sameDump = dump->rows.size() - 1;
                MarkLocked(index);
            }
        }
    }
    grownDumps_.clear();
}

// A row that failed or holds no image adds to neither count. One done from the cache adds to both
// at once, as it never reaches PutHashed.
void CollectionScan::Count(const CollectionRow& row)
{
    const bool image = row.stage == RowStage::HeaderRead || (row.stage == RowStage::Done && row.hashes);
    if (image)
        ++progress_.images;
    if (row.stage == RowStage::Done && row.hashes) {
        ++progress_.hashed;
        if (row.hashesFromCache)
            ++progress_.fromCache;
    }
}

// With three files listed and none appended yet, an archive at 1 that gives three rows fills 1, 3
// and 4. An empty vector leaves the listed row as it was, though headersRead still goes up.
void CollectionScan::PutListed(std::size_t listed, std::vector<CollectionRow> rows)
{
    std::unique_lock<std::mutex> lock(mutex_);
    ++progress_.headersRead;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t index = listed;
        if (i > 0) {
            index = rows_.size();
            rows_.emplace_back();
            dirty_.push_back(false);
            rowsOfListed_[listed].push_back(index);
        }
        rows_[index] = std::move(rows[i]);
        Count(rows_[index]);
        MarkLocked(index);
        CountSameDump(index);
    }
    Tell(lock);
}

void CollectionScan::PutHashed(std::size_t index, CollectionRow row)
{
    std::unique_lock<std::mutex> lock(mutex_);
    rows_[index] = std::move(row);
    // The image was counted when its header was read, so only this count rises, also for a row
    // whose hashing failed.
    ++progress_.hashed;
    if (rows_[index].hashesFromCache)
        ++progress_.fromCache;
    MarkLocked(index);
    CountSameDump(index);
    Tell(lock);
}

void CollectionScan::OnPool(std::size_t count, const std::function<void(std::size_t, CartridgeImage&)>& job)
{
    Spread spread;
    spread.most = settings_.workers;
    spread.cancelled = [this] { return cancelled_.load(); };
    // Each worker's buffers serve every file it reads.
    std::vector<CartridgeImage> images(ThreadsFor(count, spread));
    ForEachIndex(count, spread, [&](std::size_t index, unsigned worker) { job(index, images[worker]); });
}

void CollectionScan::Run()
{
    const auto cancelled = [this] { return cancelled_.load(); };
    CollectionFiles listing = ListCollectionFiles(settings_.folders, cancelled);
    const std::size_t files = listing.names.size();
    const auto listedRow = [&](std::size_t i) {
        CollectionRow row;
        row.folder = settings_.folders[listing.folders[i]].path;
        row.name = listing.names[i];
        row.listed = i;
        return row;
    };
    {
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.skipped = std::move(listing.skipped);
        rows_.resize(files);
        dirty_.assign(files, false);
        rowsOfListed_.resize(files);
        for (std::size_t i = 0; i < files; ++i) {
            rows_[i] = listedRow(i);
            rowsOfListed_[i] = {i};
            MarkLocked(i);
        }
        progress_.files = files;
        progress_.listed = true;
        Tell(lock);
    }

    const DumpIndex* index = settings_.index.get();
    OnPool(files, [&](std::size_t listed, CartridgeImage& image) {
        // Works on a fresh row of its own rather than the one in rows_, so the slow reading needs
        // no lock.
        CollectionRow row = listedRow(listed);
        ReadRowHeader(row, RowPath(row), image);
        if (row.facts && row.facts->archive && !row.failure)
            PutListed(listed, ReadArchiveRows(row, Cache(), index, image, cancelled));
        else
            PutListed(listed, {std::move(row)});
    });

    OnPool(files, [&](std::size_t listed, CartridgeImage&) {
        std::vector<std::size_t> indices;
        std::vector<CollectionRow> rows;
        {
            // Copied under the lock because Changes may update sameDump in rows_ meanwhile.
            // CountSameDump sets it anew when the hashed row is put back.
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const std::size_t i : rowsOfListed_[listed]) {
                if (rows_[i].stage == RowStage::HeaderRead) {
                    indices.push_back(i);
                    rows.push_back(rows_[i]);
                }
            }
        }
        if (rows.empty())
            return;
        if (!rows.front().packed) {
            HashRow(rows.front(), RowPath(rows.front()), Cache(), index, cancelled);
            // A cancelled HashRow leaves the stage at HeaderRead, so the row is not stored and the
            // end of Run marks it Left.
            if (rows.front().stage == RowStage::Done)
                PutHashed(indices.front(), std::move(rows.front()));
            return;
        }
        // The callback's k counts within the rows passed, not within rows_: with indices 1 and 4,
        // because the image at 3 came from the cache, k = 1 stores to 4.
        HashArchiveRows(std::move(rows), Cache(), index, cancelled,
                        [&](std::size_t k, CollectionRow row) { PutHashed(indices[k], std::move(row)); });
    });

    std::unique_lock<std::mutex> lock(mutex_);
    // A Cancel that comes after the last row is done still reports the scan as cancelled, with no
    // row Left.
    if (cancelled_) {
        progress_.cancelled = true;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].stage == RowStage::Listed || rows_[i].stage == RowStage::HeaderRead) {
                rows_[i].stage = RowStage::Left;
                MarkLocked(i);
            }
        }
    }
    // Rows() hands out rows_ without a lock, so nothing may write to it once finished is set.
    // Emptying grownDumps_ here keeps later calls of Changes from doing so.
    TellSameDumps(); // before Rows() is read
    progress_.finished = true;
    // Waiters can go on once Tell releases the lock, so Wait may return before the last callback
    // has run.
    finishedChanged_.notify_all();
    told_ = false; // the end is always told
    Tell(lock);
}

} // namespace core
