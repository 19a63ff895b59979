/*
 * Pins down how a 0x40-byte cartridge header is stored, shown and changed. The first word gives
 * the byte order, and that order maps a logical (big-endian) offset to a stored one. ReadHeader
 * then turns byte pairs into texts, and WriteHeader turns texts back into the same bytes. Later
 * tests take the same path through real files, with ReadHeaderImage before WriteHeaderImage, and
 * compare the result with what ReadCartridgeImage finds. Expected strings are mostly stored bytes,
 * so in a byte-swapped header they appear pairwise exchanged.
 */
#include "core/cartridge/HeaderCodec.h"

#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/ImageSnapshot.h"
#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"

#include "../common/TestBytes.h"
#include "TempDir.h"
#include "testkit/CartridgeBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using core::ByteOrder;
using core::CheckedFile;
using core::HeaderImage;

// A byte-swapped header whose stored bytes from 0x20 on are given.
HeaderImage Stored(const std::string& from0x20, const std::string& first4 = std::string("\x37\x80\x40\x12", 4))
{
    // Bytes that neither argument covers stay zero. from0x20 may hold at most 0x20 bytes, since
    // the copy has no bound of its own and the array ends at 0x40.
    std::array<unsigned char, core::HeaderLength> bytes{};
    std::copy(first4.begin(), first4.end(), bytes.begin());
    std::copy(from0x20.begin(), from0x20.end(), bytes.begin() + core::NameStart);
    return HeaderImage(bytes);
}

// The bytes come back as stored, not in logical order, so a byte-swapped "AB" reads "BA" here.
std::string StoredFrom0x20(const HeaderImage& header)
{
    return std::string(header.Stored().begin() + core::NameStart, header.Stored().end());
}

using testbytes::InOrder;

HeaderImage FromBytes(const std::string& bytes)
{
    std::array<unsigned char, core::HeaderLength> stored{};
    // Takes the first HeaderLength bytes, so the argument must be at least that long; anything
    // after them is ignored.
    std::copy(bytes.begin(), bytes.begin() + core::HeaderLength, stored.begin());
    return HeaderImage(stored);
}

TEST(SizeGate, PassesExactlyTheTwoImageSizes)
{
    const struct {
        std::uint64_t size;
        const char* name;
    } cases[] = {
        {8'388'608, "64 Mbit"}, {16'777'216, "128 Mbit"}, {8'388'607, nullptr}, {8'388'609, nullptr},
        {16'777'215, nullptr},  {16'777'217, nullptr},    {0, nullptr},         {33'554'432, nullptr},
    };
    // The gate is an exact match, not a range: one byte below or above either size fails, and so
    // does the next doubling, 33,554,432. A null name marks a size that must fail both functions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(core::PassesSizeGate(c.size), c.name != nullptr);
        if (c.name)
            EXPECT_EQ(core::SizeName(c.size), c.name);
        else
            EXPECT_FALSE(core::SizeName(c.size));
    }
}

