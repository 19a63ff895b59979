#include "core/image/Convert.h"

#include "core/image/SwapKernels.h"
#include "core/files/ByteSource.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t ParallelBlockBytes = 2 << 20;
constexpr unsigned MostThreads = 8;

std::uint64_t OneAfterTheOther(ByteSource& input, CheckedFile& output, OrderChange change,
                               const ConvertProgress& progress)
{
    std::uint64_t total = 0;
    std::size_t n;
    do {
        n = input.Read(InBlock, BlockSize);
        ChangeOrder(change, InBlock, OutBlock, n);
        output.WriteExact(OutBlock, n);
        total += n;
        progress(total);
    } while (n == BlockSize);
    return total;
}

// Reads exactly count bytes at offset; fewer mean the file was cut meanwhile.
void ReadPart(const CheckedFile& file, unsigned char* buffer, std::size_t count, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file.Descriptor(), buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowSystemError(errno, file.Name());
        if (got == 0)
            throw FileError(FileCause::LengthChanged, file.Name());
        done += static_cast<std::size_t>(got);
    }
}

void WritePart(const CheckedFile& file, const unsigned char* buffer, std::size_t count, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(file.Descriptor(), buffer + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowSystemError(errno, file.Name());
        if (put == 0)
            throw FileError(FileCause::ShortWrite, file.Name());
        done += static_cast<std::size_t>(put);
    }
}

std::uint64_t InParallel(CheckedFile& input, CheckedFile& output, OrderChange change, const StreamPlan& plan,
                         std::uint64_t size, const ConvertProgress& progress)
{
    const std::uint64_t parts = (size + plan.blockBytes - 1) / plan.blockBytes;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureMutex;

    const auto work = [&](bool tell) {
        std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(plan.blockBytes, size)));
        try {
            for (std::uint64_t part = next++; part < parts && !failed; part = next++) {
                const std::uint64_t offset = part * plan.blockBytes;
                const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(plan.blockBytes, size - offset));
                ReadPart(input, buffer.data(), count, offset);
                ChangeOrder(change, buffer.data(), buffer.data(), count);
                WritePart(output, buffer.data(), count, offset);
                const std::uint64_t total = done += count;
                if (tell)
                    progress(total);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> guard(failureMutex);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
    const auto helpers = static_cast<unsigned>(std::min<std::uint64_t>(plan.threads, parts)) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back(work, false);
    work(true);
    // The calling thread tells the progress until the others are done too.
    while (!failed && done.load() < size) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        progress(done.load());
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    progress(size);
    return size;
}

} // namespace

StreamPlan ParallelPlan()
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return {ParallelBlockBytes, std::min(cores, MostThreads)};
}

std::uint64_t ConvertStream(CheckedFile& input, CheckedFile& output, OrderChange change, const StreamPlan& plan,
                            const ConvertProgress& progress)
{
    const std::uint64_t size = input.Size();
    // Room for the whole output up front: the block-by-block allocation
    // otherwise costs more than the change itself.
    output.Reserve(size);
    std::uint64_t total = 0;
    if (plan.threads <= 1 && plan.blockBytes == BlockSize) {
        FileSource source(input);
        total = OneAfterTheOther(source, output, change, progress);
    } else if (size > 0) {
        // Parts of whole words, so that a change never cuts one.
        const StreamPlan whole{std::max<std::size_t>(4, plan.blockBytes & ~std::size_t{3}), std::max(1u, plan.threads)};
        total = InParallel(input, output, change, whole, size, progress);
    } else {
        progress(0);
    }
    if (total != size || input.Size() != size)
        throw FileError(FileCause::LengthChanged, input.Name());
    output.DropReserve();
    return total;
}

std::uint64_t ConvertSource(ByteSource& input, CheckedFile& output, OrderChange change,
                            const ConvertProgress& progress)
{
    const std::optional<std::uint64_t> size = input.Size();
    if (size)
        output.Reserve(*size);
    const std::uint64_t total = OneAfterTheOther(input, output, change, progress);
    output.DropReserve();
    return total;
}

std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress)
{
    return ConvertStream(input, output, OrderChange::SwapPairs, OneBlockAtATime, progress);
}

} // namespace core
