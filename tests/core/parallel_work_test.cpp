// The one way work spreads over threads: every index once on threads
// started once, the first failure thrown on, cancellation, results in
// order, and work that still ends when every thread of the pool is busy.

#include "core/threads/ForEachInOrder.h"
#include "core/threads/ForEachIndex.h"
#include "core/threads/OwnThread.h"
#include "core/threads/PooledJob.h"
#include "core/threads/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The kernel's number of the calling thread: unlike std::thread::id, it is
// not given again to a thread started after another one ended.
long KernelThread() { return ::syscall(SYS_gettid); }

core::Spread AtMost(unsigned most)
{
    core::Spread spread;
    spread.most = most;
    return spread;
}

TEST(ForEachIndex, RunsEveryIndexOnceAndNoWorkerTwiceAtOnce)
{
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{2000}}) {
        for (const unsigned most : {0u, 1u, 3u}) {
            SCOPED_TRACE(testing::Message() << count << " indices, at most " << most);
            const core::Spread spread = AtMost(most);
            const unsigned workers = core::ThreadsFor(count, spread);
            std::vector<std::atomic<int>> runs(count);
            std::vector<std::atomic<bool>> busy(workers);
            std::atomic<bool> shared{false};
            std::atomic<bool> callerWasWorkerZero{true};
            const std::thread::id caller = std::this_thread::get_id();
            EXPECT_TRUE(core::ForEachIndex(count, spread, [&](std::size_t index, unsigned worker) {
                ASSERT_LT(worker, workers);
                if (busy[worker].exchange(true))
                    shared = true;
                if ((worker == 0) != (std::this_thread::get_id() == caller))
                    callerWasWorkerZero = false;
                ++runs[index];
                std::this_thread::yield();
                busy[worker] = false;
            }));
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << "index " << i;
            EXPECT_FALSE(shared);
            EXPECT_TRUE(callerWasWorkerZero);
        }
    }
    EXPECT_EQ(core::ThreadsFor(5, AtMost(0)), std::min(5u, core::MachineCores()));
    EXPECT_EQ(core::ThreadsFor(0, AtMost(4)), 1u);
}

// Calls after calls run on the same few threads: none is started per call.
TEST(ForEachIndex, RunsOnThreadsStartedOnce)
{
    std::mutex mutex;
    std::set<long> threads;
    for (int call = 0; call < 200; ++call) {
        core::ForEachIndex(16, AtMost(4), [&](std::size_t, unsigned) {
            std::this_thread::sleep_for(20us);
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(KernelThread());
        });
    }
    EXPECT_LE(threads.size(), core::WorkerPool::Shared().Threads() + 1);
}

TEST(ForEachIndex, TheFirstFailureStopsTheTakingAndIsThrownOnceAllHaveEnded)
{
    std::atomic<int> ran{0};
    std::atomic<int> running{0};
    try {
        core::ForEachIndex(100000, AtMost(0), [&](std::size_t index, unsigned) {
            ++running;
            ++ran;
            std::this_thread::sleep_for(50us);
            --running;
            if (index == 20)
                throw std::runtime_error("index 20");
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "index 20");
    }
    EXPECT_EQ(running.load(), 0) << "a job still ran after the throw";
    EXPECT_LT(ran.load(), 100000);
}

TEST(ForEachIndex, CancelledTakesNoFurtherIndex)
{
    std::atomic<bool> cancel{false};
    std::atomic<int> ran{0};
    core::Spread spread;
    spread.cancelled = [&] { return cancel.load(); };
    EXPECT_FALSE(core::ForEachIndex(100000, spread, [&](std::size_t index, unsigned) {
        ++ran;
        if (index == 10)
            cancel = true;
    }));
    EXPECT_LT(ran.load(), 100000);
    // Cancelled only once the last index was taken: every index ran.
    std::atomic<int> done{0};
    core::Spread late;
    late.cancelled = [&] { return done.load() == 3; };
    EXPECT_TRUE(core::ForEachIndex(3, late, [&](std::size_t, unsigned) { ++done; }));
}

// Jobs of the pool that spread work of their own while every thread of
// the pool is busy: each does its own work alone, and all of it ends.
TEST(ForEachIndex, WorkInsideWorkEndsWhenThePoolIsBusy)
{
    const std::size_t outer = 4 * std::size_t{core::WorkerPool::Shared().Threads()};
    std::atomic<std::size_t> sum{0};
    core::ForEachIndex(outer, AtMost(0), [&](std::size_t, unsigned) {
        core::ForEachIndex(8, AtMost(0), [&](std::size_t index, unsigned) {
            std::this_thread::sleep_for(100us);
            sum += index;
        });
    });
    EXPECT_EQ(sum.load(), outer * 28);
}

// A child of fork has none of its parent's threads: its work still spreads,
// over a pool of its own.
TEST(ForEachIndex, AChildOfForkSpreadsOverAPoolOfItsOwn)
{
    if (core::MachineCores() < 2)
        GTEST_SKIP() << "one core: nothing spreads";
    const auto threadsUsed = [] {
        std::mutex mutex;
        std::set<long> threads;
        core::ForEachIndex(64, AtMost(2), [&](std::size_t, unsigned) {
            std::this_thread::sleep_for(1ms);
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(KernelThread());
        });
        return threads.size();
    };
    ASSERT_GT(threadsUsed(), 1u) << "the parent's pool";
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(threadsUsed() > 1 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's work ran on its thread alone";
}

TEST(ForEachInOrder, ReportsInOrderOnTheCallingThreadWhileResultsEndInAnyOrder)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> reported;
    std::atomic<std::size_t> reportedCount{0};
    std::atomic<std::size_t> started{0};
    std::atomic<std::size_t> mostAhead{0};
    const std::size_t ahead = 6;
    EXPECT_TRUE(core::ForEachInOrder<std::size_t>(
        300, AtMost(0),
        [&](std::size_t index) {
            ++started;
            // How far beyond the results reported the work has gone.
            const std::size_t beyond = index - std::min(index, reportedCount.load());
            for (std::size_t seen = mostAhead; beyond > seen && !mostAhead.compare_exchange_weak(seen, beyond);) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(((300 - index) % 7) * 100));
            return index * 3;
        },
        [&](std::size_t index, std::size_t& result) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(result, index * 3);
            reported.push_back(index);
            ++reportedCount;
        },
        ahead));
    ASSERT_EQ(reported.size(), 300u);
    for (std::size_t i = 0; i < reported.size(); ++i)
        ASSERT_EQ(reported[i], i);
    EXPECT_EQ(started.load(), 300u) << "each result made once";
    EXPECT_LE(mostAhead.load(), ahead);
}

