// What the core tells of a cartridge, as values: the codes of the header,
// the title, the homebrew header, the boot chip, the check code on the
// public vectors in every byte order, the files it reads, Fix Checksum's
// write and the hashes. What the window and the command line make of these
// values is tested beside the texts.

#include "core/cartridge/BootChip.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"
#include "core/cartridge/TitleText.h"
#include "core/files/FileError.h"
#include "core/hashes/KnownHashes.h"
#include "core/tasks/CheckCodeWrite.h"

#include "testkit/CartridgeBytes.h"
#include "../common/LockHolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

using core::ByteOrder;
using core::Uncheckable;
using testbytes::Bytes;
using testbytes::Describe;
using testbytes::Header;
using testbytes::ForgeBootCode;
using testbytes::InOrder;
using testbytes::VectorImage;

// --- fixtures -----------------------------------------------------------------

void SetWord(Bytes& image, std::size_t at, std::uint32_t word)
{
    for (std::size_t k = 0; k < 4; ++k)
        image[at + k] = static_cast<unsigned char>(word >> (24 - 8 * k));
}

// --- the codes of the header ----------------------------------------------------

TEST(CartridgeTables, TheDestinationCodeGivesTheMarketAndItsTvSystem)
{
    using core::Market;
    using core::TvSystem;
    const struct {
        unsigned char code;
        std::optional<core::Region> region;
    } cases[] = {
        {'E', core::Region{Market::NorthAmerica, TvSystem::Ntsc}},
        {'B', core::Region{Market::Brazil, TvSystem::Mpal}}, // MPAL, which takes the NTSC chips
        {'G', core::Region{Market::Gateway64, TvSystem::Ntsc}},
        {'L', core::Region{Market::Gateway64, TvSystem::Pal}},
        {'X', core::Region{Market::Europe, TvSystem::Pal}},
        {'Z', core::Region{Market::Europe, TvSystem::Pal}},
        {'7', core::Region{Market::Beta, std::nullopt}}, // a beta names no TV system
        {'Q', std::nullopt},
        {'\0', std::nullopt},
    };
    for (const auto& c : cases) {
        const core::CartridgeFacts facts = Describe(Header("X", std::string("NAA") + static_cast<char>(c.code)));
        ASSERT_TRUE(facts.header);
        EXPECT_EQ(facts.header->region.value, c.code);
        EXPECT_EQ(facts.header->region.known, c.region) << c.code;
    }
}

TEST(CartridgeTables, GameCodeCategoryAndRevision)
{
    core::CartridgeFacts facts = Describe(Header("SUPER MARIO 64", std::string("NSME\x02", 5)));
    ASSERT_TRUE(facts.header);
    EXPECT_EQ(std::string(facts.header->gameCode.begin(), facts.header->gameCode.end()), "NSME");
    EXPECT_EQ(facts.header->category.known, core::Category::Cartridge);
    EXPECT_EQ(facts.header->revision, 2u);
    EXPECT_FALSE(facts.header->homebrew);
    facts = Describe(Header("X", std::string("\x01"
                                             "AAJ",
                                             4)));
    EXPECT_EQ(facts.header->category.value, 0x01u);
    EXPECT_FALSE(facts.header->category.known);
}

// --- the title ------------------------------------------------------------------

TEST(TitleText, ShowsKatakanaShiftJisAndLatinOneAndNeverFails)
{
    // clang-format off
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
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(core::DecodeTitle(c.bytes), c.text) << testing::PrintToString(c.bytes);
    // Only the title's twenty bytes: a homebrew header's ports follow them.
    Bytes header = Header("TWENTY CHARACTERS OK", std::string("NEDE", 4));
    header[core::PortsStart] = 'X';
    EXPECT_EQ(Describe(header).header->title, "TWENTY CHARACTERS OK");
}

// --- the homebrew header ----------------------------------------------------

