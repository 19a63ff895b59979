#pragma once

#include "core/threads/WorkerPool.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace core {

// One job handed to the shared pool now, whose result is taken later, for
// work that comes in pieces as a file is read (a DAT parsed in parts): a
// pool thread runs it as soon as one is free, or Take runs it on the calling
// thread when none has begun it by then. Take gives the result, or throws
// what the job threw. Destroyed before Take, it drops a job not begun and
// waits for one that runs.
template <typename Result>
class PooledJob {
public:
    explicit PooledJob(std::function<Result()> job) : work_(std::make_shared<Work>(std::move(job)))
    {
        WorkerPool::Shared().Offer(work_, 1);
    }
    ~PooledJob()
    {
        if (work_) {
            WorkerPool::Shared().Withdraw(*work_);
            work_->Settle(false);
        }
    }
    PooledJob(PooledJob&&) noexcept = default;
    PooledJob& operator=(PooledJob&&) = delete;

    // Once only.
    Result Take()
    {
        const std::shared_ptr<Work> work = std::move(work_); // the destructor has nothing left to do
        WorkerPool::Shared().Withdraw(*work);
        work->Settle(true);
        if (work->failure)
            std::rethrow_exception(work->failure);
        return std::move(*work->result);
    }

private:
    struct Work final : SharedWork {
        explicit Work(std::function<Result()> run) : job(std::move(run)) {}

        void Help() override
        {
            if (Claim())
                Run();
        }
        bool Claim()
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (claimed)
                return false;
            claimed = true;
            return true;
        }
        void Run()
        {
            try {
                result.emplace(job());
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
            finished.notify_all();
        }
        // Runs the job here if nobody has begun it and it is wanted, and
        // waits for it if it runs elsewhere.
        void Settle(bool wanted)
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!claimed) {
                claimed = true;
                lock.unlock();
                if (wanted)
                    Run();
                return;
            }
            finished.wait(lock, [this] { return done; });
        }

        std::function<Result()> job;
        std::optional<Result> result;
        std::exception_ptr failure;
        std::mutex mutex;
        std::condition_variable finished;
        bool claimed = false;
        bool done = false;
    };

    std::shared_ptr<Work> work_;
};

} // namespace core
