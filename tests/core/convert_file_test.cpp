// Convert as both front ends run it: which change a target takes from which
// order, and the order of opening, in which every failure leaves the earlier
// output as it was and tells the window whether the input could be opened.

#include "core/tasks/ConvertFile.h"

#include "../common/LockHolder.h"
#include "../common/StandardTools.h"
#include "../common/TestBytes.h"
#include "TempDir.h"
#include "testkit/CartridgeBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

using core::ByteOrder;
using core::ConvertTarget;
using core::FileCause;
using core::OrderChange;

TEST(ChangeFor, EveryTargetFromEveryOrder)
{
    const struct {
        ConvertTarget target;
        ByteOrder stored;
        std::optional<OrderChange> change;
    } cases[] = {
        {ConvertTarget::PairsSwapped, ByteOrder::BigEndian, OrderChange::SwapPairs},
        {ConvertTarget::PairsSwapped, ByteOrder::LittleEndian,
         OrderChange::SwapPairs}, // the designed swap, whatever the order
        {ConvertTarget::PairsSwapped, ByteOrder::Unknown, OrderChange::SwapPairs},
        {ConvertTarget::BigEndian, ByteOrder::BigEndian, OrderChange::None},
        {ConvertTarget::BigEndian, ByteOrder::ByteSwapped, OrderChange::SwapPairs},
        {ConvertTarget::BigEndian, ByteOrder::LittleEndian, OrderChange::ReverseWords},
        {ConvertTarget::ByteSwapped, ByteOrder::BigEndian, OrderChange::SwapPairs},
        {ConvertTarget::ByteSwapped, ByteOrder::ByteSwapped, OrderChange::None},
        {ConvertTarget::ByteSwapped, ByteOrder::LittleEndian, OrderChange::SwapHalves},
        {ConvertTarget::LittleEndian, ByteOrder::BigEndian, OrderChange::ReverseWords},
        {ConvertTarget::LittleEndian, ByteOrder::ByteSwapped, OrderChange::SwapHalves},
        {ConvertTarget::LittleEndian, ByteOrder::LittleEndian, OrderChange::None},
        {ConvertTarget::BigEndian, ByteOrder::Unknown, std::nullopt},
        {ConvertTarget::ByteSwapped, ByteOrder::Unknown, std::nullopt},
        {ConvertTarget::LittleEndian, ByteOrder::Unknown, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "target " << static_cast<int>(c.target) << " from " << static_cast<int>(c.stored));
        EXPECT_EQ(core::ChangeFor(c.target, c.stored), c.change);
    }
    EXPECT_EQ(core::ExtensionOf(ConvertTarget::PairsSwapped), ".i64");
    EXPECT_EQ(core::ExtensionOf(ConvertTarget::LittleEndian), ".n64");
}

// The first word of a big-endian image. Swapped in pairs it reads 37 80 40 12, as in the inputs
// below, and reversed as a word 40 12 37 80.
const std::string Big("\x80\x37\x12\x40", 4);

// Each failure, where it stops and what it names: an input that cannot be
// opened is told apart (the window shows its own box for it alone), and no
// failure costs the earlier output a byte or leaves a file behind.
TEST(ConvertFile, EachFailureStopsAtItsStepAndKeepsTheEarlierOutput)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&, core::FileConversion&)> arrange;
        bool inputNotOpened;
        FileCause cause;
        bool namesTheOutput;
    };
    const Case cases[] = {
        {"a missing input", [](const TempDir& d, core::FileConversion& c) { c.input.path = d.Path("gone.v64"); }, true,
         FileCause::NotFound, false},
        {"no input named", [](const TempDir&, core::FileConversion& c) { c.input.path.clear(); }, true,
         FileCause::NoInputName, false},
        {"a read-only input, opened as for a change",
         [](const TempDir&, core::FileConversion& c) { ::chmod(c.input.path.c_str(), 0444); }, true,
         FileCause::AccessDenied, false},
        {"an unknown order asked to become big-endian",
         [](const TempDir& d, core::FileConversion& c) {
             c.input.path = d.Write("noise.bin", testbytes::RandomBytes(5000, 3));
             c.target = ConvertTarget::BigEndian;
         },
         false, FileCause::UnknownOrder, false},
        {"a file too short for a first word",
         [](const TempDir& d, core::FileConversion& c) {
             c.input.path = d.Write("short.z64", Big.substr(0, 3));
             c.target = ConvertTarget::LittleEndian;
         },
         false, FileCause::UnknownOrder, false},
        {"an output in a missing directory",
         [](const TempDir& d, core::FileConversion& c) { c.outputPath = d.Path("nowhere/GAME.i64"); }, false,
         FileCause::PathNotFound, true},
        {"an existing output that is to be kept",
         [](const TempDir&, core::FileConversion& c) { c.existing = core::ExistingOutput::Keep; }, false,
         FileCause::OutputExists, true},
        {"the input as its own output, to be kept",
         [](const TempDir&, core::FileConversion& c) {
             c.outputPath = c.input.path;
             c.existing = core::ExistingOutput::Keep;
             c.readOnly = true;
         },
         false, FileCause::OutputIsInput, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        core::FileConversion conversion;
        conversion.input.path =
            dir.Write("GAME.v64", std::string("\x37\x80\x40\x12", 4) + testbytes::RandomBytes(70000, 1));
        conversion.outputPath = dir.Write("GAME.i64", "an earlier copy");
        c.arrange(dir, conversion);
        const std::vector<std::string> before = dir.Names();
        bool started = false;
        try {
            core::ConvertFile(conversion, {}, [&](std::uint64_t) { started = true; });
            ADD_FAILURE() << "no failure";
        } catch (const core::InputNotOpened& failure) {
            EXPECT_TRUE(c.inputNotOpened);
            EXPECT_EQ(failure.cause(), c.cause);
            EXPECT_EQ(failure.fileName(), conversion.input.path);
        } catch (const core::FileError& failure) {
            EXPECT_FALSE(c.inputNotOpened);
            EXPECT_EQ(failure.cause(), c.cause);
            EXPECT_EQ(failure.fileName(), c.namesTheOutput ? conversion.outputPath : conversion.input.path);
        }
        EXPECT_FALSE(started);
        EXPECT_EQ(testkit::ReadFile(dir.Path("GAME.i64")), "an earlier copy");
        EXPECT_EQ(dir.Names(), before);
    }
}