TEST(HomebrewHeader, TheIdEdHoldsSaveTypeFlagsAndPortsInPlaceOfTheRevision)
{
    Bytes header = Header("HOMEBREW", std::string("NEDE\x13", 5)); // EEPROM 4 Kbit, clock, region-free
    const unsigned char ports[] = {0x01, 0x00, 0xFF, 0x42};
    std::copy(std::begin(ports), std::end(ports), header.begin() + core::PortsStart);
    core::CartridgeFacts facts = Describe(header);
    ASSERT_TRUE(facts.header && facts.header->homebrew);
    EXPECT_FALSE(facts.header->revision); // the byte holds the options
    const core::HomebrewHeader& homebrew = *facts.header->homebrew;
    EXPECT_EQ(homebrew.saveType, (core::Code<core::SaveType>{1, core::SaveType::Eeprom4Kbit}));
    EXPECT_TRUE(homebrew.realTimeClock);
    EXPECT_TRUE(homebrew.regionFree);
    EXPECT_EQ(homebrew.ports[0].known, core::Controller::PadWithRumblePak);
    EXPECT_EQ(homebrew.ports[1].known, core::Controller::Pad);
    EXPECT_EQ(homebrew.ports[2].known, core::Controller::None);
    EXPECT_EQ(homebrew.ports[3], (core::Code<core::Controller>{0x42, std::nullopt}));

    const struct {
        unsigned char options;
        std::optional<core::SaveType> save;
        bool clock;
        bool free;
    } cases[] = {
        {0x00, core::SaveType::None, false, false},
        {0x21, core::SaveType::Eeprom16Kbit, true, false},
        {0x32, core::SaveType::Sram256Kbit, false, true},
        {0x60, core::SaveType::Sram1Mbit, false, false},
        {0x90, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        header[core::RevisionByte] = c.options;
        const core::HomebrewHeader read = *Describe(header).header->homebrew;
        EXPECT_EQ(read.saveType.known, c.save) << int(c.options);
        EXPECT_EQ(read.saveType.value, unsigned{c.options} >> 4);
        EXPECT_EQ(read.realTimeClock, c.clock);
        EXPECT_EQ(read.regionFree, c.free);
    }
    // Any other ID: the byte is the revision, and there is no homebrew header.
    facts = Describe(Header("RETAIL", std::string("NSME\x01", 5)));
    EXPECT_EQ(facts.header->revision, 1u);
    EXPECT_FALSE(facts.header->homebrew);
}

// --- byte order, boot words and a file too short ------------------------------

TEST(CartridgeFacts, TheNameSaysAnOrderOnlyWhereItDisagreesAndTheBootWordsRead)
{
    Bytes header = Header("X", "NXXE");
    const unsigned char boot[] = {0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x04, 0x00, 0x00, 0x00, 0x14, 0x4B};
    std::copy(std::begin(boot), std::end(boot), header.begin() + core::ClockRateWord);
    const struct {
        ByteOrder order;
        const char* name;
        std::optional<ByteOrder> nameSays;
    } cases[] = {
        {ByteOrder::BigEndian, "a.z64", std::nullopt},        {ByteOrder::BigEndian, "a.V64", ByteOrder::ByteSwapped},
        {ByteOrder::ByteSwapped, "a.v64", std::nullopt},      {ByteOrder::ByteSwapped, "a.rom", std::nullopt},
        {ByteOrder::ByteSwapped, "a.z64.bak", std::nullopt},  {ByteOrder::LittleEndian, "a.z64", ByteOrder::BigEndian},
        {ByteOrder::LittleEndian, "dir.v64/a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::CartridgeFacts facts = Describe(InOrder(header, c.order), c.name);
        EXPECT_EQ(facts.order, c.order);
        EXPECT_EQ(facts.orderFrom, core::OrderFrom::FirstWord);
        EXPECT_EQ(facts.nameSays, c.nameSays);
        ASSERT_TRUE(facts.header);
        EXPECT_EQ(facts.header->clockRate, 0x30u); // the bus settings' nibble masked away
        EXPECT_EQ(facts.header->bootAddress, 0x80000400u);
        EXPECT_EQ(facts.header->libraryVersion, (std::array<unsigned char, 4>{0, 0, 0x14, 'K'}));
    }

    // A file too short for a header: its size and order, and nothing else.
    const core::CartridgeFacts tiny = Describe(Bytes{0x37, 0x80, 0x40, 0x12, 0x00}, "tiny.n64");
    EXPECT_EQ(tiny.size, 5u);
    EXPECT_EQ(tiny.nameSays, ByteOrder::LittleEndian);
    EXPECT_FALSE(tiny.header);
    EXPECT_FALSE(tiny.hasBootCode);
    EXPECT_FALSE(tiny.stored);
    EXPECT_EQ(tiny.uncheckable, Uncheckable::NoBootCode);
    EXPECT_FALSE(tiny.fixable);
    // The size is the file's, whatever was read of it.
    EXPECT_EQ(core::DescribeCartridge(core::CartridgeImageFromBytes("big.z64", Bytes(0x40, 0), 16'777'216)).size,
              16'777'216u);
}

// --- boot chip and check code ------------------------------------------------

struct ChipCase {
    std::uint32_t crc;
    char region;
    const char* name;
    const char* palTwin;
    core::CheckPair vector; // on the public test image
};

const ChipCase Chips[] = {
    {0x6170A4A1, 'E', "6101", "", {0x31E282B9, 0xBA271CE1}},
    {0x009E9EA3, 'P', "7102", "", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'E', "6102", "", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'P', "7101", "", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, 'B', "6102", "", {0x31E282B9, 0xBA271CE1}}, // Brazil's MPAL carries the NTSC chips
    {0x90BB6CB5, 'Q', "6102", "7101", {0x31E282B9, 0xBA271CE1}},
    {0x90BB6CB5, '7', "6102", "7101", {0x31E282B9, 0xBA271CE1}}, // a beta names no TV system
    {0x0B050EE0, 'J', "6103", "", {0xABA8B044, 0x30D2A660}},
    {0x0B050EE0, 'D', "7103", "", {0xABA8B044, 0x30D2A660}},
    {0x98BC2C86, 'E', "6105", "", {0x1746232F, 0xE87AF1D3}},
    {0x98BC2C86, 'U', "7105", "", {0x1746232F, 0xE87AF1D3}},
    {0xACC8580A, 'J', "6106", "", {0x2D694D46, 0x9D1C8275}},
    {0xACC8580A, 'F', "7106", "", {0x2D694D46, 0x9D1C8275}},
    {0x587BD543, 'J', "5101", "", {0x5E408948, 0xB447D3FC}},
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
        SCOPED_TRACE(std::string(chip.name) + " " + chip.region);
        const Bytes image = VectorFor(chip);
        ASSERT_EQ(core::BootCodeCrc(image.data()), chip.crc);
        for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
            SCOPED_TRACE(static_cast<int>(order));
            const core::CartridgeFacts facts = Describe(InOrder(image, order), "vector.bin");
            EXPECT_EQ(facts.chip.kind, core::BootChip::Kind::Known);
            EXPECT_EQ(facts.chip.name, chip.name);
            EXPECT_EQ(facts.chip.palTwin, chip.palTwin);
            ASSERT_TRUE(facts.computed);
            EXPECT_EQ(*facts.computed, chip.vector);
            EXPECT_EQ(facts.stored, core::CheckPair{});
            EXPECT_EQ(facts.check, core::CheckState::Wrong); // the stored pair is zero
            EXPECT_FALSE(facts.uncheckable);
            EXPECT_TRUE(facts.fixable);
        }
    }
}