TEST(ByteOrder, TheFirstWordTellsTheOrder)
{
    const struct {
        const char* bytes;
        std::size_t count;
        ByteOrder order;
    } cases[] = {
        {"\x80\x37\x12\x40", 4, ByteOrder::BigEndian},
        {"\x37\x80\x40\x12", 4, ByteOrder::ByteSwapped},
        {"\x40\x12\x37\x80", 4, ByteOrder::LittleEndian},
        {"\x80\x37\x40\x12", 4, ByteOrder::Unknown},
        {"\0\0\0\0", 4, ByteOrder::Unknown},
        {"\x80\x37\x12", 3, ByteOrder::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The count decides, not the bytes in memory: the last case begins like a big-endian word,
        // but three bytes are too few to tell an order.
        EXPECT_EQ(core::DetectByteOrder(reinterpret_cast<const unsigned char*>(c.bytes), c.count), c.order);
    }
    // Where the big-endian byte 0x3E (the country) lies in each order.
    EXPECT_EQ(core::StoredOffset(ByteOrder::BigEndian, core::CountryByte, core::HeaderLength), 0x3Eu);
    // Byte-swapped storage exchanges neighbours, so 0x3E ^ 1 = 0x3F; little-endian storage
    // reverses each group of four, so 0x3E ^ 3 = 0x3D. An unknown order counts as byte-swapped.
    EXPECT_EQ(core::StoredOffset(ByteOrder::ByteSwapped, core::CountryByte, core::HeaderLength), 0x3Fu);
    EXPECT_EQ(core::StoredOffset(ByteOrder::LittleEndian, core::CountryByte, core::HeaderLength), 0x3Du);
    EXPECT_EQ(core::StoredOffset(ByteOrder::Unknown, core::CountryByte, core::HeaderLength), 0x3Fu);
    // Turning a whole block takes an unknown order the same way.
    unsigned char word[4] = {'b', 'a', 'd', 'c'};
    core::ToBigEndian(ByteOrder::Unknown, word, 4);
    EXPECT_EQ(std::string(word, word + 4), "abcd");
}

TEST(PairCodec, ReadPairPutsTheOddByteFirstAndKeepsZeros)
{
    // The explicit length keeps the zeros in the literal. Offset 0x20 holds 42 41 and reads as the
    // byte at 0x21, then the one at 0x20: "AB".
    const HeaderImage header = Stored(std::string("\x42\x41\x00\x41\x41\x00", 6));
    EXPECT_EQ(core::ReadPair(header, 0x20), "AB");
    EXPECT_EQ(core::ReadPair(header, 0x22), std::string("A\0", 2));
    EXPECT_EQ(core::ReadPair(header, 0x24), std::string("\0A", 2));
}

TEST(PairCodec, WritePairStoresTheSecondCharacterFirstAndIsReadPairsInverse)
{
    // The 0xEE filler makes a written 0x00 distinguishable from a byte that was never touched.
    HeaderImage header = Stored(std::string(0x20, '\xEE'));
    core::WritePair(header, 0x20, "AB");
    core::WritePair(header, 0x22, "C"); // a missing character is stored as 0x00
    core::WritePair(header, 0x24, "");
    core::WritePair(header, 0x26, "XYZ"); // the third character is ignored
    EXPECT_EQ(core::ReadPair(header, 0x20), "AB");
    // The ninth byte, at 0x28, is still 0xEE: the ignored 'Z' did not spill into the next pair.
    EXPECT_EQ(StoredFrom0x20(header).substr(0, 9), std::string("BA\0C\0\0YX\xEE", 9));
}

struct DecodeCase {
    const char* what;
    // 32 stored bytes: 26 for the name, then the manufacturer, ID and country pairs that Tail
    // builds.
    std::string from0x20;
    std::string name;
    std::string manufacturer;
    std::string cartId;
    std::string country;
    // GoogleTest finds this by argument-dependent lookup and prints the case's label instead of a
    // dump of the struct.
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }
};

// Brings the text to the full 26 bytes of the name field so that Tail's pairs land at 0x3A; a
// longer text would be cut.
std::string NameBytes(std::string bytes)
{
    bytes.resize(26, '\0');
    return bytes;
}

class HeaderDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(HeaderDecode, ShowsTheFieldsAsTheEditorDoes)
{
    const DecodeCase& c = GetParam();
    std::vector<std::string> steps;
    const core::HeaderFields fields =
        core::ReadHeader(Stored(c.from0x20), [&](const std::string& name) { steps.push_back(name); });
    EXPECT_EQ(fields.name, c.name);
    EXPECT_EQ(fields.manufacturer, c.manufacturer);
    EXPECT_EQ(fields.cartId, c.cartId);
    EXPECT_EQ(fields.country, c.country);
    // 26 name bytes make 13 pairs, and a pair that adds no character still reports a step, as the
    // all-zero case shows. The assertion also guards back() against an empty vector.
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps.back(), c.name);
}

// Each argument must point to at least two bytes. The lengths are given because zeros occur inside
// the pairs and would end a plain C string.
std::string Tail(const char* manufacturerPair, const char* idPair, const char* countryPair)
{
    return std::string(manufacturerPair, 2) + std::string(idPair, 2) + std::string(countryPair, 2);
}

