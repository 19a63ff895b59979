#pragma once

#include "core/archive/ImageLocation.h"
#include "core/hashes/FormHashes.h"
#include "core/hashes/HashCache.h"
#include "core/image/ByteOrder.h"
#include "ui/qt/NewestJobWorker.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Hashes images on a worker thread of its own, one at a time: both dump
// forms and the file as stored, from one read, or from the hash cache
// where that spares the read. A new Start
// cancels the job that runs (it stops at its next block, and an image
// inside a solid archive also on its way there, through the files before
// it) and never waits for it, so a selection is never held up by the one
// before; only the newest job's result is told (see NewestJobWorker).
class ImageHasher : public QObject {
    Q_OBJECT

public:
    explicit ImageHasher(QObject* parent = nullptr);
    ~ImageHasher() override;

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
    std::unique_ptr<core::HashCache> cache_; // opened by the worker, at its first job
    NewestJobWorker worker_{this};           // last: it ends before what its jobs use
};