TEST(CheckCode, AStoredPairThatMatchesAndWhatCannotBeChecked)
{
    Bytes image = VectorFor(ChipNamed("6102"));
    const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
    std::copy(std::begin(pair), std::end(pair), image.begin() + core::CheckCodeStart);
    core::CartridgeFacts facts = Describe(image);
    EXPECT_EQ(facts.stored, (core::CheckPair{0x31E282B9, 0xBA271CE1}));
    EXPECT_EQ(facts.check, core::CheckState::Matches);
    EXPECT_FALSE(facts.uncheckable);
    EXPECT_FALSE(facts.fixable);

    // Each reason why nothing can be checked, and so nothing written.
    Bytes unknown = VectorImage();
    unknown[0x800] = 1; // a boot code no chip has: never a guess
    Bytes open = VectorImage();
    const std::string mark = "Libdragon IPL3 by ...";
    std::copy(mark.begin(), mark.end(), open.begin() + 0x200);
    Bytes undisclosed = VectorImage();
    ForgeBootCode(undisclosed, 0x0E018159);
    const struct {
        const char* what;
        Bytes bytes;
        Uncheckable why;
        core::BootChip::Kind chip;
    } cases[] = {
        {"shorter than the boot code", Bytes(image.begin(), image.begin() + core::BootCodeEnd - 1),
         Uncheckable::NoBootCode, core::BootChip::Kind::Unknown},
        {"an unknown boot code", unknown, Uncheckable::UnknownBootCode, core::BootChip::Kind::Unknown},
        {"the open-source boot code", open, Uncheckable::OpenSource, core::BootChip::Kind::OpenSource},
        {"the 5167 of the 64DD conversions", undisclosed, Uncheckable::Unpublished, core::BootChip::Kind::Known},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facts = Describe(c.bytes);
        EXPECT_EQ(facts.check, core::CheckState::CannotBeChecked);
        EXPECT_EQ(facts.uncheckable, c.why);
        EXPECT_EQ(facts.chip.kind, c.chip);
        EXPECT_FALSE(facts.computed);
        EXPECT_FALSE(facts.fixable);
    }
    EXPECT_EQ(Describe(undisclosed).chip.name, "5167");

    // Fewer bytes read than the file holds (it was cut while read, or an
    // archive unpacked less than it listed): what is missing is not known
    // to be zeros, so nothing is computed.
    facts = core::DescribeCartridge(
        core::CartridgeImageFromBytes("cut.z64", Bytes(image.begin(), image.end() - 1), image.size()));
    EXPECT_EQ(facts.uncheckable, Uncheckable::TooShort);
    EXPECT_EQ(facts.checkedEnd, 0x101000u);
    EXPECT_FALSE(facts.computed);
    EXPECT_FALSE(facts.zeroPadded);
    EXPECT_FALSE(facts.fixable);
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
    ASSERT_EQ(facts.chip.name, "6105");
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, PlainCheckCode(image, Plain6105, 0x100000));
    EXPECT_NE(*facts.computed, chip6105.vector);
}

