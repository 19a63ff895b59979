#include "core/image/Convert.h"

#include "core/image/Blocks.h"
#include "core/files/ReplacementFile.h"

#include "../common/TestBytes.h"
#include "DeviceSink.h"
#include "LockstepSource.h"
#include "TempDir.h"
#include "testkit/ScopedRemoval.h"

#include <gtest/gtest.h>

#include "core/image/SwapKernels.h"

#include <algorithm>
#include <barrier>
#include <fcntl.h>
#include <stdexcept>
#include <filesystem>
#include <random>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using core::CheckedFile;

using testbytes::RandomBytes;
using testbytes::Swapped;

struct Conversion {
    std::uint64_t total = 0;
    std::vector<std::uint64_t> progress;
};

Conversion Convert(const std::string& from, const std::string& to)
{
    auto input = CheckedFile::OpenExisting(from);
    auto output = core::ReplacementFile::Create(to);
    Conversion run;
    run.total =
        core::ConvertBlocks(input, output.File(), [&run](std::uint64_t total) { run.progress.push_back(total); });
    input.Close();
    output.Commit();
    return run;
}

// Checks that the progress calls are one per read, each with the running
// total: reads - 1 full blocks, then the one read that came up short.
::testing::AssertionResult ReportsBlocks(const std::vector<std::uint64_t>& progress, std::size_t reads,
                                         std::uint64_t lastRead)
{
    if (progress.size() != reads)
        return ::testing::AssertionFailure() << progress.size() << " progress calls, not " << reads;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < reads; ++i) {
        const std::uint64_t read = i + 1 < reads ? core::BlockSize : lastRead;
        total += read;
        if (progress[i] != total)
            return ::testing::AssertionFailure() << "call " << i << " reported " << progress[i] << ", not " << total;
    }
    return ::testing::AssertionSuccess();
}

TEST(ConvertBlocks, TheFourByteExample)
{
    TempDir dir;
    const Conversion run = Convert(dir.Write("in", "ABCD"), dir.Path("out"));
    EXPECT_EQ(testkit::ReadFile(dir.Path("out")), "BADC");
    EXPECT_EQ(run.total, 4u);
    EXPECT_EQ(run.progress, std::vector<std::uint64_t>{4});
}

// Lengths around the block size, the two image sizes and odd ones: the output
// is the input pair-swapped at the same length, every read reports progress
// (a length that is a multiple of the block size ends with a read of nothing),
// and converting the output again gives the input back.
TEST(ConvertBlocks, StreamsEveryLengthWholeAndReportsEveryBlock)
{
    const struct {
        std::size_t length;
        std::size_t reads;
        std::uint64_t lastRead;
    } table[] = {
        {0, 1, 0},
        {1, 1, 1},
        {2, 1, 2},
        {3, 1, 3},
        {63999, 1, 63999},
        {64000, 2, 0},
        {64001, 2, 1},
        {128000, 3, 0},
        {128001, 3, 1},
        {8'388'608, 132, 4608},
        {16'777'216, 263, 9216},
    };
    TempDir dir;
    for (const auto& row : table) {
        SCOPED_TRACE(row.length);
        const std::string bytes = RandomBytes(row.length, static_cast<unsigned>(row.length));
        const std::string in = dir.Write("in.v64", bytes);
        const Conversion run = Convert(in, dir.Path("out.i64"));
        const std::string out = testkit::ReadFile(dir.Path("out.i64"));
        ASSERT_EQ(out.size(), row.length);
        EXPECT_TRUE(out == Swapped(bytes));
        EXPECT_EQ(run.total, row.length);
        EXPECT_TRUE(ReportsBlocks(run.progress, row.reads, row.lastRead));

        Convert(dir.Path("out.i64"), dir.Path("back.v64"));
        EXPECT_TRUE(testkit::ReadFile(dir.Path("back.v64")) == bytes);
    }
}

