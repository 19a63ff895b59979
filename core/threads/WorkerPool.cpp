#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace core {

unsigned MachineCores() { return std::max(1u, std::thread::hardware_concurrency()); }

struct WorkerPool::State {
    struct Offered {
        std::shared_ptr<SharedWork> work;
        unsigned helpers;
    };

    explicit State(unsigned limit) : most(limit) {}

    const unsigned most;
    std::mutex mutex;
    std::condition_variable offered;
    std::deque<Offered> waiting;
    unsigned idle = 0; // threads started and not helping
    bool stopping = false;
    std::vector<std::thread> threads;

    // A thread of the pool, idle (counted so by whoever started it) but
    // while it helps.
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            offered.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping)
                return;
            const std::shared_ptr<SharedWork> work = waiting.front().work;
            if (--waiting.front().helpers == 0)
                waiting.pop_front();
            --idle;
            lock.unlock();
            work->Help();
            lock.lock();
            ++idle;
        }
    }
};

namespace {

WorkerPool* shared = nullptr;

} // namespace

WorkerPool& WorkerPool::Shared()
{
    // Never destroyed: its threads wait for work until the process ends.
    // Joined at exit, they would end after the libraries their jobs used
    // (libcrypto, which frees a thread's state as the thread ends) had
    // already been cleaned up, and what those kept for them would be lost.
    // A child of fork has none of its parent's threads (and maybe a lock a
    // parent's thread held): it starts a pool of its own.
    static std::once_flag made;
    std::call_once(made, [] {
        shared = new WorkerPool(MachineCores());
        ::pthread_atfork(nullptr, nullptr, [] { shared = new WorkerPool(MachineCores()); });
    });
    return *shared;
}

WorkerPool::WorkerPool(unsigned threads) : state_(std::make_unique<State>(threads))
{
    state_->threads.reserve(threads);
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
        state_->waiting.clear();
    }
    state_->offered.notify_all();
    for (std::thread& thread : state_->threads)
        thread.join();
}

unsigned WorkerPool::Threads() const { return state_->most; }

void WorkerPool::Offer(std::shared_ptr<SharedWork> work, unsigned helpers)
{
    State& s = *state_;
    helpers = std::min(helpers, s.most);
    if (helpers == 0)
        return;
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.waiting.push_back({std::move(work), helpers});
    // Threads are started as work first asks for them, and kept: a program
    // that never spreads its work over more than a few starts no more.
    unsigned wanted = 0;
    for (const State::Offered& offered : s.waiting)
        wanted += offered.helpers;
    while (s.idle < wanted && s.threads.size() < s.most) {
        s.threads.emplace_back([&s] { s.Run(); });
        ++s.idle;
    }
    for (unsigned i = 0; i < helpers; ++i)
        s.offered.notify_one();
}

void WorkerPool::Withdraw(const SharedWork& work)
{
    std::shared_ptr<SharedWork> dropped; // released outside the lock
    const std::lock_guard<std::mutex> lock(state_->mutex);
    const auto at = std::find_if(state_->waiting.begin(), state_->waiting.end(),
                                 [&work](const State::Offered& offered) { return offered.work.get() == &work; });
    if (at != state_->waiting.end()) {
        dropped = std::move(at->work);
        state_->waiting.erase(at);
    }
}

} // namespace core
