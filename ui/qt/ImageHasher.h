#pragma once

#include "core/archive/ArchiveWatch.h"
#include "core/archive/ImageLocation.h"
#include "core/image/ByteOrder.h"
#include "core/collection/FormHashes.h"
#include "core/collection/HashCache.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Hashes images on a worker thread of its own, one at a time: both dump
// forms and the file as stored, from one read, or from the hash cache
// where that spares the read. A new Start
// cancels the job that runs (it stops at its next block, and an image
// inside a solid archive also on its way there, through the files before
// it) and never waits for it, so a selection is never held up by the one
// before; only the newest job's result is told.
class TImageHasher : public QObject {
    Q_OBJECT

public:
    explicit TImageHasher(QObject* parent = nullptr);
    ~TImageHasher() override;

    // Returns the job's number, which its Finished or Failed carries.
    std::uint64_t Start(const core::ImageLocation& image, core::ByteOrder order);
    // Cancels what runs; nothing more is told of it.
    void Cancel();

Q_SIGNALS:
    void Finished(quint64 job, const core::ImageHashes& hashes);
    void Failed(quint64 job, const QString& why);
    // Once, when the cache was opened and is not the user's own to trust
    // (see HashCache::Untrusted): the sentence that says so.
    void CacheNotUsed(const QString& why);

private:
    struct Job {
        std::uint64_t number;
        core::ImageLocation image;
        core::ByteOrder order;
    };

    void Run();
    void Tell(std::uint64_t job, std::optional<core::ImageHashes> hashes, QString why);
    // Stops the archive reading of the job that runs; under mutex_.
    void StopReading();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> next_;
    bool stopping_ = false;
    std::shared_ptr<core::ArchiveWatch> reading_; // the running job's
    std::atomic<std::uint64_t> newest_{0};
    std::unique_ptr<core::HashCache> cache_; // opened by the worker, at its first job
    std::thread worker_;
};
