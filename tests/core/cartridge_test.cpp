// What the Cartridge window shows: the tables, the title, the homebrew
// header, the boot chip, the check code on the public vectors in every byte
// order, Fix Checksum's write and the hashes.

#include "core/cartridge/BootChip.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"
#include "core/files/FileError.h"
#include "core/cartridge/ImageDigests.h"
#include "core/cartridge/TitleText.h"

#include "testkit/CartridgeBytes.h"
#include "../common/LockHolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace {

using core::ByteOrder;
using testbytes::Bytes;
using testbytes::ForgeBootCode;
using testbytes::InOrder;
using testbytes::VectorImage;

// --- fixtures -----------------------------------------------------------------

// A big-endian header with the given code bytes 0x3B..0x3F and title.
Bytes Header(const std::string& title, const std::string& code)
{
    Bytes image(0x40, 0);
    const unsigned char magic[] = {0x80, 0x37, 0x12, 0x40};
    std::copy(std::begin(magic), std::end(magic), image.begin());
    std::copy(title.begin(), title.end(), image.begin() + 0x20);
    std::copy(code.begin(), code.end(), image.begin() + 0x3B);
    return image;
}

std::string Field(const core::CartridgeFacts& facts, std::string_view key)
{
    for (const core::CartridgeField& field : facts.fields) {
        if (field.key == key)
            return field.value;
    }
    ADD_FAILURE() << "no field " << key;
    return {};
}

core::CartridgeFacts Describe(const Bytes& stored, std::string name = "game.z64")
{
    return core::DescribeCartridge(core::CartridgeImageFromBytes(std::move(name), stored, stored.size()));
}

// --- the tables ---------------------------------------------------------------

