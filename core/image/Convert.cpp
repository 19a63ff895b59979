#include "core/image/Convert.h"

#include "core/files/ByteSource.h"
#include "core/image/SwapKernels.h"
#include "core/threads/ForEachIndex.h"
#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace core {

namespace {

// Measured on conversions of 1 GiB beside cp (bench/run-convert.sh). The
// kernel takes one write to a file at a time, so more threads only hide the
// reads and the changes behind the writes; four do. Writes of 128 KiB keep
// the pieces of page cache the kernel takes for them small: the pieces of
// larger writes need long runs of free memory, which a virtual machine's
// kernel may first have to take back from its host, and on such a machine
// 256 KiB writes took two to five times as long after another program had
// just freed its pages. Parts mapped into memory are larger, as each mapping
// costs every thread a flush of its address translations.
constexpr std::size_t ParallelBlockBytes = 128 << 10;
constexpr std::size_t MappedPartBytes = 4 << 20;
constexpr unsigned MostThreads = 4;

std::uint64_t OneAfterTheOther(ByteSource& input, CheckedFile& output, OrderChange change,
                               const ConvertProgress& progress)
{
    const std::unique_ptr<Blocks> blocks = NewBlocks();
    std::uint64_t total = 0;
    std::size_t n;
    do {
        n = input.Read(blocks->in, BlockSize);
        ChangeOrder(change, blocks->in, blocks->out, n);
        output.WriteExact(blocks->out, n);
        total += n;
        progress(total);
    } while (n == BlockSize);
    return total;
}

// Reads exactly count bytes at offset; fewer mean the file was cut meanwhile.
// A buffer that is the mapped pages of into fails when into has no room.
void ReadPart(const CheckedFile& file, unsigned char* buffer, std::size_t count, std::uint64_t offset,
              const CheckedFile* into = nullptr)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file.Descriptor(), buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EFAULT && into)
            throw FileError(FileCause::ShortWrite, into->Name(), ENOSPC);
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

// Whether the output's pages are memory (tmpfs) and parts of the given size
// can be mapped there: a write to such a file takes the file's lock and
// allocates page by page, so writers only take turns, while page faults
// allocate without that lock, on all threads at once.
bool FilledThroughPages(const CheckedFile& output, std::size_t partBytes)
{
    struct statfs fs {};
    const long page = ::sysconf(_SC_PAGESIZE);
    return partBytes > 0 && page > 0 && partBytes % static_cast<std::size_t>(page) == 0
           && ::fstatfs(output.Descriptor(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// Reads a part straight into the output's pages and changes it there. The
// read is the first to touch each page, inside the kernel, so a file system
// without room fails the read (EFAULT) instead of killing the program with
// SIGBUS, as a first touch by the change would.
void FillMappedPart(const CheckedFile& input, const CheckedFile& output, OrderChange change, std::size_t count,
                    std::uint64_t offset)
{
    void* pages =
        ::mmap(nullptr, count, PROT_READ | PROT_WRITE, MAP_SHARED, output.Descriptor(), static_cast<off_t>(offset));
    if (pages == MAP_FAILED)
        ThrowSystemError(errno, output.Name());
    struct Unmap {
        void* pages;
        std::size_t count;
        ~Unmap() { ::munmap(pages, count); }
    } unmap{pages, count};
    auto* bytes = static_cast<unsigned char*>(pages);
    ReadPart(input, bytes, count, offset, &output);
    ChangeOrder(change, bytes, bytes, count);
}

std::uint64_t InParallel(CheckedFile& input, CheckedFile& output, OrderChange change, const StreamPlan& plan,
                         std::uint64_t size, const ConvertProgress& progress)
{
    const bool mapped = FilledThroughPages(output, plan.mappedBytes);
    // Parts of whole words, so that a change never cuts one.
    const std::size_t partBytes =
        mapped ? plan.mappedBytes : std::max<std::size_t>(4, plan.blockBytes & ~std::size_t{3});
    const std::uint64_t parts = (size + partBytes - 1) / partBytes;
    if (mapped && ::ftruncate(output.Descriptor(), static_cast<off_t>(size)) != 0)
        ThrowSystemError(errno, output.Name());
    std::atomic<std::uint64_t> done{0};
    Spread spread;
    spread.most = std::max(1u, plan.threads);
    // A buffer a worker, made at its first part.
    std::vector<std::vector<unsigned char>> buffers(ThreadsFor(parts, spread));
    ForEachIndex(parts, spread, [&](std::size_t part, unsigned worker) {
        const std::uint64_t offset = part * partBytes;
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(partBytes, size - offset));
        if (mapped) {
            FillMappedPart(input, output, change, count, offset);
        } else {
            std::vector<unsigned char>& buffer = buffers[worker];
            buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(partBytes, size)));
            ReadPart(input, buffer.data(), count, offset);
            ChangeOrder(change, buffer.data(), buffer.data(), count);
            WritePart(output, buffer.data(), count, offset);
        }
        const std::uint64_t total = done += count;
        if (worker == 0) // the calling thread
            progress(total);
    });
    progress(size);
    return size;
}

} // namespace

StreamPlan ParallelPlan() { return {ParallelBlockBytes, std::min(MachineCores(), MostThreads), MappedPartBytes}; }

std::uint64_t ConvertStream(CheckedFile& input, CheckedFile& output, OrderChange change, const StreamPlan& plan,
                            const ConvertProgress& progress)
{
    const std::uint64_t size = input.Size();
    // Room for the whole output up front: the block-by-block allocation
    // otherwise costs more than the change itself.
    output.Reserve(size);
    std::uint64_t total = 0;
    if (plan.threads <= 1 && plan.blockBytes == BlockSize && plan.mappedBytes == 0) {
        FileSource source(input);
        total = OneAfterTheOther(source, output, change, progress);
    } else if (size > 0) {
        total = InParallel(input, output, change, plan, size, progress);
    } else {
        progress(0);
    }
    if (total != size || input.Size() != size)
        throw FileError(FileCause::LengthChanged, input.Name());
    output.DropReserve();
    return total;
}

std::uint64_t ConvertSource(ByteSource& input, CheckedFile& output, OrderChange change, const ConvertProgress& progress)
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
