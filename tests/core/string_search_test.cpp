#include "core/files/CheckedFile.h"
#include "core/strings/StringScan.h"
#include "core/strings/StringSearch.h"
#include "core/strings/TextWriter.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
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
    core::ScanImage(image, flip, scanner, [&] { ++count; });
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
    EXPECT_EQ(TempDir::Read(path), "1 : AB\r\n\r\n" + longLine + "\r\n12345678901234\r\n");
}

} // namespace