// A short image (real demos of 237 KB) is summed as if zeros followed it up
// to the sum's end, as emulators, flashcarts and mupen64plus.ini count it:
// the same pair as its copy padded with zeros, reckoned the plain way, for
// every chip, and a last partial word counts its missing bytes as zeros.
TEST(CheckCode, AShortImageCountsTheBytesItLacksAsZeros)
{
    const struct {
        const char* name;
        testbytes::PlainChip plain;
    } plains[] = {
        {"6101", testbytes::Plain6102},
        {"7102", testbytes::Plain6102},
        {"6102", testbytes::Plain6102},
        {"6103", testbytes::Plain6103},
        {"6105", Plain6105},
        {"6106", testbytes::Plain6106},
        {"5101", Plain5101},
    };
    for (const auto& p : plains) {
        const ChipCase& chip = ChipNamed(p.name);
        // The plain reckoning agrees with the public vector first.
        ASSERT_EQ(PlainCheckCode(VectorFor(chip), p.plain, 0x100000), chip.vector) << p.name;
        for (const std::size_t size :
             {std::size_t{237} << 10, std::size_t{237'003}, std::size_t{0x1000}, std::size_t{0x1001}}) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(size));
            const Bytes whole = VectorFor(chip);
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            Bytes padded = cut;
            padded.resize(0x101000, 0);
            const core::CheckPair expected = PlainCheckCode(padded, p.plain, 0x100000);
            ASSERT_NE(expected, chip.vector);
            const core::CartridgeFacts facts = Describe(cut);
            EXPECT_EQ(facts.chip.name, chip.name);
            EXPECT_TRUE(facts.zeroPadded);
            EXPECT_EQ(facts.checkedEnd, 0x101000u);
            EXPECT_EQ(facts.computed, expected);
            EXPECT_EQ(facts.check, core::CheckState::Wrong);
            EXPECT_FALSE(facts.uncheckable);
            EXPECT_TRUE(facts.fixable);
            // The padded copy itself is no short image.
            EXPECT_FALSE(Describe(padded).zeroPadded);
            EXPECT_EQ(Describe(padded).computed, expected);
        }
    }
    // In every byte order the image is summed in big-endian order, then
    // padded.
    Bytes cut = VectorFor(ChipNamed("6102"));
    cut.resize(237 << 10);
    Bytes padded = cut;
    padded.resize(0x101000, 0);
    for (const ByteOrder order : {ByteOrder::ByteSwapped, ByteOrder::LittleEndian})
        EXPECT_EQ(Describe(InOrder(cut, order), "demo.bin").computed,
                  PlainCheckCode(padded, testbytes::Plain6102, 0x100000));
    // One byte under the boot code's end holds no chip, and nothing is summed.
    EXPECT_EQ(Describe(Bytes(cut.begin(), cut.begin() + 0xFFF)).uncheckable, Uncheckable::NoBootCode);
}

// Fix Checksum on a short image writes the padded sum into its eight bytes
// and nothing else: the file keeps its length, no padding is written.
TEST(CheckCode, FixChecksumOnAShortImageWritesOnlyTheEightBytes)
{
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        SCOPED_TRACE(static_cast<int>(order));
        Bytes image = VectorFor(ChipNamed("6102"));
        image.resize(237 << 10);
        Bytes padded = image;
        padded.resize(0x101000, 0);
        const core::CheckPair pair = PlainCheckCode(padded, testbytes::Plain6102, 0x100000);
        TempDir dir;
        const Bytes stored = InOrder(image, order);
        const std::string path = dir.Write("demo.rom", std::string(stored.begin(), stored.end()));
        core::WriteCheckCode(core::ReadCartridgeImage(path));

        SetWord(image, core::CheckCodeStart, pair.first);
        SetWord(image, core::CheckCodeStart + 4, pair.second);
        const Bytes expected = InOrder(image, order);
        EXPECT_TRUE(testkit::ReadFile(path) == std::string(expected.begin(), expected.end()));
        const core::CartridgeFacts facts = core::DescribeCartridge(core::ReadCartridgeImage(path));
        EXPECT_EQ(facts.check, core::CheckState::Matches);
        EXPECT_TRUE(facts.zeroPadded);
        EXPECT_EQ(facts.size, std::uint64_t{237} << 10);
    }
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
    SetWord(image, core::BootAddressWord, 0x80100400);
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
    EXPECT_EQ(facts.chip.entryPoint, 0x80000400u);
    EXPECT_EQ(facts.checkedEnd, 0x3FF000u);
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, expected);
    ASSERT_TRUE(facts.fixable);
    core::WriteCheckCode(read);
    facts = core::DescribeCartridge(core::ReadCartridgeImage(path));
    EXPECT_EQ(facts.check, core::CheckState::Matches);
    EXPECT_EQ(facts.stored, expected);

    // Cut after the first MiB, the long sum counts zeros for the rest.
    Bytes cut(image.begin(), image.begin() + 0x101000);
    facts = Describe(cut);
    cut.resize(0x3FF000, 0);
    EXPECT_EQ(facts.checkedEnd, 0x3FF000u);
    EXPECT_TRUE(facts.zeroPadded);
    EXPECT_EQ(facts.computed, PlainCheckCode(cut, Plain5101, 0x3FE000));

    // 0x80000400 in the header starts the game at 0x7FF00400: the regular
    // sum, which a 1 MiB image holds.
    Bytes regular = VectorFor(chip5101);
    SetWord(regular, core::BootAddressWord, 0x80000400);
    facts = Describe(regular);
    ASSERT_TRUE(facts.computed);
    EXPECT_EQ(*facts.computed, chip5101.vector);
    EXPECT_TRUE(facts.fixable);
}

// --- boot codes that public sources name ---------------------------------------

// How a source knows a boot code, and a boot code made to have the value:
// its CRC-32 forged in four bytes, its word sums in whole words.
enum class Known { Crc32, Crc32ToC00, WordSum, WordSumToC00, SwappedSum, SwappedSumToC00 };

Bytes BootCodeOf(Known how, std::uint64_t value)
{
    Bytes image = VectorImage();
    const Bytes header = Header("X", "NXXE");
    std::copy(header.begin(), header.end(), image.begin());
    // What lies after 0xC00 differs from game to game of an Aleck64.
    std::fill(image.begin() + 0xC00, image.begin() + core::BootCodeEnd, 0x11);
    switch (how) {
    case Known::Crc32: ForgeBootCode(image, static_cast<std::uint32_t>(value)); break;
    case Known::Crc32ToC00: ForgeBootCode(image, static_cast<std::uint32_t>(value), 0xC00); break;
    case Known::WordSum: testbytes::ForgeWordSum(image, value, core::BootCodeEnd, false); break;
    case Known::WordSumToC00: testbytes::ForgeWordSum(image, value, 0xC00, false); break;
    case Known::SwappedSum: testbytes::ForgeWordSum(image, value, core::BootCodeEnd, true); break;
    case Known::SwappedSumToC00: testbytes::ForgeWordSum(image, value, 0xC00, true); break;
    }
    return image;
}