// Two conversions at once, block by block in lock step on two threads (the
// command line converts several files at a time): each writes its own
// input's bytes.
TEST(ConvertSource, TwoAtOnceEachStreamThroughBlocksOfTheirOwn)
{
    TempDir dir;
    const std::size_t length = 3 * core::BlockSize + 1002;
    const std::string inputs[2] = {RandomBytes(length, 21), RandomBytes(length, 22)};
    std::barrier<> step(2);
    const auto convert = [&](int i) {
        LockstepSource source(inputs[i], step);
        auto output = core::ReplacementFile::Create(dir.Path("out" + std::to_string(i)));
        core::ConvertSource(source, output.File(), core::OrderChange::SwapPairs, [](std::uint64_t) {});
        output.Commit();
    };
    {
        std::jthread other(convert, 1);
        convert(0);
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(testkit::ReadFile(dir.Path("out" + std::to_string(i))) == Swapped(inputs[i])) << "output " << i;
}

TEST(ConvertBlocks, AnExistingOutputIsReplaced)
{
    TempDir dir;
    dir.Write("out", std::string(200000, 'x'));
    Convert(dir.Write("in", "1234"), dir.Path("out"));
    EXPECT_EQ(testkit::ReadFile(dir.Path("out")), "2143");
}

TEST(ConvertBlocks, AFailingWriteStopsTheLoop)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP();
    TempDir dir;
    auto input = CheckedFile::OpenExisting(dir.Write("in", RandomBytes(200000, 3)));
    auto output = WritingInto(dir, "/dev/full");
    int calls = 0;
    try {
        core::ConvertBlocks(input, output, [&calls](std::uint64_t) { ++calls; });
        FAIL() << "no failure";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::ShortWrite);
    }
    EXPECT_EQ(calls, 0);
}

// An input that is cut, or grows, while it is read gives no copy: the copy
// would be neither the old file nor the new one.
TEST(ConvertBlocks, AnInputThatChangesLengthWhileReadFails)
{
    const struct {
        const char* what;
        std::uint64_t newLength;
    } cases[] = {
        {"cut", 100000},
        {"grown", 500000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string in = dir.Write("in", RandomBytes(300000, 5));
        auto input = CheckedFile::OpenExisting(in);
        auto output = CheckedFile::OpenExisting(dir.Write("out", ""));
        int calls = 0;
        try {
            core::ConvertBlocks(input, output, [&](std::uint64_t) {
                if (++calls == 1) {
                    ASSERT_EQ(::truncate(in.c_str(), static_cast<off_t>(c.newLength)), 0);
                }
            });
            FAIL() << "no failure";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), core::FileCause::LengthChanged);
            EXPECT_EQ(error.fileName(), in);
        }
    }
}

// The running total is 64 bits wide: a file past 4 GiB converts whole. The
// input is a sparse file on tmpfs, whose holes read as zeros without taking
// memory, and the output is /dev/null.
TEST(ConvertBlocks, CountsPastFourGiB)
{
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994 || !std::filesystem::exists("/dev/null"))
        GTEST_SKIP() << "needs /dev/shm on tmpfs and /dev/null";
    const std::string path = "/dev/shm/cartwerk-convert-test-" + std::to_string(::getpid());
    const std::uint64_t size = (std::uint64_t{1} << 32) + 3;
    const testkit::ScopedRemoval removeInput(path);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "xyz", 3, static_cast<off_t>(size - 3)), 3);
    ::close(fd);

    Conversion run;
    {
        TempDir dir;
        auto input = CheckedFile::OpenExisting(path);
        auto output = WritingInto(dir, "/dev/null");
        run.total = core::ConvertBlocks(input, output, [&run](std::uint64_t total) { run.progress.push_back(total); });
    }
    EXPECT_EQ(run.total, size);
    // 67108 full blocks reach 4294912000; the last read brings the rest.
    EXPECT_TRUE(ReportsBlocks(run.progress, 67109, size - 67108 * std::uint64_t{core::BlockSize}));
}

// Every change from one order to another, one block at a time (the window)
// and in parallel on small parts (the command line's way, at a scale where
// every edge shows): the output is the input changed, whole, at every length
// around a part and with every tail, and the progress ends at the total.
TEST(ConvertStream, EveryChangeOneAtATimeAndInParallelIsWhole)
{
    const core::OrderChange changes[] = {core::OrderChange::None, core::OrderChange::SwapPairs,
                                         core::OrderChange::ReverseWords, core::OrderChange::SwapHalves};
    const core::StreamPlan plans[] = {core::OneBlockAtATime, {4096, 3}, {4096, 1}, {4098, 2}};
    const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 4095, 4096, 4097, 4099, 3 * 4096 + 2, 64001, 200003};
    TempDir dir;
    for (const core::OrderChange change : changes) {
        for (const core::StreamPlan& plan : plans) {
            for (const std::size_t length : lengths) {
                SCOPED_TRACE(::testing::Message() << "change " << static_cast<int>(change) << ", parts of "
                                                  << plan.blockBytes << " on " << plan.threads << ", " << length);
                const std::string bytes = RandomBytes(length, static_cast<unsigned>(length));
                std::string expected = bytes;
                core::ChangeOrder(change, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  reinterpret_cast<unsigned char*>(expected.data()), length);
                auto input = CheckedFile::OpenExisting(dir.Write("in", bytes));
                auto output = core::ReplacementFile::Create(dir.Path("out"));
                std::vector<std::uint64_t> progress;
                EXPECT_EQ(core::ConvertStream(input, output.File(), change, plan,
                                              [&](std::uint64_t total) { progress.push_back(total); }),
                          length);
                input.Close();
                output.Commit();
                ASSERT_TRUE(testkit::ReadFile(dir.Path("out")) == expected);
                ASSERT_FALSE(progress.empty());
                EXPECT_EQ(progress.back(), length);
                EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
            }
        }
    }
}

