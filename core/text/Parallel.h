#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace core {

// Runs work(i) for every i below count, on as many threads as the machine
// has cores (the calling thread among them), each taking the next i as it
// is done with one; returns when all are done. work must not throw.
template <typename Work>
void RunInParallel(std::size_t count, const Work& work)
{
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    const std::size_t threads = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(take);
    take();
}

} // namespace core
