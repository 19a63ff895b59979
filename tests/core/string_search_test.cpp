#include "core/files/CheckedFile.h"
#include "core/image/Blocks.h"
#include "core/strings/ScanReading.h"
#include "core/strings/StringScan.h"
#include "core/strings/StringSearch.h"
#include "core/tasks/ImageSearch.h"
#include "core/plaintext/TextWriter.h"

#include "LockstepSource.h"
#include "TempDir.h"
#include "testkit/CartridgeBytes.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines SearchFile(const std::string& path, bool flip, std::int32_t minimum, int* blocks = nullptr)
{
    Lines lines;
    core::StringScanner scanner(core::AllowedChars::Build(false, false), minimum,
                                [&](std::string_view line) { lines.emplace_back(line); });
    core::CheckedFile image = core::CheckedFile::OpenExisting(path);
    int count = 0;
    core::ScanImage(image, flip ? core::OrderChange::SwapPairs : core::OrderChange::None, scanner, [&] { ++count; });
    if (blocks)
        *blocks = count;
    return lines;
}

std::string Swapped(std::string bytes)
{
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        std::swap(bytes[k], bytes[k + 1]);
    return bytes;
}

TEST(ScanImage, TheTenBytesWithAndWithoutFlip)
{
    TempDir dir;
    const std::string path = dir.Write("TEN.BIN", std::string("\x00\x48\x45\x4C\x4C\x4F\x21\x00\x41\x42", 10));
    EXPECT_EQ(SearchFile(path, false, 5), Lines{"1 : HELLO!"});
    EXPECT_EQ(SearchFile(path, true, 5), Lines{});
    EXPECT_EQ(SearchFile(path, false, 2), (Lines{"1 : HELLO!", "8 : AB"})); // the run at the end counts
}

TEST(ScanImage, RunsAcrossTheBlockBoundaryAndFlippedPositions)
{
    // "STRING" is stored at 63997..64002, across the first block boundary,
    // and "Intel text" pair-swapped at an even offset in the second block.
    std::string bytes(130000, '\0');
    bytes.replace(63997, 6, "STRING");
    bytes.replace(100000, 10, Swapped("Intel text"));
    TempDir dir;
    const std::string path = dir.Write("IMAGE.V64", bytes);
    int blocks = 0;
    EXPECT_EQ(SearchFile(path, false, 6, &blocks), (Lines{"63997 : STRING", "100000 : nIet lettx"}));
    EXPECT_EQ(blocks, 3);
    // Flipped, a byte stored at f is scanned at f XOR 1.
    EXPECT_EQ(SearchFile(path, true, 6), (Lines{"100000 : Intel text"}));
    // S T R I N G at 63997..64002 scan as S at 63996, then R T N I from 63998
    // to 64001 (across the boundary), then G at 64003.
    EXPECT_EQ(SearchFile(path, true, 2), (Lines{"63998 : RTNI", "100000 : Intel text"}));
}

TEST(ScanImage, LengthsAtAndAroundTheBlockSize)
{
    TempDir dir;
    // A multiple of 64000: the last read gets nothing and ends the loop.
    std::string exact(128000, 'A');
    exact[0] = '\0';
    int blocks = 0;
    EXPECT_EQ(SearchFile(dir.Write("EXACT", exact), false, 6, &blocks), Lines{"1 : " + std::string(255, 'A')});
    EXPECT_EQ(blocks, 3);
    // An odd length, flipped: the unpaired last byte is scanned as it is.
    std::string odd(64001, '\0');
    odd.replace(63994, 7, "BADCFEG");
    EXPECT_EQ(SearchFile(dir.Write("ODD", odd), true, 6), Lines{"63994 : ABCDEFG"});
    EXPECT_EQ(SearchFile(dir.Write("EMPTY", ""), false, 0), Lines{});
}

