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
        {'Y', "Europe (PAL)"}, {'Z', "Europe (PAL)"}, {'Q', "unknown (0x51)"}, {'\0', "unknown (0x00)"},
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
    {0x90BB6CB5, 'B', "7101", {0x31E282B9, 0xBA271CE1}}, // MPAL takes the PAL twin
    {0x90BB6CB5, 'Q', "6102 or 7101", {0x31E282B9, 0xBA271CE1}},
    {0x0B050EE0, 'J', "6103", {0xABA8B044, 0x30D2A660}},
    {0x0B050EE0, 'D', "7103", {0xABA8B044, 0x30D2A660}},
    {0x98BC2C86, 'E', "6105", {0x1746232F, 0xE87AF1D3}},
    {0x98BC2C86, 'U', "7105", {0x1746232F, 0xE87AF1D3}},
    {0xACC8580A, 'J', "6106", {0x2D694D46, 0x9D1C8275}},
    {0xACC8580A, 'F', "7106", {0x2D694D46, 0x9D1C8275}},
    {0x587BD543, 'J', "5101", {0x5E408948, 0xB447D3FC}},
};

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
    Bytes image = VectorFor(Chips[2]);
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

    // A 5101 chip booting at 0x80000400 sums 0x3FE000 bytes.
    EXPECT_EQ(core::CheckedLength(core::CheckFamily::C5101, 0x80000400), 0x3FE000u);
    EXPECT_EQ(core::CheckedLength(core::CheckFamily::C5101, 0x80000000), 0x100000u);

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

// --- Fix Checksum's write ------------------------------------------------------

TEST(WriteCheckCode, WritesTheEightBytesInTheFilesOwnOrderAndNothingElse)
{
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        SCOPED_TRACE(static_cast<int>(order));
        TempDir dir;
        const Bytes stored = InOrder(VectorFor(Chips[6]), order);
        const std::string path = dir.Write("game.rom", std::string(stored.begin(), stored.end()));
        const core::CartridgeImage image = core::ReadCartridgeImage(path);
        const core::CartridgeFacts facts = core::DescribeCartridge(image);
        ASSERT_TRUE(facts.fixable);
        core::WriteCheckCode(image, *facts.computed);

        const std::string after = TempDir::Read(path);
        Bytes expected = VectorFor(Chips[6]);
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
    const Bytes stored = VectorFor(Chips[2]);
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
}

} // namespace
