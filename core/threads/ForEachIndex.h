#pragma once

#include <cstddef>
#include <functional>

namespace core {

// How a piece of work spreads over threads.
struct Spread {
    // At most this many threads at once, the calling thread's among them;
    // 0: one a core.
    unsigned most = 0;
    // Asked before each index is taken; once it says so, no more are.
    std::function<bool()> cancelled;
};

// How many threads work of count indices spreads over: the spread's most
// (or one a core), no more than there are indices, at least one.
unsigned ThreadsFor(std::size_t count, const Spread& spread);

// Runs job(index, worker) once for every index below count, each thread
// taking the next index not yet taken: the calling thread, as worker 0,
// and threads of the shared pool that are free, as workers 1 and on. No
// two jobs run at once with the same worker, which stays below
// ThreadsFor(count, spread), so that a caller can keep a buffer a worker.
// Returns once every job that began has ended. The first job to throw
// stops the taking of further indices, and what it threw is thrown here.
// Returns false when cancelled stopped it before every index was taken.
bool ForEachIndex(std::size_t count, const Spread& spread,
                  const std::function<void(std::size_t index, unsigned worker)>& job);

} // namespace core
