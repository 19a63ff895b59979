#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace core {

// How many threads the work on so many bytes is worth: below a MiB, the
// threads would cost more to start than they save.
inline std::size_t ThreadsFor(std::size_t bytes)
{
    return bytes < (std::size_t{1} << 20) ? 1 : std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for every i below count, on up to threads threads (the
// calling thread among them), each taking the next i as it is done with
// one; returns when all are done. work must not throw.
template <typename Work>
void RunInParallel(std::size_t count, std::size_t threads, const Work& work)
{
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < std::min(count, threads); ++t)
        helpers.emplace_back(take);
    take();
}

} // namespace core