// Every boot code the public emulator and flashcart sources list, by the
// value each gives: named, with the chip the source pairs it with, and a
// check code computed only for a chip's own code (never a guess).
TEST(BootCodes, EachOneAPublicSourceListsIsNamedByItsValue)
{
    using core::BootCode;
    using Kind = core::BootChip::Kind;
    const struct {
        Known how;
        std::uint64_t value;
        Kind kind;
        const char* name; // the NTSC one for a pair: the header says North America
        std::optional<BootCode> code;
        std::optional<Uncheckable> why; // nothing: the chip computes the pair
    } cases[] = {
        // The 64DD's own IPL chips by their CRC-32 (N64FlashcartMenu, SummerCart64).
        {Known::Crc32, 0xBC605D0A, Kind::Known, "8301", std::nullopt, Uncheckable::Unpublished},
        {Known::Crc32, 0x502C4466, Kind::Known, "8302", std::nullopt, Uncheckable::Unpublished},
        {Known::Crc32, 0x0C965795, Kind::Known, "8303", std::nullopt, Uncheckable::Unpublished},
        {Known::Crc32, 0x10C68B18, Kind::Known, "8401", std::nullopt, Uncheckable::Unpublished},
        {Known::Crc32, 0x8FEBA21E, Kind::Known, "8501", std::nullopt, Uncheckable::Unpublished},
        // The iQue Player's (CEN64), booted with the 6101's seed.
        {Known::Crc32, 0xCD19FEF1, Kind::Known, "6101", BootCode::IQue, Uncheckable::CodeUnpublished},
        {Known::Crc32, 0xB98CED9A, Kind::Known, "6101", BootCode::IQue, Uncheckable::CodeUnpublished},
        {Known::Crc32, 0xE71C2766, Kind::Known, "6101", BootCode::IQue, Uncheckable::CodeUnpublished},
        // The Aleck64's 5101 by its first 0xBC0 bytes (CEN64, Project64).
        {Known::Crc32ToC00, 0x587BD543, Kind::Known, "5101", std::nullopt, std::nullopt},
        {Known::WordSumToC00, 0xA5F80BF620, Kind::Known, "5101", std::nullopt, std::nullopt},
        // By their word sums (Project64).
        {Known::WordSum, 0x7C56242373, Kind::OpenSource, "", std::nullopt, Uncheckable::OpenSource},
        {Known::WordSum, 0x0AF3A34BC8, Kind::Known, "6102", BootCode::MiniIpl3, Uncheckable::CodeUnpublished},
        // By the sums of their reversed words (MiSTer), to 0x1000 or to 0xC00.
        {Known::SwappedSum, 0xA30DACD530, Kind::Known, "6102", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSumToC00, 0xA30DACD530, Kind::Known, "6102", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSum, 0x039C981107, Kind::Known, "6102", BootCode::Hcs64Replacement,
         Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xD2828281B0, Kind::Known, "6102", BootCode::UnnamedHomebrew, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xD2531456F6, Kind::Known, "6102", BootCode::UnnamedHomebrew, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xD28BC5F6AE, Kind::Known, "6102", BootCode::UnnamedHomebrew, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xD2BE3C4486, Kind::Known, "6102", BootCode::XenoCrisis, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0x9ACC31E644, Kind::Known, "6102", BootCode::TurokPrototype, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0x9474732E6B, Kind::Known, "6102", BootCode::IQueReassembled, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xA3FC388ADB, Kind::Known, "7102", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSum, 0xA0E96E72D4, Kind::Known, "6101", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSum, 0xA9199C8C1B, Kind::Known, "6103", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSum, 0x271316D406, Kind::Known, "6103", BootCode::FontOnly, Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0xF8AF5FFCD6, Kind::Known, "6105", BootCode::CheckCutOut, Uncheckable::CodeChecksNone},
        {Known::SwappedSumToC00, 0x827A47195A, Kind::Known, "5101", BootCode::KuruKuruFever,
         Uncheckable::CodeUnpublished},
        {Known::SwappedSum, 0x82551E4848, Kind::Known, "5101", BootCode::TowerAndShaft, Uncheckable::CodeUnpublished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.how) << " " << std::hex << c.value);
        const core::CartridgeFacts facts = Describe(BootCodeOf(c.how, c.value));
        EXPECT_EQ(facts.chip.kind, c.kind);
        EXPECT_EQ(facts.chip.name, c.name);
        EXPECT_EQ(facts.chip.code, c.code);
        EXPECT_EQ(facts.uncheckable, c.why);
        EXPECT_EQ(facts.computed.has_value(), !c.why);
        EXPECT_EQ(facts.fixable, !c.why);
    }
    // The same values by another hash, or over the other length, name nothing.
    for (const auto& [how, value] : {std::pair{Known::WordSum, std::uint64_t{0xA30DACD530}},
                                     std::pair{Known::SwappedSum, std::uint64_t{0x7C56242373}},
                                     std::pair{Known::Crc32ToC00, std::uint64_t{0x90BB6CB5}},
                                     std::pair{Known::WordSumToC00, std::uint64_t{0x0AF3A34BC8}}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(how) << " " << std::hex << value);
        EXPECT_EQ(Describe(BootCodeOf(how, value)).chip.kind, core::BootChip::Kind::Unknown);
    }
}

