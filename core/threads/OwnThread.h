#pragma once

#include <functional>
#include <thread>

namespace core {

// One long job on a thread of its own, for work that must not wait for a
// free thread of the pool: the Collection's scan, which runs while its
// window is open, and a window's worker for its newest job. The job must
// end when its owner asks it to: the destructor, and a new job put in the
// place of one that runs, wait for it.
class OwnThread {
public:
    OwnThread() = default;
    explicit OwnThread(std::function<void()> job) : thread_(std::move(job)) {}
    ~OwnThread() { Join(); }
    OwnThread(OwnThread&&) noexcept = default;
    OwnThread& operator=(OwnThread&& other) noexcept
    {
        Join();
        thread_ = std::move(other.thread_);
        return *this;
    }

    // Waits for the job, if one runs; the next call returns at once.
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace core
