#pragma once

#include "core/archive/ArchiveWatch.h"
#include "core/threads/OwnThread.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Runs jobs on a thread of its own, one at a time, where only the newest
// job counts (the hashes of what is selected now, the databases as their
// files are now): a Start asks the job that runs to stop (its cancelled
// turns true, and an archive it reads stops at its next read or block, see
// ArchiveWatch) and never waits for it, a job that waits to run gives way to
// a newer one, and what a job hands back is run on the receiver's thread
// only while no newer job was started. The destructor cancels, waits for
// the job that runs and tells nothing more.
class NewestJobWorker {
public:
    // What a job hands back: run on the receiver's thread if the job is
    // still the newest then; empty for nothing.
    using Outcome = std::function<void()>;
    using Job = std::function<Outcome(std::uint64_t number, const std::function<bool()>& cancelled)>;

    explicit NewestJobWorker(QObject* receiver);
    ~NewestJobWorker();
    NewestJobWorker(const NewestJobWorker&) = delete;
    NewestJobWorker& operator=(const NewestJobWorker&) = delete;

    // Returns the job's number, which it is given.
    std::uint64_t Start(Job job);
    // Cancels what runs or waits: nothing more is told of it.
    void Cancel();

private:
    // What the outcomes on their way to the receiver look at; it outlives
    // the worker for as long as one of them is on its way.
    struct Newest {
        std::atomic<std::uint64_t> number{0};
        std::atomic<bool> closed{false};
    };

    void Run();
    // Stops the archive reading of the job that runs; under mutex_.
    void StopReading();

    QObject* receiver_;
    std::shared_ptr<Newest> newest_ = std::make_shared<Newest>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<std::uint64_t, Job>> next_;
    std::shared_ptr<core::ArchiveWatch> reading_; // the running job's
    bool stopping_ = false;
    core::OwnThread thread_; // last: it starts once the rest is there
};
