/*
 * Wraps each hashing request in a job for the worker, which hands back a closure that emits the
 * result on this object's thread. The hash cache is opened by the first job and kept for later
 * ones.
 */
#include "ui/qt/ImageHasher.h"
#include "texts/FailureTexts.h"

#include "core/hashes/KnownHashes.h"
#include "texts/CacheTexts.h"

#include <QMetaObject>

#include <exception>

ImageHasher::ImageHasher(QObject* parent) : QObject(parent) {}

ImageHasher::~ImageHasher() = default;

std::uint64_t ImageHasher::Start(const core::ImageLocation& image, core::ByteOrder order)
{
    return worker_.Start(
        [this, image, order](std::uint64_t job, const std::function<bool()>& cancelled) -> NewestJobWorker::Outcome {
            try {
                // Only jobs touch the cache, and they run one after another on one thread, so it
                // needs no lock.
                if (!cache_) {
                    cache_ = std::make_unique<core::HashCache>(core::HashCache::DefaultPath());
                    if (const QString why = texts::CacheNotUsed(*cache_); !why.isEmpty())
                        QMetaObject::invokeMethod(
                            this, [this, why] { Q_EMIT CacheNotUsed(why); }, Qt::QueuedConnection);
                }
                auto known = core::HashesOf(cache_.get(), image, order, cancelled, core::AsStored::Hash);
                if (!known)
                    return {}; // cancelled
                return [this, job, hashes = known->hashes] { Q_EMIT Finished(job, hashes); };
            } catch (const std::exception& failure) {
                // The text is made here, since the exception is gone when the closure runs. An
                // empty text emits nothing.
                const QString why = texts::FailureMessage(failure);
                if (why.isEmpty())
                    return {};
                return [this, job, why] { Q_EMIT Failed(job, why); };
            }
        });
}

void ImageHasher::Cancel() { worker_.Cancel(); }
