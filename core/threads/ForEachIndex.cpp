#include "core/threads/ForEachIndex.h"

#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace core {

namespace {

// The indices of one ForEachIndex, handed out to whoever asks next. The
// helpers of the pool hold it by a shared pointer and may come late: once
// the caller has closed it, a helper takes nothing, and so never reaches
// the caller's job or its cancelled, which live on the caller's stack.
class Indices final : public SharedWork {
public:
    Indices(std::size_t count, const Spread& spread, const std::function<void(std::size_t, unsigned)>& job)
        : count_(count), cancelled_(spread.cancelled), job_(job)
    {
    }

    void Help() override
    {
        unsigned worker;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (closed_ || Exhausted())
                return;
            worker = ++helpers_;
            ++busy_;
        }
        Work(worker);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (--busy_ == 0)
            idle_.notify_all();
    }

    // Takes and runs indices until none is left to take.
    void Work(unsigned worker)
    {
        for (;;) {
            const bool cancelled = cancelled_ && cancelled_();
            std::size_t index;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (Exhausted())
                    return;
                if (cancelled) {
                    stopped_ = true;
                    return;
                }
                index = next_++;
            }
            try {
                job_(index, worker);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_)
                    failure_ = std::current_exception();
                return;
            }
        }
    }

    // After the caller's own Work: lets no helper in and waits for those
    // that are in. Returns whether every index was taken.
    bool Close()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        closed_ = true;
        idle_.wait(lock, [this] { return busy_ == 0; });
        if (failure_)
            std::rethrow_exception(failure_);
        return !stopped_;
    }

private:
    bool Exhausted() const { return next_ >= count_ || stopped_ || failure_; }

    const std::size_t count_;
    const std::function<bool()>& cancelled_;
    const std::function<void(std::size_t, unsigned)>& job_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t next_ = 0;
    unsigned helpers_ = 0; // that came in, each a worker number
    unsigned busy_ = 0;    // helpers at work now
    bool closed_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace

unsigned ThreadsFor(std::size_t count, const Spread& spread)
{
    const unsigned most = spread.most ? spread.most : MachineCores();
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(count, most)));
}

bool ForEachIndex(std::size_t count, const Spread& spread, const std::function<void(std::size_t, unsigned)>& job)
{
    const unsigned threads = ThreadsFor(count, spread);
    const auto indices = std::make_shared<Indices>(count, spread, job);
    WorkerPool* pool = threads > 1 ? &WorkerPool::Shared() : nullptr;
    if (pool)
        pool->Offer(indices, threads - 1);
    indices->Work(0);
    if (pool)
        pool->Withdraw(*indices);
    return indices->Close();
}

} // namespace core
