#pragma once

#include "core/threads/ForEachIndex.h"
#include "core/threads/WorkerPool.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace core {

// Runs job(index) for every index below count on threads of the shared
// pool, as ForEachIndex spreads them, and hands each result to
// report(index, result) on the calling thread in the order of the indices,
// as soon as it and every one before it are done: outputs that must come in
// order (a script reads the answers in its own order) still come while
// later ones are made. At most ahead results are made ahead of the one
// reported next (0: four a thread), so that memory holds only a few. The
// calling thread makes the result it waits for itself when no thread has
// taken it yet. The first job or report to throw stops the work, and what
// it threw is thrown here once every job that began has ended. Returns
// false when cancelled stopped it before every result was reported.
template <typename Result>
bool ForEachInOrder(std::size_t count, const Spread& spread, const std::function<Result(std::size_t index)>& job,
                    const std::function<void(std::size_t index, Result& result)>& report, std::size_t ahead = 0);

namespace detail {

// The results of one ForEachInOrder: the indices handed out to whoever asks
// next, within ahead of the one reported next, and the results from that
// one on. As in ForEachIndex, a helper that comes once the caller has
// closed it takes nothing.
template <typename Result>
class InOrderWork final : public SharedWork {
public:
    InOrderWork(std::size_t count, std::size_t ahead, const Spread& spread,
                const std::function<Result(std::size_t)>& job)
        : count_(count), ahead_(ahead), cancelled_(spread.cancelled), job_(job)
    {
    }

    void Help() override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (closed_ || Exhausted())
                return;
            ++busy_;
        }
        for (;;) {
            const bool cancelled = cancelled_ && cancelled_();
            std::size_t index;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (cancelled)
                    Stop();
                changed_.wait(lock, [this] { return Exhausted() || next_ < reported_ + ahead_; });
                if (Exhausted())
                    break;
                index = next_++;
            }
            Make(index);
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        --busy_;
        changed_.notify_all();
    }

    // On the calling thread: reports every result in turn, making the one
    // it waits for when nobody has taken it.
    void ReportAll(const std::function<void(std::size_t, Result&)>& report)
    {
        while (reported_ < count_) {
            const bool cancelled = cancelled_ && cancelled_();
            std::optional<Result> result;
            std::size_t index;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (cancelled)
                    Stop();
                changed_.wait(lock, [this] { return Stopped() || Ready() || next_ == reported_; });
                if (Stopped())
                    return;
                index = reported_;
                if (Ready()) {
                    result = std::move(done_.front());
                    done_.pop_front();
                    ++reported_; // with the pop: the front is always result reported_
                } else {
                    ++next_; // nobody took it: it is made here
                }
            }
            if (!result) {
                Make(index);
                continue;
            }
            changed_.notify_all();
            try {
                report(index, *result);
            } catch (...) {
                Fail(std::current_exception());
                return;
            }
        }
    }

    // Lets no helper in and waits for those that are in.
    bool Close()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        closed_ = true;
        stopped_ = true; // a helper waiting for room stops waiting
        changed_.notify_all();
        changed_.wait(lock, [this] { return busy_ == 0; });
        if (failure_)
            std::rethrow_exception(failure_);
        return reported_ == count_;
    }

private:
    bool Stopped() const { return stopped_ || failure_; }
    bool Exhausted() const { return next_ >= count_ || Stopped(); }
    bool Ready() const { return !done_.empty() && done_.front().has_value(); }
    void Stop()
    {
        stopped_ = true;
        changed_.notify_all();
    }

    void Make(std::size_t index)
    {
        try {
            Result result = job_(index);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (done_.size() <= index - reported_)
                done_.resize(index - reported_ + 1);
            done_[index - reported_] = std::move(result);
        } catch (...) {
            Fail(std::current_exception());
        }
        changed_.notify_all();
    }

    void Fail(std::exception_ptr failure)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_)
            failure_ = std::move(failure);
        changed_.notify_all();
    }

    const std::size_t count_;
    const std::size_t ahead_;
    const std::function<bool()>& cancelled_;
    const std::function<Result(std::size_t)>& job_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;                   // the next index to take
    std::size_t reported_ = 0;               // how many results were reported
    std::deque<std::optional<Result>> done_; // the results from reported_ on
    unsigned busy_ = 0;                      // helpers at work now
    bool closed_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace detail

template <typename Result>
bool ForEachInOrder(std::size_t count, const Spread& spread, const std::function<Result(std::size_t)>& job,
                    const std::function<void(std::size_t, Result&)>& report, std::size_t ahead)
{
    const unsigned threads = ThreadsFor(count, spread);
    const auto work =
        std::make_shared<detail::InOrderWork<Result>>(count, ahead ? ahead : 4 * std::size_t{threads}, spread, job);
    // The calling thread mostly reports: every thread asked for makes results.
    WorkerPool* pool = threads > 1 ? &WorkerPool::Shared() : nullptr;
    if (pool)
        pool->Offer(work, threads);
    work->ReportAll(report);
    if (pool)
        pool->Withdraw(*work);
    return work->Close();
}

} // namespace core