// The input held by another program is one the window cannot open either.
TEST(ConvertFile, AnInputAnotherProgramHoldsIsNotOpened)
{
    TempDir dir;
    core::FileConversion conversion;
    conversion.input.path = dir.Write("GAME.v64", "held");
    conversion.outputPath = dir.Path("GAME.i64");
    // Locked for writing, because a lock held for reading would let the read-only pass of the loop
    // below open the file.
    const testlocks::LockHolder other(conversion.input.path, testlocks::LockKind::Flock, true);
    ASSERT_TRUE(other.Held());
    for (const bool readOnly : {false, true}) {
        conversion.readOnly = readOnly;
        try {
            core::ConvertFile(conversion, {});
            ADD_FAILURE() << "no failure";
        } catch (const core::InputNotOpened& failure) {
            EXPECT_EQ(failure.cause(), FileCause::Sharing);
        }
    }
    // The input is opened before the output, so a refused input must not leave even an empty
    // GAME.i64.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GAME.v64"});
}

// The window learns the size once the output is prepared and before the
// first block, then the total after every block; the command line reads a
// read-only input, converts it by its first word and keeps no stray file.
TEST(ConvertFile, ToldTheSizeFirstThenEveryBlock)
{
    TempDir dir;
    core::FileConversion conversion;
    conversion.input.path = dir.Write("GAME.z64", Big + testbytes::RandomBytes(128000 - 4, 2));
    conversion.outputPath = dir.Path("GAME.i64");
    std::vector<std::uint64_t> calls;
    EXPECT_EQ(core::ConvertFile(
                  conversion, [&](std::uint64_t total) { calls.push_back(total); },
                  [&](std::uint64_t size) { calls.push_back(1000000 + size); })
                  .written,
              128000u);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1128000, 64000, 128000, 128000}));

    ASSERT_EQ(::chmod(conversion.input.path.c_str(), 0444), 0);
    conversion.readOnly = true;
    conversion.target = ConvertTarget::LittleEndian;
    conversion.outputPath = dir.Path("GAME.n64");
    conversion.plan = core::ParallelPlan();
    conversion.existing = core::ExistingOutput::Keep;
    EXPECT_EQ(core::ConvertFile(conversion, {}).written, 128000u);
    const std::string in = testkit::ReadFile(conversion.input.path), out = testkit::ReadFile(conversion.outputPath);
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(out[i], in[i ^ 3]) << i;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"GAME.i64", "GAME.n64", "GAME.z64"}));
}

// A big-endian image of the given size: the boot word, then random bytes.
std::string BigEndianImage(std::size_t size)
{
    std::string image = Big + testbytes::RandomBytes(size, static_cast<unsigned>(size));
    image.resize(size);
    return image;
}

// Each into a new file: an earlier output of the same bytes, written in the
// same tick of the file clock, would show every sign of being the input.
std::string Converted(const TempDir& dir, const std::string& input, ConvertTarget target, const core::StreamPlan& plan)
{
    static int outputs = 0;
    core::FileConversion conversion;
    conversion.input.path = input;
    conversion.outputPath = dir.Path("out" + std::to_string(++outputs));
    conversion.target = target;
    conversion.plan = plan;
    core::ConvertFile(conversion, {});
    return testkit::ReadFile(conversion.outputPath);
}