// libdragon's development build (its ipl3_dev): a signed trampoline as the
// boot code, which loads the open-source code with its banner from 0x1040.
// Only behind a boot code no source knows, and only there.
TEST(BootCodes, LibdragonsDevelopmentBuildIsKnownByTheCodeItLoads)
{
    const std::string banner = " Libdragon IPL3  Coded by Rasky ";
    const auto with = [&](std::size_t at, std::uint32_t crc) {
        Bytes image = VectorImage();
        const Bytes header = Header("LIBDRAGON", "NEDE");
        std::copy(header.begin(), header.end(), image.begin());
        image[0x100] = 0x42; // a trampoline no source lists
        if (crc)
            ForgeBootCode(image, crc);
        std::copy(banner.begin(), banner.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
        return image;
    };
    core::CartridgeFacts facts = Describe(with(0x1050, 0));
    EXPECT_EQ(facts.chip.kind, core::BootChip::Kind::OpenSource);
    EXPECT_EQ(facts.chip.code, core::BootCode::LibdragonDevelopment);
    EXPECT_EQ(facts.uncheckable, Uncheckable::OpenSource);
    EXPECT_FALSE(facts.fixable);
    // A small one, cut just after the banner.
    const Bytes dev = with(0x1050, 0);
    EXPECT_EQ(Describe(Bytes(dev.begin(), dev.begin() + 0x1050 + 32)).chip.code, core::BootCode::LibdragonDevelopment);
    // The production build's banner is in the boot code itself.
    facts = Describe(with(0x200, 0));
    EXPECT_EQ(facts.chip.kind, core::BootChip::Kind::OpenSource);
    EXPECT_FALSE(facts.chip.code);
    // Past the development code (the rompak's place), or behind a chip's
    // own code, the banner is a game's data.
    EXPECT_EQ(Describe(with(0x2000, 0)).chip.kind, core::BootChip::Kind::Unknown);
    facts = Describe(with(0x1050, 0x90BB6CB5));
    EXPECT_EQ(facts.chip.name, "6102");
    EXPECT_FALSE(facts.chip.code);
    EXPECT_TRUE(facts.computed);
}

TEST(BootAddress, AKnownChipSaysWhereItStartsTheGame)
{
    const struct {
        std::uint32_t crc;
        std::uint32_t word;
        std::optional<std::uint32_t> entry;
    } cases[] = {
        {0x90BB6CB5, 0x80000400, 0x80000400},   // 6102 jumps to the word
        {0x98BC2C86, 0x80000400, 0x80000400},   // 6105 too
        {0x009E9EA3, 0x80000400, 0x80000480},   // 7102 ignores it
        {0x0B050EE0, 0x80100400, 0x80000400},   // x103
        {0x587BD543, 0x80100400, 0x80000400},   // 5101
        {0xACC8580A, 0x80200400, 0x80000400},   // x106
        {0x0B050EE0, 0x00000000, 0xFFF00000},   // wrapped, as the chip's registers wrap
        {0x0E018159, 0x80000400, std::nullopt}, // 5167: nobody published it
        {0x12345678, 0x80000400, std::nullopt}, // no chip known: no guess
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crc);
        Bytes image = VectorImage();
        const Bytes header = Header("X", "NXXE");
        std::copy(header.begin(), header.end(), image.begin());
        SetWord(image, core::BootAddressWord, c.word);
        ForgeBootCode(image, c.crc);
        const core::CartridgeFacts facts = Describe(image);
        EXPECT_EQ(facts.header->bootAddress, c.word);
        EXPECT_EQ(facts.chip.entryPoint, c.entry);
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
        core::OrderFrom from;
        ByteOrder read;
        std::optional<ByteOrder> nameSays;
    } cases[] = {
        {ByteOrder::LittleEndian, true, 0x101000, "a.bin", core::OrderFrom::BootCode, ByteOrder::LittleEndian,
         std::nullopt},
        {ByteOrder::BigEndian, true, 0x101000, "a.bin", core::OrderFrom::BootCode, ByteOrder::BigEndian, std::nullopt},
        // A name that agrees still says so: the first word did not.
        {ByteOrder::ByteSwapped, true, 0x101000, "a.v64", core::OrderFrom::BootCode, ByteOrder::ByteSwapped,
         ByteOrder::ByteSwapped},
        {ByteOrder::LittleEndian, false, 0x101000, "a.bin", core::OrderFrom::PairReading, ByteOrder::ByteSwapped,
         std::nullopt},
        {ByteOrder::LittleEndian, true, 0xFFF, "a.bin", core::OrderFrom::PairReading, ByteOrder::ByteSwapped,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.stored)) + c.name + std::to_string(c.size));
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
        const core::CartridgeFacts facts = core::DescribeCartridge(read);
        EXPECT_EQ(facts.orderFrom, c.from);
        EXPECT_EQ(facts.nameSays, c.nameSays);
        if (!facts.fixable)
            continue;
        // Read in the right order, the image is whole again: its chip, its
        // title, and Fix Checksum's pair written where this order keeps it.
        EXPECT_EQ(facts.chip.name, "6102");
        EXPECT_EQ(facts.header->title, "VECTOR");
        core::WriteCheckCode(read);
        SetWord(image, core::CheckCodeStart, ChipNamed("6102").vector.first);
        SetWord(image, core::CheckCodeStart + 4, ChipNamed("6102").vector.second);
        Bytes expected = InOrder(image, c.stored);
        std::fill_n(expected.begin(), 4, 0);
        EXPECT_TRUE(testkit::ReadFile(path) == std::string(expected.begin(), expected.end()));
    }
}

// A tar archive's first header for a file "game.z64": its "ustar" mark and
// its sum, the octal sum of the header's bytes with the sum's own as spaces.
std::string TarHeader(int sumOffBy = 0)
{
    std::string header(512, '\0');
    header.replace(0, 8, "game.z64");
    header.replace(100, 8, "0000644");
    header.replace(124, 12, "00000010000");
    header[156] = '0';
    header.replace(257, 8,
                   std::string("ustar\0"
                               "00",
                               8));
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (const char c : header)
        sum += static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, "%06o", sum + static_cast<unsigned>(sumOffBy));
    header.replace(148, 7, std::string(text, 6) + '\0');
    return header;
}