// On one thread nothing is made ahead: each result is made on the calling
// thread just before it is reported.
TEST(ForEachInOrder, OnOneThreadEachResultIsMadeHereAsItIsReported)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> steps;
    bool elsewhere = false;
    EXPECT_TRUE(core::ForEachInOrder<std::size_t>(
        50, AtMost(1),
        [&](std::size_t index) {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            steps.push_back(index);
            return index;
        },
        [&](std::size_t, std::size_t& result) { steps.push_back(1000 + result); }));
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(steps.size(), 100u);
    for (std::size_t i = 0; i < 50; ++i) {
        ASSERT_EQ(steps[2 * i], i);
        ASSERT_EQ(steps[2 * i + 1], 1000 + i);
    }
}

TEST(ForEachInOrder, AFailureOrACancelStopsIt)
{
    std::vector<std::size_t> reported;
    const std::function<void(std::size_t, int&)> report = [&](std::size_t index, int&) { reported.push_back(index); };
    EXPECT_THROW(core::ForEachInOrder<int>(
                     1000, AtMost(0),
                     [](std::size_t index) {
                         if (index == 50)
                             throw std::runtime_error("index 50");
                         return 0;
                     },
                     report),
                 std::runtime_error);
    EXPECT_LT(reported.size(), 51u) << "nothing after the failure is reported";

    std::atomic<std::size_t> told{0};
    core::Spread spread;
    spread.cancelled = [&] { return told.load() >= 10; };
    EXPECT_FALSE(core::ForEachInOrder<int>(
        1000, spread, [](std::size_t) { return 0; }, [&](std::size_t, int&) { ++told; }));
    EXPECT_GE(told.load(), 10u);
    EXPECT_LT(told.load(), 1000u);
}

TEST(ForEachInOrder, WorkInsideWorkEndsWhenThePoolIsBusy)
{
    const std::size_t outer = 2 * std::size_t{core::WorkerPool::Shared().Threads()};
    std::atomic<std::size_t> inOrder{0};
    core::ForEachIndex(outer, AtMost(0), [&](std::size_t, unsigned) {
        std::size_t next = 0;
        core::ForEachInOrder<std::size_t>(
            20, AtMost(0), [](std::size_t index) { return index; },
            [&](std::size_t, std::size_t& result) { next += result == next ? 1 : 1000; });
        if (next == 20)
            ++inOrder;
    });
    EXPECT_EQ(inOrder.load(), outer);
}

TEST(PooledJob, TakeGivesTheResultOrThrowsWhatTheJobThrew)
{
    core::PooledJob<int> answer([] { return 42; });
    core::PooledJob<int> failing([]() -> int { throw std::runtime_error("no answer"); });
    EXPECT_EQ(answer.Take(), 42);
    EXPECT_THROW(failing.Take(), std::runtime_error);
}

// With every thread of the pool held, a job is run by Take itself; one
// that nobody took before it was dropped never runs.
TEST(PooledJob, RunsOnTheCallerWhenThePoolIsBusyAndNeverOnceDropped)
{
    // Every index waits for the release, so that each thread holds one: the
    // holder's own, and every thread of the pool.
    const unsigned threads = core::WorkerPool::Shared().Threads();
    std::latch held(threads + 1);
    std::latch release(1);
    std::thread holder([&] {
        core::ForEachIndex(threads + 1, AtMost(threads + 1), [&](std::size_t, unsigned) {
            held.count_down();
            release.wait();
        });
    });
    held.wait();
    std::atomic<bool> droppedRan{false};
    {
        core::PooledJob<long> here([] { return KernelThread(); });
        {
            core::PooledJob<int> dropped([&] {
                droppedRan = true;
                return 0;
            });
        }
        EXPECT_EQ(here.Take(), KernelThread());
    }
    release.count_down();
    holder.join();
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(droppedRan.load());
}

// A thread of its own is never left running: a job put in the place of one
// that runs, and the end of its owner, wait for it (a std::thread would end
// the program there).
TEST(OwnThread, ANewJobAndTheDestructorWaitForTheJobThatRuns)
{
    std::atomic<int> ended{0};
    const auto slow = [&] {
        std::this_thread::sleep_for(20ms);
        ++ended;
    };
    {
        core::OwnThread thread(slow);
        std::latch go(1);
        core::OwnThread next([&] { go.wait(); });
        thread = std::move(next);
        EXPECT_EQ(ended.load(), 1);
        go.count_down();
        std::atomic<long> ranOn{0};
        thread = core::OwnThread([&] { ranOn = KernelThread(); });
        thread.Join();
        EXPECT_NE(ranOn.load(), KernelThread());
        thread.Join(); // nothing left to wait for
        thread = core::OwnThread(slow);
    }
    EXPECT_EQ(ended.load(), 2);
}

} // namespace