TEST(CartridgeTables, EveryDestinationCodeNamesItsRegionAndTvSystem)
{
    const struct { char code; const char* shown; } cases[] = {
        {'A', "Japan + North America (NTSC)"}, {'B', "Brazil (MPAL)"}, {'C', "China (NTSC)"},
        {'D', "Germany (PAL)"}, {'E', "North America (NTSC)"}, {'F', "France (PAL)"},
        {'G', "Gateway 64 (NTSC)"}, {'H', "Netherlands (PAL)"}, {'I', "Italy (PAL)"}, {'J', "Japan (NTSC)"},
        {'K', "Korea (NTSC)"}, {'L', "Gateway 64 (PAL)"}, {'N', "Canada (NTSC)"}, {'P', "Europe (PAL)"},
        {'S', "Spain (PAL)"}, {'U', "Australia (PAL)"}, {'W', "Scandinavia (PAL)"}, {'X', "Europe (PAL)"},
        {'Y', "Europe (PAL)"}, {'Z', "Europe (PAL)"}, {'7', "Beta"}, {'Q', "unknown (0x51)"}, {'\0', "unknown (0x00)"},
        {'\xFF', "unknown (0xFF)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(Describe(Header("X", std::string("N") + "AA" + c.code + '\0')), "Region"), c.shown) << c.code;
}

TEST(CartridgeTables, GameCodeCategoryAndRevision)
{
    const core::CartridgeFacts facts = Describe(Header("SUPER MARIO 64", std::string("NSME\x02", 5)));
    EXPECT_EQ(Field(facts, "GameCode"), "NSME (cartridge)");
    EXPECT_EQ(Field(facts, "Revision"), "2");
    const struct { std::string code; const char* shown; } cases[] = {
        {"DAAJ", "DAAJ (64DD disk)"}, {"CAAJ", "CAAJ (cartridge part of a disk game)"},
        {"EAAJ", "EAAJ (64DD expansion)"}, {"ZAAJ", "ZAAJ (Aleck64)"},
        {std::string("\x01" "AAJ", 4), "\\x01AAJ (unknown category)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(Describe(Header("X", c.code)), "GameCode"), c.shown);
    EXPECT_EQ(Field(Describe(Header("X", std::string("NSMJ\0", 5))), "Revision"), "0 (first release)");
}

// --- the title ------------------------------------------------------------------

TEST(TitleText, ShowsKatakanaShiftJisAndLatinOneAndNeverFails)
{
    const struct { std::string bytes; std::string text; } cases[] = {
        {"SUPER MARIO 64      ", "SUPER MARIO 64"},
        {std::string("ZELDA\0\0 \0", 9), "ZELDA"},                            // trailing zeros and spaces
        {"\xBE\xDE\xD9\xC0\xDE", "\uFF7E\uFF9E\uFF99\uFF80\uFF9E"},            // half-width katakana
        {"\x83\x5B\x83\x8B\x83\x5F 64", "\u30BC\u30EB\u30C0 64"},             // Shift-JIS pairs
        {"\x82\xA0" "A", "\u3042A"},
        {"\xF0\x40" "X", "\u00F0@X"},                                         // no character: byte by byte
        {"\x81\x20" "X", "\uFFFD X"},                                         // a lead byte without its pair
        {"Cafe\xE9", "Cafe\u00E9"},                                           // a lead byte at the end
        {"\x80\xA0\xFD\xFF", "\uFFFD\u00A0\u00FD\u00FF"},
        {std::string("A\0B\x07", 4), "A\uFFFDB\uFFFD"},                        // controls have no picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::DecodeTitle(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

// --- the homebrew header ----------------------------------------------------

TEST(HomebrewHeader, SaveTypeFlagsAndPortsAreShownOnlyForTheIdEd)
{
    Bytes header = Header("HOMEBREW", std::string("NEDE\x13", 5)); // EEPROM 4 Kbit, clock, region-free
    const unsigned char ports[] = {0x01, 0x00, 0xFF, 0x80};
    std::copy(std::begin(ports), std::end(ports), header.begin() + 0x34);
    core::CartridgeFacts facts = Describe(header);
    EXPECT_EQ(Field(facts, "Revision"), core::NotApplicable); // 0x3F holds the options
    EXPECT_EQ(Field(facts, "SaveType"), "EEPROM 4 Kbit");
    EXPECT_EQ(Field(facts, "RealTimeClock"), "yes");
    EXPECT_EQ(Field(facts, "RegionFree"), "yes");
    EXPECT_EQ(Field(facts, "Port1"), "pad with Rumble Pak");
    EXPECT_EQ(Field(facts, "Port2"), "pad");
    EXPECT_EQ(Field(facts, "Port3"), "none");
    EXPECT_EQ(Field(facts, "Port4"), "mouse");

    const struct { unsigned char options; const char* save; const char* clock; const char* free; } cases[] = {
        {0x00, "none", "no", "no"}, {0x21, "EEPROM 16 Kbit", "yes", "no"}, {0x32, "SRAM 256 Kbit", "no", "yes"},
        {0x40, "SRAM 768 Kbit", "no", "no"}, {0x50, "FlashRAM 1 Mbit", "no", "no"}, {0x60, "SRAM 1 Mbit", "no", "no"},
        {0x90, "unknown (9)", "no", "no"},
    };
    for (const auto& c : cases) {
        header[0x3F] = c.options;
        facts = Describe(header);
        EXPECT_EQ(Field(facts, "SaveType"), c.save) << int(c.options);
        EXPECT_EQ(Field(facts, "RealTimeClock"), c.clock);
        EXPECT_EQ(Field(facts, "RegionFree"), c.free);
    }
    header[0x37] = 0x42;
    EXPECT_EQ(Field(Describe(header), "Port4"), "unknown (0x42)");
    // Any other ID: the byte is the revision, and nothing homebrew is shown.
    facts = Describe(Header("RETAIL", std::string("NSME\x01", 5)));
    EXPECT_EQ(Field(facts, "Revision"), "1");
    for (const char* key : {"SaveType", "RealTimeClock", "RegionFree", "Port1", "Port4"})
        EXPECT_EQ(Field(facts, key), core::NotApplicable) << key;
}

// --- byte order, boot words and size --------------------------------------

TEST(CartridgeFacts, ByteOrderSaysWhenTheNameDisagreesAndBootWordsAndSizeRead)
{
    Bytes header = Header("X", "NXXE");
    const unsigned char boot[] = {0x00, 0x00, 0x00, 0x0F, 0x80, 0x00, 0x04, 0x00, 0x00, 0x00, 0x14, 0x4B};
    std::copy(std::begin(boot), std::end(boot), header.begin() + 0x04);
    const struct { ByteOrder order; const char* name; const char* shown; } cases[] = {
        {ByteOrder::BigEndian, "a.z64", "big-endian (.z64)"},
        {ByteOrder::BigEndian, "a.V64", "big-endian (.z64); the name says .v64"},
        {ByteOrder::ByteSwapped, "a.v64", "byte-swapped (.v64)"},
        {ByteOrder::ByteSwapped, "a.rom", "byte-swapped (.v64)"},
        {ByteOrder::LittleEndian, "a.z64", "little-endian (.n64); the name says .z64"},
    };
    for (const auto& c : cases) {
        const core::CartridgeFacts facts = Describe(InOrder(header, c.order), c.name);
        EXPECT_EQ(Field(facts, "ByteOrder"), c.shown);
        EXPECT_EQ(Field(facts, "ClockRate"), "default"); // 0x0F masked away
        EXPECT_EQ(Field(facts, "BootAddress"), "0x80000400");
        EXPECT_EQ(Field(facts, "LibraryVersion"), "2.0K");
    }
    header[0x07] = 0x30;
    header[0x0E] = 0x05;
    core::CartridgeFacts facts = Describe(header);
    EXPECT_EQ(Field(facts, "ClockRate"), "0x00000030");
    EXPECT_EQ(Field(facts, "LibraryVersion"), "00 00 05 4B");
    EXPECT_EQ(Field(facts, "ImageSize"), "64 bytes (0.00 Mbit)");

    // A file too short for a header: only what it has, and "—" for the rest.
    facts = Describe(Bytes{0x37, 0x80, 0x40, 0x12, 0x00}, "tiny.n64");
    EXPECT_EQ(Field(facts, "ByteOrder"), "byte-swapped (.v64); the name says .n64");
    for (const char* key : {"Title", "GameCode", "Region", "BootAddress", "BootChip", "CheckCodeStored"})
        EXPECT_EQ(Field(facts, key), core::NotApplicable) << key;
    EXPECT_EQ(Field(facts, "ImageSize"), "5 bytes (0.00 Mbit)");
    EXPECT_FALSE(facts.fixable);
    EXPECT_EQ(Field(core::DescribeCartridge(core::CartridgeImageFromBytes("big.z64", Bytes(0x40, 0), 16'777'216)),
                    "ImageSize"),
              "16,777,216 bytes (128 Mbit)");
}

// --- boot chip and check code ------------------------------------------------

struct ChipCase {
    std::uint32_t crc;
    char region;
    const char* name;
    core::CheckPair vector; // on the public test image
};

const ChipCase Chips[] = {
    {0x6170A4A1, 'E', "6101", {0x31E282B9, 0xBA271CE1}},
    {0x009E9EA3, 'P', "7102", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'E', "6102", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'P', "7101", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'B', "6102", {0x31E282B9, 0xBA271CE1}}, // Brazil's MPAL carries the NTSC chips
    {0x90BB6CB5, 'Q', "6102 or 7101", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, '7', "6102 or 7101", {0x31E282B9, 0xBA271CE1}}, // a beta names no TV system
    {0x0B050EE0, 'J', "6103", {0xABA8B044, 0x30D2A660}},
    {0x0B050EE0, 'D', "7103", {0xABA8B044, 0x30D2A660}},
    {0x98BC2C86, 'E', "6105", {0x1746232F, 0xE87AF1D3}},
    {0x98BC2C86, 'U', "7105", {0x1746232F, 0xE87AF1D3}},
    {0xACC8580A, 'J', "6106", {0x2D694D46, 0x9D1C8275}},
    {0xACC8580A, 'F', "7106", {0x2D694D46, 0x9D1C8275}},
    {0x587BD543, 'J', "5101", {0x5E408948, 0xB447D3FC}},
};

// The first case that names the chip.
const ChipCase& ChipNamed(std::string_view name)
{
    for (const ChipCase& chip : Chips) {
        if (chip.name == name)
            return chip;
    }
    throw std::logic_error("no chip case " + std::string(name));
}

// The vector image with a boot code of the chip and its region, in big-endian order.
Bytes VectorFor(const ChipCase& chip)
{
    Bytes image = VectorImage();
    const Bytes header = Header("VECTOR", std::string("NVV") + chip.region);
    std::copy(header.begin(), header.end(), image.begin());
    ForgeBootCode(image, chip.crc);
    return image;
}

TEST(CheckCode, EveryChipGivesThePublicVectorInEveryByteOrder)
{
    for (const ChipCase& chip : Chips) {
        SCOPED_TRACE(chip.name);
        const Bytes image = VectorFor(chip);
        ASSERT_EQ(core::BootCodeCrc(image.data()), chip.crc);
        for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
            SCOPED_TRACE(static_cast<int>(order));
            const core::CartridgeFacts facts = Describe(InOrder(image, order), "vector.bin");
            EXPECT_EQ(Field(facts, "BootChip"), chip.name);
            ASSERT_TRUE(facts.computed);
            EXPECT_EQ(*facts.computed, chip.vector);
            EXPECT_EQ(facts.check, core::CheckState::Wrong); // the stored pair is zero
            EXPECT_TRUE(facts.fixable);
        }
    }
}

TEST(CheckCode, AStoredPairThatMatchesAndWhatCannotBeChecked)
{
    Bytes image = VectorFor(ChipNamed("6102"));
    const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
    std::copy(std::begin(pair), std::end(pair), image.begin() + 0x10);
    core::CartridgeFacts facts = Describe(image);
    EXPECT_EQ(Field(facts, "CheckCodeStored"), "31E282B9 BA271CE1");
    EXPECT_EQ(Field(facts, "CheckCodeState"), "matches");
    EXPECT_FALSE(facts.fixable);

    // Too short by one byte: the chip is known, the sum cannot be made.
    image.pop_back();
    facts = Describe(image);
    EXPECT_EQ(Field(facts, "CheckCodeState"), "cannot be checked");
    EXPECT_NE(facts.whyNotFixable.find("the file is shorter than 0x101000 bytes"), std::string::npos);
    EXPECT_EQ(Field(facts, "CheckCodeComputed"), core::NotApplicable);
    EXPECT_FALSE(facts.fixable);

    // A boot code no chip has: never a guess.
    Bytes unknown = VectorImage();
    unknown[0x800] = 1;
    facts = Describe(unknown);
    EXPECT_EQ(Field(facts, "BootChip"), "unknown");
    EXPECT_EQ(Field(facts, "CheckCodeState"), "cannot be checked");
    EXPECT_NE(facts.whyNotFixable.find("the boot code is unknown"), std::string::npos);
    EXPECT_FALSE(facts.fixable);
    EXPECT_NE(facts.whyNotFixable.find("guessed chip"), std::string::npos);

    // The open-source boot code, known by its text.
    Bytes open = VectorImage();
    const std::string mark = "Libdragon IPL3 by ...";
    std::copy(mark.begin(), mark.end(), open.begin() + 0x200);
    facts = Describe(open);
    EXPECT_EQ(Field(facts, "BootChip"), "open-source, checks no check code");
    EXPECT_EQ(Field(facts, "CheckCodeState"), "cannot be checked");
    EXPECT_NE(facts.whyNotFixable.find("the open-source boot code checks none"), std::string::npos);
    EXPECT_FALSE(facts.fixable);
}

TEST(CheckCode, The5167IsNamedButNothingClaimsItsCheckCode)
{
    Bytes image = VectorImage();
    const Bytes header = Header("64DD CONVERSION", "NDDJ");
    std::copy(header.begin(), header.end(), image.begin());
    ForgeBootCode(image, 0x0E018159);
    const core::CartridgeFacts facts = Describe(image);
    EXPECT_EQ(Field(facts, "BootChip"), "5167");
    EXPECT_EQ(Field(facts, "CheckCodeState"), "cannot be checked");
    EXPECT_EQ(Field(facts, "CheckCodeComputed"), core::NotApplicable);
    EXPECT_FALSE(facts.fixable);
    EXPECT_EQ(facts.whyNotFixable,
              "Cannot be checked, nothing can be written: the 5167 chip's check code follows no published "
              "algorithm.");
}

// --- the check code beside a plain second reckoning -------------------------

void SetWord(Bytes& image, std::size_t at, std::uint32_t word)
{
    for (std::size_t k = 0; k < 4; ++k)
        image[at + k] = static_cast<unsigned char>(word >> (24 - 8 * k));
}

using testbytes::Plain5101;
using testbytes::Plain6105;
using testbytes::PlainCheckCode;

TEST(CheckCode, X105MixesInEveryWordOfItsTable)
{
    const ChipCase& chip6105 = ChipNamed("6105");
    // The plain reckoning agrees with the public vector, whose table is zero.
    EXPECT_EQ(PlainCheckCode(VectorFor(chip6105), Plain6105, 0x100000), chip6105.vector);

    Bytes image = VectorFor(chip6105);
    for (std::uint32_t k = 0; k < 64; ++k)
        SetWord(image, 0x750 + 4 * k, 0x9E3779B9u * (k + 1)); // sixty-four different words
    ForgeBootCode(image, chip6105.crc);
    const core::CartridgeFacts facts = Describe(image);
    ASSERT_EQ(Field(facts, "BootChip"), "6105");
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, PlainCheckCode(image, Plain6105, 0x100000));
    EXPECT_NE(*facts.computed, chip6105.vector);
}

// The 5101 moves the header's boot address down by 0x100000 and sums almost
// 4 MiB when the game then starts at 0x80000400.
TEST(CheckCode, A5101SumsAsFarAsWhereItStartsTheGameSays)
{
    const ChipCase& chip5101 = ChipNamed("5101");
    EXPECT_EQ(PlainCheckCode(VectorFor(chip5101), Plain5101, 0x100000), chip5101.vector);

    Bytes image = testbytes::RandomImage(0x400000);
    const Bytes header = Header("ALECK", "ZAKJ");
    std::copy(header.begin(), header.end(), image.begin());
    SetWord(image, 0x08, 0x80100400);
    ForgeBootCode(image, chip5101.crc);
    const core::CheckPair expected = PlainCheckCode(image, Plain5101, 0x3FE000);
    ASSERT_NE(expected, PlainCheckCode(image, Plain5101, 0x100000));

    // From the file, stored byte-swapped: the window reads as far as the sum
    // runs, and Fix Checksum writes the pair that then matches.
    TempDir dir;
    const Bytes stored = InOrder(image, ByteOrder::ByteSwapped);
    const std::string path = dir.Write("aleck.v64", std::string(stored.begin(), stored.end()));
    const core::CartridgeImage read = core::ReadCartridgeImage(path);
    EXPECT_EQ(read.stored.size(), 0x3FF000u);
    core::CartridgeFacts facts = core::DescribeCartridge(read);
    EXPECT_EQ(Field(facts, "BootAddress"), "0x80100400 (entry 0x80000400)");
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, expected);
    ASSERT_TRUE(facts.fixable);
    core::WriteCheckCode(read, *facts.computed);
    facts = core::DescribeCartridge(core::ReadCartridgeImage(path));
    EXPECT_EQ(facts.check, core::CheckState::Matches);
    EXPECT_EQ(facts.stored, expected);

    // Cut after the first MiB, the long sum cannot be made.
    facts = Describe(Bytes(image.begin(), image.begin() + 0x101000));
    EXPECT_EQ(Field(facts, "CheckCodeState"), "cannot be checked");
    EXPECT_NE(facts.whyNotFixable.find("the file is shorter than 0x3FF000 bytes"), std::string::npos);

    // 0x80000400 in the header starts the game at 0x7FF00400: the regular
    // sum, which a 1 MiB image holds.
    Bytes regular = VectorFor(chip5101);
    SetWord(regular, 0x08, 0x80000400);
    facts = Describe(regular);
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, chip5101.vector);
    EXPECT_TRUE(facts.fixable);
}

TEST(BootAddress, ShowsWhereAKnownChipStartsTheGame)
{
    const struct { std::uint32_t crc; std::uint32_t word; const char* shown; } cases[] = {
        {0x90BB6CB5, 0x80000400, "0x80000400 (entry 0x80000400)"}, // 6102 jumps to the word
        {0x98BC2C86, 0x80000400, "0x80000400 (entry 0x80000400)"}, // 6105 too
        {0x009E9EA3, 0x80000400, "0x80000400 (entry 0x80000480)"}, // 7102 ignores it
        {0x0B050EE0, 0x80100400, "0x80100400 (entry 0x80000400)"}, // x103
        {0x587BD543, 0x80100400, "0x80100400 (entry 0x80000400)"}, // 5101
        {0xACC8580A, 0x80200400, "0x80200400 (entry 0x80000400)"}, // x106
        {0x0B050EE0, 0x00000000, "0x00000000 (entry 0xFFF00000)"}, // wrapped, as the chip's registers wrap
        {0x0E018159, 0x80000400, "0x80000400"},                     // 5167: nobody published it
        {0x12345678, 0x80000400, "0x80000400"},                     // no chip known: no guess
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Bytes image = VectorImage();
        const Bytes header = Header("X", "NXXE");
        std::copy(header.begin(), header.end(), image.begin());
        SetWord(image, 0x08, c.word);
        ForgeBootCode(image, c.crc);
        EXPECT_EQ(Field(Describe(image), "BootAddress"), c.shown);
    }
}

// --- a first word that tells no order, and archives ----------------------------

TEST(ReadingOrder, AnUnknownFirstWordIsReadWhereTheBootCodeIsKnownElseByteSwapped)
{
    const struct {
        ByteOrder stored;
        bool knownBootCode;
        std::size_t size;
        const char* name;
        const char* shown;
        ByteOrder read;
    } cases[] = {
        {ByteOrder::LittleEndian, true, 0x101000, "a.bin", "unknown; little-endian by its boot code", ByteOrder::LittleEndian},
        {ByteOrder::BigEndian, true, 0x101000, "a.bin", "unknown; big-endian by its boot code", ByteOrder::BigEndian},
        {ByteOrder::ByteSwapped, true, 0x101000, "a.z64",
         "unknown; byte-swapped by its boot code; the name says .z64", ByteOrder::ByteSwapped},
        {ByteOrder::LittleEndian, false, 0x101000, "a.bin", "unknown; read as byte-swapped", ByteOrder::ByteSwapped},
        {ByteOrder::LittleEndian, true, 0xFFF, "a.bin", "unknown; read as byte-swapped", ByteOrder::ByteSwapped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Bytes image = VectorFor(ChipNamed("6102"));
        if (!c.knownBootCode)
            image[0x800] ^= 1;
        Bytes stored = InOrder(image, c.stored);
        std::fill_n(stored.begin(), 4, 0); // a first word that was wiped
        stored.resize(c.size);
        TempDir dir;
        const std::string path = dir.Write(c.name, std::string(stored.begin(), stored.end()));
        const core::CartridgeImage read = core::ReadCartridgeImage(path);
        EXPECT_EQ(read.order, c.read);
        core::CartridgeFacts facts = core::DescribeCartridge(read);
        EXPECT_EQ(Field(facts, "ByteOrder"), c.shown);
        if (!facts.fixable)
            continue;
        // Read in the right order, the image is whole again: its chip, its
        // title, and Fix Checksum's pair written where this order keeps it.
        EXPECT_EQ(Field(facts, "BootChip"), "6102");
        EXPECT_EQ(Field(facts, "Title"), "VECTOR");
        core::WriteCheckCode(read, *facts.computed);
        SetWord(image, 0x10, ChipNamed("6102").vector.first);
        SetWord(image, 0x14, ChipNamed("6102").vector.second);
        Bytes expected = InOrder(image, c.stored);
        std::fill_n(expected.begin(), 4, 0);
        EXPECT_TRUE(TempDir::Read(path) == std::string(expected.begin(), expected.end()));
    }
}

TEST(Archives, AreNamedByTheirSignatureAndShowNoCartridgeFacts)
{
    const struct { std::string signature; const char* shown; } cases[] = {
        {"PK\x03\x04", "zip archive"},
        {"PK\x05\x06", "zip archive"},
        {"PK\x07\x08", "zip archive"},
        {"7z\xBC\xAF\x27\x1C", "7z archive"},
        {"\x1F\x8B\x08", "gzip archive"},
        {std::string("Rar!\x1A\x07\x00", 7), "rar archive"},
        {std::string("Rar!\x1A\x07\x01\x00", 8), "rar archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A bootable image behind the signature, as a packer that stores
        // without compressing leaves it: it must not show as one.
        Bytes bytes = VectorFor(ChipNamed("6102"));
        std::copy(c.signature.begin(), c.signature.end(), bytes.begin());
        const core::CartridgeImage image = core::CartridgeImageFromBytes("game.z64", bytes, bytes.size());
        EXPECT_EQ(image.order, ByteOrder::BigEndian); // hashed as the file is
        const core::CartridgeFacts facts = core::DescribeCartridge(image);
        for (const core::CartridgeField& field : facts.fields) {
            if (field.key == "ByteOrder")
                EXPECT_EQ(field.value, c.shown);
            else if (field.key == "ImageSize")
                EXPECT_EQ(field.value, "1,052,672 bytes (8.03 Mbit)");
            else
                EXPECT_EQ(field.value, core::NotApplicable) << field.key;
        }
        EXPECT_FALSE(facts.fixable);
        EXPECT_FALSE(facts.computed);
        EXPECT_NE(facts.whyNotFixable.find(std::string("the file is a ") + c.shown + ", not an image"),
                  std::string::npos);
    }
    // Near misses are read as any other first word.
    for (const std::string& near : {std::string("PK\x03\x05"), std::string("\x1F\x8B\x07\x00"),
                                   std::string("7z\xBC\xAF\x27\x1D"), std::string("Rar!\x1A\x07\x02\x00", 8)}) {
        Bytes bytes = VectorFor(ChipNamed("6102"));
        std::copy(near.begin(), near.end(), bytes.begin());
        EXPECT_EQ(Field(Describe(bytes, "game.bin"), "BootChip"), "6102") << testing::PrintToString(near);
    }
}

// --- Fix Checksum's write ------------------------------------------------------

TEST(WriteCheckCode, WritesTheEightBytesInTheFilesOwnOrderAndNothingElse)
{
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        SCOPED_TRACE(static_cast<int>(order));
        TempDir dir;
        const Bytes stored = InOrder(VectorFor(ChipNamed("6103")), order);
        const std::string path = dir.Write("game.rom", std::string(stored.begin(), stored.end()));
        const core::CartridgeImage image = core::ReadCartridgeImage(path);
        const core::CartridgeFacts facts = core::DescribeCartridge(image);
        ASSERT_TRUE(facts.fixable);
        core::WriteCheckCode(image, *facts.computed);

        const std::string after = TempDir::Read(path);
        Bytes expected = VectorFor(ChipNamed("6103"));
        const unsigned char pair[] = {0xAB, 0xA8, 0xB0, 0x44, 0x30, 0xD2, 0xA6, 0x60};
        std::copy(std::begin(pair), std::end(pair), expected.begin() + 0x10);
        expected = InOrder(expected, order);
        EXPECT_TRUE(after == std::string(expected.begin(), expected.end()));
        EXPECT_EQ(core::DescribeCartridge(core::ReadCartridgeImage(path)).check, core::CheckState::Matches);
    }
}

TEST(WriteCheckCode, RefusesAFileThatChangedIsReadOnlyOrHeldAndWritesNothing)
{
    TempDir dir;
    const Bytes stored = VectorFor(ChipNamed("6102"));
    const std::string bytes(stored.begin(), stored.end());
    const std::string path = dir.Write("game.z64", bytes);
    const core::CartridgeImage image = core::ReadCartridgeImage(path);
    const core::CheckPair pair = *core::DescribeCartridge(image).computed;

    const auto causeOf = [&] {
        try {
            core::WriteCheckCode(image, pair);
        } catch (const core::FileError& error) {
            return error.cause();
        }
        return core::FileCause::Other;
    };
    std::string edited = bytes;
    edited[0x2000] ^= 1; // a patch made in another program since the window read it
    dir.Write("game.z64", edited);
    EXPECT_EQ(causeOf(), core::FileCause::ChangedSinceLoad);
    EXPECT_TRUE(TempDir::Read(path) == edited);

    dir.Write("game.z64", bytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(causeOf(), core::FileCause::AccessDenied);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        const testlocks::LockHolder other(path, testlocks::LockKind::Flock);
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(causeOf(), core::FileCause::Sharing);
    }
    EXPECT_TRUE(TempDir::Read(path) == bytes);
}

// --- the hashes ----------------------------------------------------------------

TEST(ImageDigests, BigEndianAndAsStoredAsTheToolsPrintThem)
{
    TempDir dir;
    // "abcd" as a .v64 file holds "badc".
    const std::string swapped = dir.Write("tiny.v64", "badc");
    const auto digests = core::HashImage(swapped, ByteOrder::ByteSwapped, {});
    ASSERT_TRUE(digests && digests->asStored);
    EXPECT_EQ(digests->bigEndian.md5, "e2fc714c4727ee9395f324cd2e7f331f");        // md5sum of "abcd"
    EXPECT_EQ(digests->bigEndian.sha1, "81fe8bfe87576c3ecb22426f8e57847382917acf"); // sha1sum of "abcd"
    EXPECT_EQ(digests->asStored->md5, "7c00db9d0f083065f849ee883e2082af");           // md5sum of "badc"

    const std::string plain = dir.Write("tiny.z64", "abc");
    const auto same = core::HashImage(plain, ByteOrder::BigEndian, {});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->bigEndian.md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(same->bigEndian.sha1, "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_FALSE(same->asStored);

    EXPECT_FALSE(core::HashImage(plain, ByteOrder::BigEndian, [] { return true; })); // cancelled

    // A first word that tells no order: hashed in the order the window
    // reads the file in, byte-swapped here.
    const std::string unknown = dir.Write("tiny.bin", "badc");
    const auto asRead = core::HashImage(unknown, core::ReadCartridgeImage(unknown).order, {});
    ASSERT_TRUE(asRead && asRead->asStored);
    EXPECT_EQ(asRead->bigEndian.md5, "e2fc714c4727ee9395f324cd2e7f331f");
    EXPECT_EQ(asRead->asStored->md5, "7c00db9d0f083065f849ee883e2082af");
}

} // namespace
