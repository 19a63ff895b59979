#include "ui/qt/ImageHasher.h"
#include "texts/FailureTexts.h"

#include "core/collection/KnownHashes.h"
#include "texts/CacheTexts.h"

#include <QMetaObject>

#include <exception>

TImageHasher::TImageHasher(QObject* parent) : QObject(parent), worker_([this] { Run(); })
{
}

TImageHasher::~TImageHasher()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        next_.reset();
        StopReading();
    }
    ++newest_; // whatever runs stops at its next block
    wake_.notify_all();
    worker_.join();
}

std::uint64_t TImageHasher::Start(const core::ImageLocation& image, core::ByteOrder order)
{
    const std::uint64_t number = ++newest_;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        next_ = Job{number, image, order};
        StopReading();
    }
    wake_.notify_one();
    return number;
}

void TImageHasher::Cancel()
{
    ++newest_;
    const std::lock_guard<std::mutex> lock(mutex_);
    next_.reset();
    StopReading();
}

void TImageHasher::StopReading()
{
    if (reading_)
        reading_->Cancel();
}

void TImageHasher::Run()
{
    for (;;) {
        Job job;
        const auto watch = std::make_shared<core::ArchiveWatch>();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            reading_.reset();
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_)
                return;
            job = std::move(*next_);
            next_.reset();
            reading_ = watch;
        }
        const core::WatchedReading watched(*watch);
        const auto cancelled = [this, number = job.number] { return newest_.load() != number; };
        try {
            if (!cache_) {
                cache_ = std::make_unique<core::HashCache>(core::HashCache::DefaultPath());
                if (const QString why = texts::CacheNotUsed(*cache_); !why.isEmpty())
                    QMetaObject::invokeMethod(this, [this, why] { Q_EMIT CacheNotUsed(why); }, Qt::QueuedConnection);
            }
            auto known = core::HashesOf(cache_.get(), job.image, job.order, cancelled, core::AsStored::Hash);
            Tell(job.number, known ? std::optional(known->hashes) : std::nullopt, {});
        } catch (const std::exception& failure) {
            Tell(job.number, std::nullopt, texts::FailureMessage(failure));
        }
    }
}

void TImageHasher::Tell(std::uint64_t job, std::optional<core::ImageHashes> hashes, QString why)
{
    if (newest_.load() != job)
        return; // a newer selection took its place
    // Told on the window's thread; a job that went stale on the way is dropped there.
    QMetaObject::invokeMethod(
        this,
        [this, job, hashes = std::move(hashes), why = std::move(why)] {
            if (newest_.load() != job)
                return;
            if (hashes)
                Q_EMIT Finished(job, *hashes);
            else if (!why.isEmpty())
                Q_EMIT Failed(job, why);
        },
        Qt::QueuedConnection);
}