TEST(Archives, AreKnownByTheirSignatureAndShowNoCartridgeFacts)
{
    // clang-format off
    const struct { std::string signature; core::ArchiveKind kind; } cases[] = {
        {std::string("\xFD" "7zXZ\0", 6), core::ArchiveKind::Xz},
        {"BZh91AY&SY", core::ArchiveKind::Bzip2},
        {"BZh1\x17\x72\x45\x38\x50\x90", core::ArchiveKind::Bzip2}, // an empty stream
        {"\x28\xB5\x2F\xFD", core::ArchiveKind::Zstd},
        {TarHeader(), core::ArchiveKind::Tar},
        {"PK\x03\x04", core::ArchiveKind::Zip},
        {"PK\x05\x06", core::ArchiveKind::Zip},
        {"PK\x07\x08", core::ArchiveKind::Zip},
        {"7z\xBC\xAF\x27\x1C", core::ArchiveKind::SevenZip},
        {"\x1F\x8B\x08", core::ArchiveKind::Gzip},
        {std::string("Rar!\x1A\x07\x00", 7), core::ArchiveKind::Rar},
        {std::string("Rar!\x1A\x07\x01\x00", 8), core::ArchiveKind::Rar},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.signature));
        // A bootable image behind the signature, as a packer that stores
        // without compressing leaves it: it must not show as one.
        Bytes bytes = VectorFor(ChipNamed("6102"));
        std::copy(c.signature.begin(), c.signature.end(), bytes.begin());
        const core::CartridgeImage image = core::CartridgeImageFromBytes("game.z64", bytes, bytes.size());
        EXPECT_EQ(image.order, ByteOrder::BigEndian); // hashed as the file is
        const core::CartridgeFacts facts = core::DescribeCartridge(image);
        EXPECT_EQ(facts.archive, c.kind);
        EXPECT_FALSE(facts.nameSays);
        EXPECT_FALSE(facts.header);
        EXPECT_FALSE(facts.hasBootCode);
        EXPECT_EQ(facts.chip.kind, core::BootChip::Kind::Unknown);
        EXPECT_FALSE(facts.stored);
        EXPECT_FALSE(facts.computed);
        EXPECT_EQ(facts.uncheckable, Uncheckable::Archive);
        EXPECT_FALSE(facts.fixable);
        EXPECT_EQ(facts.size, 0x101000u);
    }
    // Near misses are read as any other first word.
    for (const std::string& near : {std::string("PK\x03\x05"), std::string("\x1F\x8B\x07\x00"),
                                    std::string("7z\xBC\xAF\x27\x1D"), std::string("Rar!\x1A\x07\x02\x00", 8),
                                    std::string("BZh0"
                                                "1AY&SY"),
                                    std::string("BZh9"
                                                "2AY&SY"),
                                    TarHeader(1)}) {
        Bytes bytes = VectorFor(ChipNamed("6102"));
        std::copy(near.begin(), near.end(), bytes.begin());
        const core::CartridgeFacts facts = Describe(bytes, "game.bin");
        EXPECT_FALSE(facts.archive);
        if (near.size() < 0x40) { // short of the boot code
            EXPECT_EQ(facts.chip.name, "6102") << testing::PrintToString(near);
        }
    }
}

// --- what is read, and how --------------------------------------------------------

// Only a regular file is opened: a pipe never stalls the reader (nor the
// hashing), a directory is no image.
// The window and the Collection's workers read file after file into the same
// buffers: a file shorter than the one before, an empty one too, shows its
// own bytes and nothing of the other's.
TEST(ReadCartridgeImage, AFileReadIntoTheBuffersOfAnotherShowsOnlyItsOwnBytes)
{
    TempDir dir;
    Bytes image = testbytes::Bootable6102Image("FIRST", "NCWE");
    const std::string first = dir.Write("first.z64", std::string(image.begin(), image.end()));
    const struct {
        const char* name;
        std::string bytes;
    } shorter[] = {
        {"empty.z64", ""},
        {"three.z64", "abc"},
        {"header.z64", std::string(0x40, 'x')},
    };
    for (const auto& next : shorter) {
        SCOPED_TRACE(next.name);
        core::CartridgeImage reused;
        core::ReadCartridgeImage(first, reused);
        ASSERT_EQ(reused.order, ByteOrder::BigEndian);
        core::ReadCartridgeImage(dir.Write(next.name, next.bytes), reused);
        const core::CartridgeImage fresh = core::ReadCartridgeImage(dir.Path(next.name));
        EXPECT_EQ(reused.stored, fresh.stored);
        EXPECT_EQ(reused.stored.size(), next.bytes.size());
        EXPECT_EQ(reused.orderFrom, fresh.orderFrom);
        EXPECT_EQ(reused.order, fresh.order);
    }
}