// Two scans at once, block by block in lock step on two threads: each finds
// its own image's runs.
TEST(ScanImage, TwoAtOnceEachScanBlocksOfTheirOwn)
{
    std::string image[2] = {std::string(2 * core::BlockSize + 6000, '\0'),
                            std::string(2 * core::BlockSize + 6000, '\0')};
    image[0].replace(core::BlockSize - 3, 5, "FIRST"); // across the first two blocks
    image[1].replace(core::BlockSize + 9, 6, "SECOND");
    std::barrier<> step(2);
    Lines lines[2];
    const auto scan = [&](int i) {
        LockstepSource source(image[i], step);
        core::StringScanner scanner(core::AllowedChars::Build(false, false), 5,
                                    [&](std::string_view line) { lines[i].emplace_back(line); });
        core::ScanImage(source, core::OrderChange::None, scanner);
    };
    {
        std::jthread other(scan, 1);
        scan(0);
    }
    EXPECT_EQ(lines[0], Lines{"63997 : FIRST"});
    EXPECT_EQ(lines[1], Lines{"64009 : SECOND"});
}

TEST(TextWriter, EndsEveryLineWithCrLfAndWritesItAllAtFlush)
{
    TempDir dir;
    const std::string path = dir.Path("out.txt");
    core::CheckedFile file = core::CheckedFile::OpenExisting(dir.Write("out.txt", ""));
    core::TextWriter writer(file, 16); // small, so that lines pass its end
    const std::string longLine(40, 'x');
    writer.WriteLine("1 : AB");
    writer.WriteLine("");
    writer.WriteLine(longLine);
    writer.WriteLine("12345678901234");
    writer.Flush();
    file.Close();
    EXPECT_EQ(testkit::ReadFile(path), "1 : AB\r\n\r\n" + longLine + "\r\n12345678901234\r\n");
}

} // namespace

namespace {

// A big-endian image with texts at known offsets, stored in each order: the
// String Parser's default reading finds the same texts at the same offsets
// in all three, and Byte Flip keeps its meaning on top of that reading.
TEST(SearchImage, ReadsEveryByteOrderReadably)
{
    std::string bigEndian(140'004, '\x01');
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    bigEndian.replace(0x20, 14, "CARTWERK DEMO ");
    bigEndian.replace(63'998, 12, "ACROSS BLOCK");
    bigEndian.replace(139'994, 9, "LAST WORD");
    const struct {
        core::ByteOrder order;
        const char* name;
    } orders[] = {
        {core::ByteOrder::BigEndian, "GAME.z64"},
        {core::ByteOrder::ByteSwapped, "GAME.v64"},
        {core::ByteOrder::LittleEndian, "GAME.n64"},
    };
    TempDir dir;
    for (const auto& o : orders) {
        SCOPED_TRACE(o.name);
        core::ImageSearch search;
        search.image.path = dir.Write(o.name, testbytes::InOrder(bigEndian, o.order));
        search.minimum = 8;
        const auto lines = [&] {
            Lines found;
            core::SearchImage(search, [&](std::string_view line) { found.emplace_back(line); });
            return found;
        };
        EXPECT_EQ(lines(), (Lines{"32 : CARTWERK DEMO ", "63998 : ACROSS BLOCK", "139994 : LAST WORD"}));
        // Byte Flip ticked or cleared by hand against the file's order swaps
        // the pairs of what the scan reads.
        search.byteFlip = !core::ReadableByteFlip(o.order).value();
        EXPECT_EQ(lines(), (Lines{"32 : ACTREWKRD ME O", "63998 : CAORSSB OLKC", "139994 : ALTSW RO"}));
    }
    // A file of unknown order is read as it is stored, unless Byte Flip is asked.
    core::ImageSearch unknown;
    unknown.image.path = dir.Write("GAME.bin", std::string(4, '\0') + bigEndian.substr(4));
    unknown.minimum = 8;
    EXPECT_FALSE(core::ReadableByteFlip(core::ByteOrder::Unknown));
    Lines found;
    core::SearchImage(unknown, [&](std::string_view line) { found.emplace_back(line); });
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found.front(), "32 : CARTWERK DEMO ");
}

} // namespace