// In the second case BA gives "AB", \0C gives "C", E\0 starts with its zero and gives nothing, and
// GF gives "FG", hence "ABCFG". The manufacturer depends on the first stored byte of its pair
// alone: "N\x7f" is still Nintendo, while a small 'n' is Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderDecode,
    testing::Values(DecodeCase{"name as Change stores ABCDE",
                               std::string("BADC E") + std::string(18, ' ') + std::string("x\0", 2)
                                   + Tail("N\0", "BA", "\0J"),
                               "ABCDE" + std::string(19, ' '), "Nintendo", "AB", "Japan"},
                    DecodeCase{"a zero drops the rest of its pair only",
                               NameBytes(std::string("BA\0CE\0GF", 8)) + Tail("n\0", "\0A", "xD"), "ABCFG", "Unknown",
                               "A", "Unknown"},
                    DecodeCase{"all zero", NameBytes("") + Tail("\0\0", "B\0", "\0E"), "", "Unknown", "", "America"},
                    DecodeCase{"big-endian names of an unknown first word read pairwise exchanged",
                               NameBytes("ABCD") + Tail("N\x7f", "\0\0", "\x01P"), "BADC", "Nintendo", "", "Europe"}));

// A .z64, its .v64 copy and its .n64 copy show the same texts, and Change
// stores the same logical bytes into each: only the name, the manufacturer
// pair, the ID and the country byte; the version byte keeps its value.
TEST(HeaderOrders, EveryOrderShowsAndStoresTheSameHeader)
{
    // Filling the rest of the header with arbitrary bytes lets the comparison of whole headers
    // below notice a write outside the fields.
    std::string big = testbytes::RandomBytes(core::HeaderLength, 7);
    big.replace(0, 4, "\x80\x37\x12\x40");
    big.replace(core::NameStart, 26, "SUPER MARIO 64" + std::string(12, ' '));
    big.replace(core::ManufacturerPair, 6, std::string("\0NSMEv", 6)); // ..., ID "SM", country E, version 'v'
    std::string expected = big;
    // FilledName yields 24 characters but the field has 26 bytes, so the last pair is stored as
    // two zeros.
    expected.replace(core::NameStart, 26, "ZELDA" + std::string(19, ' ') + std::string("\0\0", 2));
    // Five bytes, not six: the sixth, at 0x3F, is the version and has to survive.
    expected.replace(core::ManufacturerPair, 5, std::string("\0NZLJ", 5));

    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        SCOPED_TRACE(static_cast<int>(order));
        HeaderImage header = FromBytes(InOrder(big, order));
        EXPECT_EQ(header.Order(), order);
        const core::HeaderFields fields = core::ReadHeader(header, [](const std::string&) {});
        EXPECT_EQ(fields.name, "SUPER MARIO 64" + std::string(12, ' '));
        EXPECT_EQ(fields.manufacturer, "Nintendo");
        EXPECT_EQ(fields.cartId, "SM");
        EXPECT_EQ(fields.country, "America");

        core::WriteHeader(header, core::FilledName("ZELDA"), "ZL", "Japan");
        const std::string stored(header.Stored().begin(), header.Stored().end());
        EXPECT_EQ(stored, InOrder(expected, order));
        // At takes the logical offset, so one constant finds the version byte in all three orders.
        EXPECT_EQ(header.At(core::RevisionByte), 'v');
    }
}

