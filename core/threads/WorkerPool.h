#pragma once

#include <memory>

namespace core {

// The machine's cores (logical ones), at least 1.
unsigned MachineCores();

// Work that threads of a pool may help with. Help runs on a pool thread and
// returns once the work has nothing left to hand out; it may come after
// the work's owner has stopped waiting for helpers, and must then do
// nothing.
class SharedWork {
public:
    virtual ~SharedWork() = default;
    virtual void Help() = 0;

protected:
    SharedWork() = default;
    SharedWork(const SharedWork&) = delete;
    SharedWork& operator=(const SharedWork&) = delete;
};

// Threads started once and kept, that work is offered to: a file's hashes,
// a conversion's parts, a scan's files. Whoever offers work goes on with
// it on its own thread too and takes back what no pool thread took, so
// work offered while every pool thread is busy (a job of the pool that
// spreads work of its own) ends all the same, on the thread that offered it.
class WorkerPool {
public:
    // Up to one thread a core, which wait for work until the process ends.
    static WorkerPool& Shared();

    // Threads are started as offered work first asks for them, up to the
    // given number, and kept.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool(); // what was offered and not taken is dropped
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Threads() const; // the most it starts
    // At most helpers of the pool's threads call work.Help(), each once.
    void Offer(std::shared_ptr<SharedWork> work, unsigned helpers);
    // No thread that has not yet taken the work will take it.
    void Withdraw(const SharedWork& work);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace core