// In parallel too, a cut input gives no copy, and a failure on the calling
// thread waits for the others before it is reported.
TEST(ConvertStream, InParallelAFailureStopsEveryPart)
{
    TempDir dir;
    const std::string in = dir.Write("in", RandomBytes(1 << 20, 6));
    {
        auto input = CheckedFile::OpenExisting(in);
        auto output = CheckedFile::OpenExisting(dir.Write("out", ""));
        int calls = 0;
        try {
            core::ConvertStream(input, output, core::OrderChange::SwapPairs, {4096, 4}, [&](std::uint64_t) {
                if (++calls == 1) {
                    ASSERT_EQ(::truncate(in.c_str(), 100000), 0);
                }
            });
            FAIL() << "no failure";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), core::FileCause::LengthChanged);
            EXPECT_EQ(error.fileName(), in);
        }
    }
    auto input = CheckedFile::OpenExisting(in);
    auto output = CheckedFile::OpenExisting(dir.Write("out2", ""));
    EXPECT_THROW(core::ConvertStream(input, output, core::OrderChange::ReverseWords, {4096, 4},
                                     [](std::uint64_t) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
}

// Where the output's pages are memory, the parts are read straight into
// them: every change is whole there too, at every length around a part, and
// a cut input gives no copy.
TEST(ConvertStream, PartsMappedIntoATmpfsOutputAreWhole)
{
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
        GTEST_SKIP() << "needs /dev/shm on tmpfs";
    TempDir dir;
    TempDir memory("/dev/shm");
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto part = static_cast<std::size_t>(page);
    const core::StreamPlan plans[] = {{4096, 3, part}, {4096, 1, 2 * part}};
    const std::size_t lengths[] = {1, 3, 4, part - 1, part + 1, 2 * part + 3, 5 * part, 200003};
    for (const core::OrderChange change : {core::OrderChange::SwapPairs, core::OrderChange::SwapHalves}) {
        for (const core::StreamPlan& plan : plans) {
            for (const std::size_t length : lengths) {
                SCOPED_TRACE(::testing::Message() << "change " << static_cast<int>(change) << ", mapped parts of "
                                                  << plan.mappedBytes << " on " << plan.threads << ", " << length);
                const std::string bytes = RandomBytes(length, static_cast<unsigned>(length) + 1);
                std::string expected = bytes;
                core::ChangeOrder(change, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  reinterpret_cast<unsigned char*>(expected.data()), length);
                auto input = CheckedFile::OpenExisting(dir.Write("in", bytes));
                auto output = core::ReplacementFile::Create(memory.Path("out"));
                EXPECT_EQ(core::ConvertStream(input, output.File(), change, plan, [](std::uint64_t) {}), length);
                input.Close();
                output.Commit();
                ASSERT_TRUE(testkit::ReadFile(memory.Path("out")) == expected);
            }
        }
    }

    const std::string in = dir.Write("cut", RandomBytes(64 * part, 9));
    auto input = CheckedFile::OpenExisting(in);
    auto output = core::ReplacementFile::Create(memory.Path("cut.i64"));
    int calls = 0;
    try {
        core::ConvertStream(input, output.File(), core::OrderChange::SwapPairs, {4096, 2, part}, [&](std::uint64_t) {
            if (++calls == 1) {
                ASSERT_EQ(::truncate(in.c_str(), static_cast<off_t>(3 * part)), 0);
            }
        });
        FAIL() << "no failure";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::LengthChanged);
    }
}

} // namespace