// A .v64 is what dd conv=swab writes of the big-endian image, at every size
// from 0 to 64 bytes (every tail past the last word) and at the size of a
// real test program (3,356,162 bytes: a last pair past the last word), one
// block at a time and in parallel: the big-endian file written byte-swapped
// is dd's file, dd's file written big-endian is the image again, and its
// way to .n64 and back is the big-endian image's. Files too short for a
// first word have no order; the pair swap writes dd's file of them too.
TEST(ConvertFile, ByteSwappedIsWhatDdConvSwabWrites)
{
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 64; ++size)
        sizes.push_back(size);
    sizes.push_back(3'356'162);
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string big = BigEndianImage(size);
        const std::string z64 = dir.Write("GAME.z64", big);
        ASSERT_TRUE(standardtools::DdConvSwab(z64, dir.Path("dd.v64")));
        const std::string swab = testkit::ReadFile(dir.Path("dd.v64"));
        ASSERT_EQ(swab.size(), size);
        for (const core::StreamPlan& plan : {core::OneBlockAtATime, core::ParallelPlan()}) {
            ASSERT_TRUE(Converted(dir, z64, ConvertTarget::PairsSwapped, plan) == swab);
            if (size < 4)
                continue;
            ASSERT_TRUE(Converted(dir, z64, ConvertTarget::ByteSwapped, plan) == swab);
            ASSERT_TRUE(Converted(dir, dir.Path("dd.v64"), ConvertTarget::BigEndian, plan) == big);
            const std::string n64 = Converted(dir, z64, ConvertTarget::LittleEndian, plan);
            ASSERT_TRUE(Converted(dir, dir.Path("dd.v64"), ConvertTarget::LittleEndian, plan) == n64);
            const std::string n64Path = dir.Write("GAME.n64", n64);
            ASSERT_TRUE(Converted(dir, n64Path, ConvertTarget::ByteSwapped, plan) == swab);
            ASSERT_TRUE(Converted(dir, n64Path, ConvertTarget::BigEndian, plan) == big);
        }
    }
}

// An output that is the input itself writes nothing: where the caller takes
// it so (the command line), a file asked for the order it has already is
// its own output, named by any name, kept or replaced; anything else that
// leads back to the input (another order asked, the pair swap, or a caller
// that does not take it so) is refused as the input itself. No byte, mode
// or time of the file changes, and nothing is left beside it.
TEST(ConvertFile, AFileInTheOrderAskedIsItsOwnOutput)
{
    const struct {
        const char* name;
        ByteOrder stored;
        ConvertTarget target;
        const char* output;
        bool inOrderIsDone;
        std::optional<ByteOrder> already; // nothing: refused
    } cases[] = {
        {"GAME.z64", ByteOrder::BigEndian, ConvertTarget::BigEndian, "GAME.z64", true, ByteOrder::BigEndian},
        {"GAME.v64", ByteOrder::ByteSwapped, ConvertTarget::ByteSwapped, "hard.v64", true, ByteOrder::ByteSwapped},
        {"GAME.n64", ByteOrder::LittleEndian, ConvertTarget::LittleEndian, "link.n64", true, ByteOrder::LittleEndian},
        {"GAME.z64", ByteOrder::BigEndian, ConvertTarget::BigEndian, "GAME.z64", false, std::nullopt},
        {"BIG.n64", ByteOrder::BigEndian, ConvertTarget::LittleEndian, "BIG.n64", true, std::nullopt},
        {"GAME.i64", ByteOrder::BigEndian, ConvertTarget::PairsSwapped, "GAME.i64", true, std::nullopt},
    };
    for (const auto& c : cases) {
        for (const core::ExistingOutput existing : {core::ExistingOutput::Keep, core::ExistingOutput::Replace}) {
            SCOPED_TRACE(::testing::Message() << c.name << " to " << c.output << (c.inOrderIsDone ? ", done" : "")
                                              << (existing == core::ExistingOutput::Keep ? ", kept" : ", replaced"));
            TempDir dir;
            const std::string bytes = testbytes::InOrder(BigEndianImage(5002), c.stored);
            core::FileConversion conversion;
            conversion.input.path = dir.Write(c.name, bytes);
            std::filesystem::create_hard_link(conversion.input.path, dir.Path("hard.v64"));
            std::filesystem::create_symlink(conversion.input.path, dir.Path("link.n64"));
            ASSERT_EQ(::chmod(conversion.input.path.c_str(), 0640), 0);
            struct stat before {};
            ASSERT_EQ(::stat(conversion.input.path.c_str(), &before), 0);
            const std::vector<std::string> names = dir.Names();
            conversion.outputPath = dir.Path(c.output);
            conversion.target = c.target;
            conversion.existing = existing;
            conversion.inOrderIsDone = c.inOrderIsDone;
            conversion.readOnly = c.inOrderIsDone;
            try {
                const core::ConvertOutcome outcome = core::ConvertFile(conversion, {});
                EXPECT_EQ(outcome.alreadyIn, c.already);
                EXPECT_EQ(outcome.written, 0u);
            } catch (const core::FileError& failure) {
                EXPECT_FALSE(c.already);
                EXPECT_EQ(failure.cause(), FileCause::OutputIsInput);
                EXPECT_EQ(failure.fileName(), conversion.outputPath);
            }
            struct stat after {};
            ASSERT_EQ(::stat(conversion.input.path.c_str(), &after), 0);
            EXPECT_TRUE(testkit::ReadFile(conversion.input.path) == bytes);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
            EXPECT_EQ(dir.Names(), names);
        }
    }
}

} // namespace
