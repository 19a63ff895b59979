#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs one job per file on all the machine's cores and hands the results on
// in the order the files were given, each as soon as it and every one before
// it are done: a script reads the answers in its own order, and memory holds
// no more than a few files' results at a time. Neither the job nor the
// report may throw: a job catches its file's failure into its result.
namespace cli {

template <typename Result, typename Job, typename Report>
void RunInOrder(std::size_t count, Job job, Report report)
{
    const std::size_t workers = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    // How far the workers may run ahead of the file reported last.
    const std::size_t ahead = 4 * std::max<std::size_t>(workers, 1);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;     // the next file a worker takes
    std::size_t reported = 0; // how many files were reported
    std::deque<std::optional<Result>> done; // the results from file `reported` on

    const auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < reported + ahead; });
                if (next >= count)
                    return;
                index = next++;
            }
            Result result = job(index);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (done.size() <= index - reported)
                    done.resize(index - reported + 1);
                done[index - reported] = std::move(result);
            }
            changed.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    for (std::size_t i = 0; i < workers; ++i)
        pool.emplace_back(work);
    while (reported < count) {
        Result result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return !done.empty() && done.front().has_value(); });
            result = std::move(*done.front());
            done.pop_front();
            ++reported; // in one step with the pop: the front is always file `reported`
        }
        changed.notify_all();
        report(reported - 1, result);
    }
}

} // namespace cli