TEST(ReadCartridgeImage, OpensOnlyRegularFiles)
{
    TempDir dir;
    const std::string fifo = dir.Path("pipe.z64");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string directory = dir.Path("folder.z64");
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    const auto causeOf = [](const auto& read) {
        try {
            read();
        } catch (const core::FileError& error) {
            return error.cause();
        }
        return core::FileCause::Other;
    };
    const auto started = std::chrono::steady_clock::now();
    // A pipe is refused as any other thing that is no file; a directory is said to be one.
    for (const auto& [path, cause] :
         {std::pair{fifo, core::FileCause::AccessDenied}, std::pair{directory, core::FileCause::IsDirectory}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(causeOf([&] { core::ReadCartridgeImage(path); }), cause);
        EXPECT_EQ(causeOf([&] { static_cast<void>(core::HashesOf(nullptr, path, ByteOrder::BigEndian)); }), cause);
        EXPECT_EQ(causeOf([&] { static_cast<void>(core::HashesOf(nullptr, path, ByteOrder::ByteSwapped)); }), cause);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)); // no open waited for a writer
    EXPECT_EQ(causeOf([&] { core::ReadCartridgeImage(dir.Path("gone.z64")); }), core::FileCause::NotFound);
    EXPECT_EQ(causeOf([&] { core::ReadCartridgeImage(""); }), core::FileCause::NoInputName);

    // A link is followed: the window only reads.
    const std::string target = dir.Write("real.z64", std::string(0x40, 'x'));
    ASSERT_EQ(::symlink(target.c_str(), dir.Path("link.z64").c_str()), 0);
    const core::CartridgeImage linked = core::ReadCartridgeImage(dir.Path("link.z64"));
    EXPECT_EQ(linked.size, 0x40u);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(linked.identity, (core::FileIdentity{st.st_dev, st.st_ino}));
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
        ASSERT_TRUE(core::DescribeCartridge(image).fixable);

        // A dry run: the same answer, and not a byte written.
        const core::OwnWrite dry = core::WriteCheckCode(image, core::WriteMode::DryRun);
        EXPECT_TRUE(testkit::ReadFile(path) == std::string(stored.begin(), stored.end()));
        const core::OwnWrite written = core::WriteCheckCode(image);
        EXPECT_EQ(dry.stored, written.stored);

        Bytes expected = VectorFor(ChipNamed("6103"));
        const unsigned char pair[] = {0xAB, 0xA8, 0xB0, 0x44, 0x30, 0xD2, 0xA6, 0x60};
        std::copy(std::begin(pair), std::end(pair), expected.begin() + core::CheckCodeStart);
        expected = InOrder(expected, order);
        EXPECT_TRUE(testkit::ReadFile(path) == std::string(expected.begin(), expected.end()));
        EXPECT_EQ(written.path, path);
        EXPECT_EQ(written.identity, image.identity);
        EXPECT_EQ(written.offset, core::CheckCodeStart);
        EXPECT_EQ(written.stored, Bytes(expected.begin() + core::CheckCodeStart,
                                        expected.begin() + core::CheckCodeStart + core::CheckCodeLength));
        EXPECT_EQ(core::DescribeCartridge(core::ReadCartridgeImage(path)).check, core::CheckState::Matches);
    }
}

TEST(WriteCheckCode, RefusesAFileThatChangedWasReplacedIsReadOnlyOrHeldAndWritesNothing)
{
    TempDir dir;
    const Bytes stored = VectorFor(ChipNamed("6102"));
    const std::string bytes(stored.begin(), stored.end());
    const std::string path = dir.Write("game.z64", bytes);
    const core::CartridgeImage image = core::ReadCartridgeImage(path);
    // A second name keeps the file read, so that no file made later can
    // take its inode number.
    ASSERT_EQ(::link(path.c_str(), dir.Path("kept").c_str()), 0);

    const auto causeOf = [&](core::WriteMode mode) {
        try {
            core::WriteCheckCode(image, mode);
        } catch (const core::FileError& error) {
            return error.cause();
        }
        return core::FileCause::Other;
    };
    for (const core::WriteMode mode : {core::WriteMode::Write, core::WriteMode::DryRun}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::string edited = bytes;
        edited[0x2000] ^= 1; // a patch made in another program since the window read it
        dir.Write("game.z64", edited);
        EXPECT_EQ(causeOf(mode), core::FileCause::ChangedSinceLoad);
        EXPECT_TRUE(testkit::ReadFile(path) == edited);

        // The same bytes in another file, renamed over the one read.
        dir.Write("game.z64.new", bytes);
        ASSERT_EQ(std::rename(dir.Path("game.z64.new").c_str(), path.c_str()), 0);
        EXPECT_EQ(causeOf(mode), core::FileCause::ChangedSinceLoad);
        EXPECT_TRUE(testkit::ReadFile(path) == bytes);
    }
    // From here on the file read is the one renamed in.
    const core::CartridgeImage again = core::ReadCartridgeImage(path);
    const auto causeAgain = [&] {
        try {
            core::WriteCheckCode(again);
        } catch (const core::FileError& error) {
            return error.cause();
        }
        return core::FileCause::Other;
    };
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(causeAgain(), core::FileCause::AccessDenied);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        const testlocks::LockHolder other(path, testlocks::LockKind::Flock);
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(causeAgain(), core::FileCause::Sharing);
    }
    EXPECT_TRUE(testkit::ReadFile(path) == bytes);
}

TEST(WriteCheckCode, NeverWritesWhatIsNotFixable)
{
    TempDir dir;
    Bytes right = VectorFor(ChipNamed("6102"));
    SetWord(right, core::CheckCodeStart, 0x31E282B9);
    SetWord(right, core::CheckCodeStart + 4, 0xBA271CE1);
    Bytes unknown = VectorImage();
    unknown[0x800] = 1;
    for (const Bytes& bytes : {right, unknown}) {
        const std::string path = dir.Write("game.z64", std::string(bytes.begin(), bytes.end()));
        EXPECT_THROW(core::WriteCheckCode(core::ReadCartridgeImage(path)), std::logic_error);
        EXPECT_TRUE(testkit::ReadFile(path) == std::string(bytes.begin(), bytes.end()));
    }
}

} // namespace