TEST(HeaderWrite, StoresNameManufacturerIdAndAnExactCountry)
{
    struct Case {
        std::string name, cartId, country;
        std::string expected; // stored bytes 0x20..0x3F
    };
    // In this pairwise storage 0x3E is the version and 0x3F the country. A country text without a
    // code leaves both as they were.
    const std::string keepCountry("\xEE\xEE", 2);
    // Texts of 25 characters leave half a pair, stored as \0Q, and characters from the 27th on are
    // dropped. The last literal is split because "\0" followed by "21" would be read as one octal
    // escape, and "\xEE" followed by "E" as one longer hexadecimal escape.
    const Case cases[] = {
        {core::FilledName("ABCDE"), "AB", "Europe", "BADC E" + std::string(18, ' ') + std::string("\0\0N\0BA\xEEP", 8)},
        {core::FilledName(""), "", "europe", std::string(24, ' ') + std::string("\0\0N\0\0\0", 6) + keepCountry},
        {std::string(25, 'Q'), "Z", "Japan ", std::string(24, 'Q') + std::string("\0QN\0\0Z", 6) + keepCountry},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12", "12", "America",
         "BADCFEHGJILKNMPORQTSVUXWZY"
             + std::string("N\0"
                           "21\xEE"
                           "E",
                           6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "|" + c.country);
        // Four 0xEE bytes tell no order, so this also covers writing to a header whose order is
        // unknown: the fields are stored pairwise exchanged.
        HeaderImage header = Stored(std::string(0x20, '\xEE'), std::string(4, '\xEE'));
        const HeaderImage before = header;
        core::WriteHeader(header, c.name, c.cartId, c.country);
        EXPECT_TRUE(std::equal(before.Stored().begin(), before.Stored().begin() + 0x20, header.Stored().begin()));
        EXPECT_EQ(StoredFrom0x20(header), c.expected);
    }
}

// Only the bytes 0x20..0x3F go back into the file, in one write.
TEST(HeaderWrite, WritesOnlyTheFieldBytesAndReadsBack)
{
    TempDir dir;
    // One byte longer than the header, so that a write running past 0x3F, or a file cut to header
    // size, shows in the last comparison.
    const std::string before = testbytes::RandomBytes(0x41, 11);
    const std::string path = dir.Write("f", before);
    auto file = CheckedFile::OpenExisting(path);
    HeaderImage header = core::ReadHeaderImage(file);
    core::WriteHeader(header, core::FilledName("ZELDA"), "ZL", "America");
    core::WriteHeaderImage(file, header);
    EXPECT_EQ(core::ReadHeaderImage(file), header);
    file.Close();
    const std::string after = testkit::ReadFile(path);
    EXPECT_EQ(after.substr(0, 0x20), before.substr(0, 0x20));
    EXPECT_EQ(after.substr(0x40), before.substr(0x40));
    // Reads the header in memory, which the comparison above has already shown to equal the
    // file's. The name comes back with 24 characters because the two zeros after it add nothing.
    const auto fields = core::ReadHeader(header, [](const std::string&) {});
    EXPECT_EQ(fields.name, core::FilledName("ZELDA"));
    EXPECT_EQ(fields.cartId, "ZL");
    EXPECT_EQ(fields.country, "America");
}

TEST(HeaderRead, AFileShorterThanTheHeaderIsAShortRead)
{
    TempDir dir;
    // 63 is the longest length that still fails, one byte short of 0x40.
    auto file = CheckedFile::OpenExisting(dir.Write("f", std::string(63, 'x')));
    try {
        core::ReadHeaderImage(file);
        FAIL() << "63 bytes hold no header";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::ShortRead);
    }
}

