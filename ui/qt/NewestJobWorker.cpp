/*
 * Keeps one waiting job and a running number that decides whose result counts. Start and Cancel
 * raise the number, which makes the running job stale, while the thread takes the waiting job,
 * runs it and queues its outcome to the receiver. The mutex guards the waiting job, the archive
 * watch and the stop flag; the number is atomic, so jobs can poll it without locking.
 */
#include "ui/qt/NewestJobWorker.h"

#include <QMetaObject>

NewestJobWorker::NewestJobWorker(QObject* receiver) : receiver_(receiver), thread_([this] { Run(); }) {}

NewestJobWorker::~NewestJobWorker()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        next_.reset();
        StopReading();
    }
    // Outcomes already queued share this object and still find it after the worker is gone.
    newest_->closed = true;
    ++newest_->number; // whatever runs is cancelled
    wake_.notify_all();
    thread_.Join();
}

std::uint64_t NewestJobWorker::Start(Job job)
{
    // With job 4 running, this gives 5, and job 4 sees itself cancelled at its next check.
    const std::uint64_t number = ++newest_->number;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        next_.emplace(number, std::move(job));
        StopReading();
    }
    wake_.notify_one();
    return number;
}

void NewestJobWorker::Cancel()
{
    ++newest_->number;
    const std::lock_guard<std::mutex> lock(mutex_);
    next_.reset();
    StopReading();
}

void NewestJobWorker::StopReading()
{
    if (reading_)
        reading_->Cancel();
}

void NewestJobWorker::Run()
{
    for (;;) {
        std::pair<std::uint64_t, Job> job;
        const auto watch = std::make_shared<core::ArchiveWatch>();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            reading_.reset();
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_)
                return;
            job = std::move(*next_);
            next_.reset();
            // Set under the lock that took the job, so a Start finds either a job to replace or a
            // watch to cancel.
            reading_ = watch;
        }
        const std::uint64_t number = job.first;
        const auto stale = [newest = newest_.get(), number] { return newest->number.load() != number; };
        Outcome outcome;
        {
            const core::WatchedReading watched(*watch);
            outcome = job.second(number, stale);
        }
        if (!outcome || stale())
            continue; // a newer job took its place
        // On the receiver's thread; an outcome that went stale on the way is dropped there.
        QMetaObject::invokeMethod(
            receiver_,
            [newest = newest_, number, outcome = std::move(outcome)] {
                if (!newest->closed && newest->number.load() == number)
                    outcome();
            },
            Qt::QueuedConnection);
    }
}
