#include "core/HeaderCodec.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::CheckedFile;

// A 64-byte header file whose bytes from 0x20 on are given.
std::string HeaderFile(const TempDir& dir, const std::string& from0x20)
{
    std::string bytes(0x40, '\0');
    bytes.replace(0x20, from0x20.size(), from0x20);
    return dir.Write("image.v64", bytes);
}

TEST(SizeGate, PassesExactlyTheTwoImageSizes)
{
    const struct { std::uint64_t size; const char* name; } cases[] = {
        {8'388'608, "64 Mbit"}, {16'777'216, "128 Mbit"},
        {8'388'607, nullptr}, {8'388'609, nullptr}, {16'777'215, nullptr}, {16'777'217, nullptr},
        {0, nullptr}, {33'554'432, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(core::PassesSizeGate(c.size), c.name != nullptr);
        if (c.name)
            EXPECT_EQ(core::SizeName(c.size), c.name);
        else
            EXPECT_FALSE(core::SizeName(c.size));
    }
}

TEST(PairCodec, ReadPairPutsTheOddByteFirstAndKeepsZeros)
{
    TempDir dir;
    auto file = CheckedFile::OpenExisting(dir.Write("f", std::string("\x42\x41\x00\x41\x41\x00", 6)));
    EXPECT_EQ(core::ReadPair(file), "AB");
    EXPECT_EQ(core::ReadPair(file), std::string("A\0", 2));
    EXPECT_EQ(core::ReadPair(file), std::string("\0A", 2));
}

TEST(PairCodec, ReadPairFailsOnAShortRead)
{
    TempDir dir;
    auto file = CheckedFile::OpenExisting(dir.Write("f", "x"));
    try {
        core::ReadPair(file);
        FAIL() << "a one-byte file has no pair";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::ShortRead);
    }
}

TEST(PairCodec, WritePairStoresTheSecondCharacterFirstAndIsReadPairsInverse)
{
    TempDir dir;
    const std::string path = dir.Write("f", std::string(0x40, '\xEE'));
    {
        auto file = CheckedFile::OpenExisting(path);
        file.Seek(0x20);
        core::WritePair(file, "AB");
        core::WritePair(file, "C");        // a missing character is stored as 0x00
        core::WritePair(file, "");
        core::WritePair(file, "XYZ");      // the third character is ignored
        file.Seek(0x20);
        EXPECT_EQ(core::ReadPair(file), "AB");
        file.Close();
    }
    const std::string bytes = TempDir::Read(path);
    EXPECT_EQ(bytes.substr(0x1F, 10), std::string("\xEE" "BA\0C\0\0YX\xEE", 10));
}

struct DecodeCase {
    const char* what;
    std::string from0x20;
    std::string name;
    std::string manufacturer;
    std::string cartId;
    std::string country;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }
};

std::string NameBytes(std::string bytes)
{
    bytes.resize(26, '\0');
    return bytes;
}

class HeaderDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(HeaderDecode, ShowsTheFieldsAsTheEditorDoes)
{
    const DecodeCase& c = GetParam();
    TempDir dir;
    auto file = CheckedFile::OpenExisting(HeaderFile(dir, c.from0x20));
    std::vector<std::string> steps;
    const core::HeaderFields fields =
        core::ReadHeader(file, [&](const std::string& name) { steps.push_back(name); });
    EXPECT_EQ(fields.name, c.name);
    EXPECT_EQ(fields.manufacturer, c.manufacturer);
    EXPECT_EQ(fields.cartId, c.cartId);
    EXPECT_EQ(fields.country, c.country);
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps.back(), c.name);
}

std::string Tail(const char* manufacturerPair, const char* idPair, const char* countryPair)
{
    return std::string(manufacturerPair, 2) + std::string(idPair, 2) + std::string(countryPair, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderDecode, testing::Values(
    DecodeCase{"name as Change stores ABCDE",
               std::string("BADC E") + std::string(18, ' ') + std::string("x\0", 2)
                   + Tail("N\0", "BA", "\0J"),
               "ABCDE" + std::string(19, ' '), "Nintendo", "AB", "Japan"},
    DecodeCase{"a zero drops the rest of its pair only",
               NameBytes(std::string("BA\0CE\0GF", 8)) + Tail("n\0", "\0A", "xD"),
               "ABCFG", "Unknown", "A", "Unknown"},
    DecodeCase{"all zero",
               NameBytes("") + Tail("\0\0", "B\0", "\0E"),
               "", "Unknown", "", "America"},
    DecodeCase{"big-endian names read pairwise exchanged",
               NameBytes("ABCD") + Tail("N\x7f", "\0\0", "\x01P"),
               "BADC", "Nintendo", "", "Europe"}));

TEST(HeaderWrite, StoresNameManufacturerIdAndAnExactCountry)
{
    struct Case {
        std::string name, cartId, country;
        std::string expected; // bytes 0x20..0x3F
    };
    const std::string keepCountry("\xEE\xEE", 2);
    const Case cases[] = {
        {core::FilledName("ABCDE"), "AB", "Europe",
         "BADC E" + std::string(18, ' ') + std::string("\0\0N\0BA\0P", 8)},
        {core::FilledName(""), "", "europe",
         std::string(24, ' ') + std::string("\0\0N\0\0\0", 6) + keepCountry},
        {std::string(25, 'Q'), "Z", "Japan ",
         std::string(24, 'Q') + std::string("\0QN\0\0Z", 6) + keepCountry},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12", "12", "America",
         "BADCFEHGJILKNMPORQTSVUXWZY" + std::string("N\0" "21\0E", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "|" + c.country);
        TempDir dir;
        const std::string path = dir.Write("f", std::string(0x41, '\xEE'));
        auto file = CheckedFile::OpenExisting(path);
        file.Seek(0x20);
        core::WriteHeader(file, c.name, c.cartId, c.country);
        file.Close();
        const std::string bytes = TempDir::Read(path);
        EXPECT_EQ(bytes.substr(0, 0x20), std::string(0x20, '\xEE'));
        EXPECT_EQ(bytes.substr(0x20, 0x20), c.expected);
        EXPECT_EQ(bytes[0x40], '\xEE');
    }
}

TEST(HeaderWrite, WrittenHeaderReadsBack)
{
    TempDir dir;
    const std::string path = dir.Write("f", std::string(0x40, '\0'));
    auto file = CheckedFile::OpenExisting(path);
    file.Seek(0x20);
    core::WriteHeader(file, core::FilledName("ZELDA"), "ZL", "America");
    const auto fields = core::ReadHeader(file, [](const std::string&) {});
    EXPECT_EQ(fields.name, core::FilledName("ZELDA"));
    EXPECT_EQ(fields.manufacturer, "Nintendo");
    EXPECT_EQ(fields.cartId, "ZL");
    EXPECT_EQ(fields.country, "America");
}

TEST(FieldRules, FilledNameAndCountryCodes)
{
    EXPECT_EQ(core::FilledName("AB"), "AB" + std::string(22, ' '));
    EXPECT_EQ(core::FilledName(std::string(30, 'x')), std::string(30, 'x'));
    EXPECT_EQ(core::CountryCode("Japan"), 'J');
    EXPECT_EQ(core::CountryCode("America"), 'E');
    EXPECT_EQ(core::CountryCode("Europe"), 'P');
    for (const char* other : {"Unknown", "", "JAPAN", "Europe "})
        EXPECT_FALSE(core::CountryCode(other)) << other;
    EXPECT_EQ(core::FieldText(std::string("AB\0CD", 5)), "AB");
}

} // namespace