// A first word that tells no order: the header editor reads the header in
// the order the Cartridge window takes (where the boot code is known, else
// byte-swapped), and Change writes it back in that order.
TEST(HeaderRead, AnUnknownFirstWordIsReadAsTheCartridgeWindowReadsIt)
{
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        for (const bool knownBootCode : {true, false}) {
            // Gives each combination its own number, as the flag fills the lowest bit.
            SCOPED_TRACE(static_cast<int>(order) * 2 + knownBootCode);
            testbytes::Bytes image = testbytes::Bootable6102Image("SUPER MARIO 64      ", "NSME");
            if (!knownBootCode)
                image[0x800] ^= 1;
            testbytes::Bytes stored = InOrder(image, order);
            // Cleared after the reordering, so the first word no longer tells the order and the
            // boot code has to. The bit flipped at 0x800 above makes that code unknown.
            std::fill_n(stored.begin(), 4, 0);
            TempDir dir;
            const std::string path = dir.Write("game.rom", std::string(stored.begin(), stored.end()));
            auto file = CheckedFile::OpenExisting(path);
            HeaderImage header = core::ReadHeaderImage(file);
            EXPECT_EQ(header.Order(), knownBootCode ? order : ByteOrder::ByteSwapped);
            EXPECT_EQ(header.Order(), core::ReadCartridgeImage(path).order);
            // Without a known boot code the header is read byte-swapped whatever its real order,
            // so the texts below would not hold for the other two orders.
            if (!knownBootCode)
                continue;
            EXPECT_EQ(core::ReadHeader(header, [](const std::string&) {}).name, "SUPER MARIO 64" + std::string(6, ' '));
            core::WriteHeader(header, core::FilledName("ZELDA"), "ZL", "Japan");
            core::WriteHeaderImage(file, header);
            file.Close();
            // The Cartridge window reads what Change wrote.
            const core::CartridgeFacts facts = core::DescribeCartridge(core::ReadCartridgeImage(path));
            ASSERT_TRUE(facts.header);
            EXPECT_EQ(facts.header->title, "ZELDA");
            // The code spans logical 0x3B to 0x3E: the manufacturer's 'N', the two ID characters
            // and the country.
            EXPECT_EQ(std::string(facts.header->gameCode.begin(), facts.header->gameCode.end()), "NZLJ");
        }
    }
    // With fewer bytes than a boot code there is only the pair reading.
    TempDir dir;
    // 0x80 bytes hold a whole header but end long before the boot code byte at 0x800 used above.
    auto file = CheckedFile::OpenExisting(dir.Write("f", std::string(0x80, '\0')));
    EXPECT_EQ(core::ReadHeaderImage(file).Order(), ByteOrder::ByteSwapped);
}

// The order belongs to what a load showed: a boot code changed since then,
// which changes how the header reads, is a change like any other.
TEST(HeaderRead, ABootCodeChangedSinceTheLoadIsAChange)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("SUPER MARIO 64      ", "NSME");
    // Brings the image to a size that passes the size gate, so that a wrong size cannot be what
    // the check refuses.
    image.resize(core::Size64Mbit);
    testbytes::Bytes stored = InOrder(image, ByteOrder::LittleEndian);
    std::fill_n(stored.begin(), 4, 0);
    TempDir dir;
    const std::string path = dir.Write("game.rom", std::string(stored.begin(), stored.end()));
    auto file = CheckedFile::OpenExisting(path);
    const core::ImageSnapshot loaded{path, file.Size(), core::ReadHeaderImage(file), file.Identity()};
    EXPECT_NO_THROW(core::CheckStillAsLoaded(loaded, file));
    // Size and header bytes stay the same. Only the derived order changes, from little-endian to
    // the byte-swapped fallback, and that alone must be refused.
    stored[0x800] ^= 1;
    dir.Write("game.rom", std::string(stored.begin(), stored.end()));
    try {
        core::CheckStillAsLoaded(loaded, file);
        FAIL() << "the header reads another way now";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::ChangedSinceLoad);
    }
}

TEST(FieldRules, FilledNameAndCountryCodes)
{
    // Pads to 24 characters but never cuts; WriteHeader does the cutting.
    EXPECT_EQ(core::FilledName("AB"), "AB" + std::string(22, ' '));
    EXPECT_EQ(core::FilledName(std::string(30, 'x')), std::string(30, 'x'));
    EXPECT_EQ(core::CountryCode("Japan"), 'J');
    EXPECT_EQ(core::CountryCode("America"), 'E');
    EXPECT_EQ(core::CountryCode("Europe"), 'P');
    // "Unknown" is what ReadHeader shows for an unrecognised country. As it has no code, writing
    // it back keeps the byte already stored.
    for (const char* other : {"Unknown", "", "JAPAN", "Europe "})
        EXPECT_FALSE(core::CountryCode(other)) << other;
    // The text ends at the first zero, unlike the name in ReadHeader, where a zero drops only the
    // rest of its own pair.
    EXPECT_EQ(core::FieldText(std::string("AB\0CD", 5)), "AB");
}

} // namespace
