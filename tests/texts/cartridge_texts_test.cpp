// What the window and the command line say of a cartridge: every label and
// value text of the Cartridge window's facts, the hashes, and the sentences
// about its check code, from the core's values; and the folders a
// Collection scan skipped.

#include "texts/CartridgeLines.h"
#include "texts/CheckCodeTexts.h"
#include "texts/CollectionTexts.h"

#include "core/cartridge/CartridgeTables.h"

#include "testkit/CartridgeBytes.h"

#include <gtest/gtest.h>

#include <QString>

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

using core::ByteOrder;
using testbytes::Bytes;
using testbytes::Describe;
using testbytes::Header;
using texts::Fact;

// Walks the lines FactLines builds and gives the value of the first one for this fact, as UTF-8. A
// missing line is recorded as a failure that does not stop the test and gives an empty string, so
// the caller's own comparison usually fails too. The failure is reported at this helper, not at
// the caller, hence the fact's number in its message.
std::string Shown(const core::CartridgeFacts& facts, Fact fact)
{
    for (const texts::Line& line : texts::FactLines(facts)) {
        if (line.fact == fact)
            return line.value.toStdString();
    }
    ADD_FAILURE() << "no line " << static_cast<int>(fact);
    return {};
}

// The sign for a fact that does not apply, kept as a std::string because Shown returns UTF-8
// through toStdString and the two are compared byte for byte.
const std::string Dash = "\u2014";

// The public test image with a 6102's boot code and the given code bytes.
Bytes Bootable(const std::string& code, std::uint32_t crc = 0x90BB6CB5)
{
    // The header goes over the first 64 bytes of the test image, so the stored check code becomes
    // zero and must be written by a test that wants a match. Forging comes last, on the image with
    // its final header. The whole image is 1,052,672 bytes: 0x1000 of header and boot code, then
    // exactly the 1 MiB that the usual check code covers. Cutting even one byte off its end makes
    // it a short image.
    Bytes image = testbytes::VectorImage();
    const Bytes header = Header("VECTOR", code);
    std::copy(header.begin(), header.end(), image.begin());
    testbytes::ForgeBootCode(image, crc);
    return image;
}

TEST(CartridgeLines, EveryFactOnceInTheWindowsOrderWithItsLabel)
{
    const std::vector<texts::Line> lines = texts::FactLines(Describe(Bootable("NVVE")));
    const char* const labels[] = {
        "Byte order",
        "Title",
        "Game code",
        "Region",
        "Revision",
        "Size",
        "Save type",
        "Real-time clock",
        "Region-free",
        "Controller port 1",
        "Controller port 2",
        "Controller port 3",
        "Controller port 4",
        "Clock rate",
        "Boot address",
        "Library version",
        "Boot chip",
        "Stored check code",
        "Computed check code",
        "Check code",
    };
    // The sizes must agree before the loop, which indexes both lists by the same number; with an
    // EXPECT here, a surplus line would read past the twenty labels.
    ASSERT_EQ(lines.size(), std::size(labels));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].label.toStdString(), labels[i]);
        EXPECT_EQ(lines[i].fact, static_cast<Fact>(i)); // the enum stands in the same order
        EXPECT_EQ(lines[i].label, texts::Label(lines[i].fact));
    }
    // Whatever the file, the same lines: a homebrew header, a file too short
    // for one, nothing at all, an archive.
    Bytes archive = Bootable("NVVE");
    // Copies exactly four bytes, without the literal's closing zero. The rest stays a bootable
    // image, so the signature alone must turn it into an archive.
    std::copy_n("PK\x03\x04", 4, archive.begin());
    for (const Bytes& bytes : {Bootable("NEDE"), Bytes(3, 0x80), Bytes(), archive}) {
        const std::vector<texts::Line> other = texts::FactLines(Describe(bytes));
        // Asserted for each input, since other is indexed by the size of lines below. Only the
        // facts are compared here: the values differ from file to file.
        ASSERT_EQ(other.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(other[i].fact, lines[i].fact);
    }
    EXPECT_EQ(texts::LineText(lines.front()).toStdString(), "Byte order: big-endian (.z64)");
}

// Puts the byte in the fourth place of the game code. The fifth byte of the string is the
// revision, given here as zero. Taking an unsigned char keeps codes from 0x80 up, such as 0xFF,
// from turning negative on the way.
std::string RegionShown(unsigned char code)
{
    return Shown(Describe(Header("X", std::string("NAA") + static_cast<char>(code) + '\0')), Fact::Region);
}

// The codes that each show a way of naming a region: a market of two
// countries, each TV system, one market under two TV systems, two codes of
// one market, a beta of no TV system, an unknown code (also one with its
// high bit set), and none (zero or blank). Then every other byte a header
// can hold: the codes the core knows, and only those, are named, under the
// TV system of each code, each market by one name of its own; any other
// byte is unknown and shown as itself.
TEST(CartridgeLines, EveryDestinationCodeNamesItsRegionAndTvSystem)
{
    const struct {
        unsigned char code;
        const char* shown;
    } cases[] = {
        {'A', "Japan + North America (NTSC)"},
        {'E', "North America (NTSC)"},
        {'B', "Brazil (MPAL)"},
        {'P', "Europe (PAL)"},
        {'X', "Europe (PAL)"},
        {'G', "Gateway 64 (NTSC)"},
        {'L', "Gateway 64 (PAL)"},
        {'7', "Beta"},
        {'Q', "unknown (0x51)"},
        {0xFF, "unknown (0xFF)"},
        {0, "\u2014"},
        {' ', "\u2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionShown(c.code), c.shown) << c.code;

    // Each ending starts with its blank, so that cutting it off a shown text leaves the bare name:
    // "Brazil (MPAL)" becomes "Brazil". A TV system without an entry here makes at() throw, which
    // fails the test.
    const std::map<core::TvSystem, std::string> tvShown = {
        {core::TvSystem::Ntsc, " (NTSC)"}, {core::TvSystem::Pal, " (PAL)"}, {core::TvSystem::Mpal, " (MPAL)"}};
    std::map<std::string, std::string> codesShownWith; // by the TV system their names end with
    std::map<core::Market, std::string> nameOf;
    std::set<std::string> names;
    // Zero and the blank are left out because they show the dash, not "unknown"; the table above
    // covers both.
    for (unsigned code = 1; code < 256; ++code) {
        if (code == ' ')
            continue;
        const std::string shown = RegionShown(static_cast<unsigned char>(code));
        // The core decides which codes are known, and the text has to follow it. A byte without a
        // region must show its own value in two uppercase hex digits, as 0x51 for 'Q'.
        const std::optional<core::Region> region = core::RegionOf(static_cast<unsigned char>(code));
        if (!region) {
            char unknown[32];
            std::snprintf(unknown, sizeof unknown, "unknown (0x%02X)", code);
            EXPECT_EQ(shown, unknown);
            continue;
        }
        const std::string tv = region->tv ? tvShown.at(*region->tv) : std::string();
        // Codes come in rising order, so each string is built sorted, and the expected strings
        // below must be in byte order as well.
        codesShownWith[tv] += static_cast<char>(code);
        // The strict size comparison demands a name in front of the ending, and the assertion
        // keeps the subtraction in substr from wrapping round. A region of no TV system has an
        // empty ending, which any text ends with.
        ASSERT_TRUE(shown.size() > tv.size() && shown.ends_with(tv)) << shown;
        const std::string name = shown.substr(0, shown.size() - tv.size());
        // A bracket left in the name means the text shows a TV system the core does not give for
        // this code, for instance behind "Beta".
        EXPECT_EQ(name.find('('), std::string::npos) << shown;
        // emplace leaves an earlier entry alone and returns it, so the next line compares with the
        // name the market got first. For example 'G' stores "Gateway 64", and 'L', the same market
        // under PAL, must give that name again.
        const auto [market, first] = nameOf.emplace(region->market, name);
        EXPECT_EQ(market->second, name) << code << ": one market, one name";
        // Names are checked for being unique only when a market turns up for the first time;
        // otherwise 'X' would be reported for repeating the "Europe" of 'P'.
        if (first) {
            EXPECT_TRUE(names.insert(name).second) << name << ": two markets, one name";
        }
    }
    // Compared whole, so a code added to the core, dropped from it or moved to another TV system
    // fails here until this list is changed too. It holds 21 codes: 7, 12, 1 and 1.
    const std::map<std::string, std::string> codes = {
        {" (NTSC)", "ACEGJKN"}, {" (PAL)", "DFHILPSUWXYZ"}, {" (MPAL)", "B"}, {"", "7"}};
    EXPECT_EQ(codesShownWith, codes);
}

// The first byte of the game code chooses the category in brackets, and a byte that is not
// printable is shown as \x with two uppercase digits. One literal in the table is split after \x01
// because a hex escape takes every hex digit that follows, and would swallow the two letters A.
TEST(CartridgeLines, GameCodeCategoryAndRevision)
{
    const core::CartridgeFacts facts = Describe(Header("SUPER MARIO 64", std::string("NSME\x02", 5)));
    EXPECT_EQ(Shown(facts, Fact::Title), "SUPER MARIO 64");
    EXPECT_EQ(Shown(facts, Fact::GameCode), "NSME (cartridge)");
    EXPECT_EQ(Shown(facts, Fact::Revision), "2");
    // clang-format off
    const struct { std::string code; const char* shown; } cases[] = {
        {"DAAJ", "DAAJ (64DD disk)"}, {"CAAJ", "CAAJ (cartridge part of a disk game)"},
        {"EAAJ", "EAAJ (64DD expansion)"}, {"ZAAJ", "ZAAJ (Aleck64)"},
        {std::string("\x01" "AAJ", 4), "\\x01AAJ (unknown category)"},
        {std::string("N\x7F\xC8J", 4), "N\\x7F\\xC8J (cartridge)"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Shown(Describe(Header("X", c.code)), Fact::GameCode), c.shown);
    // The length of 5 is needed: without it the string would end at the zero, and the revision
    // byte under test would not be handed over. Zero has a wording of its own, while 0xFF reads as
    // the unsigned 255.
    EXPECT_EQ(Shown(Describe(Header("X", std::string("NSMJ\0", 5))), Fact::Revision), "0 (first release)");
    EXPECT_EQ(Shown(Describe(Header("X", std::string("NSMJ\xFF", 5))), Fact::Revision), "255");
}

// An image built without a real header (most homebrew) leaves the title,
// the game code, the region and the library's version zero: they show
// "—", as a fact that does not apply, never the zeros or a blank. A field
// filled in part shows what it holds.
TEST(CartridgeLines, AFieldTheHeaderDoesNotFillShowsADash)
{
    // Each row changes one field and asks for one fact. Codes with zeros in them are given with
    // their length, because a plain literal would stop at the first zero. A single filled byte is
    // enough to have the whole code shown, with its zeros written out.
    const struct {
        const char* what;
        std::string title;
        std::string code;
        Fact fact;
        std::string shown;
    } cases[] = {
        {"a zero title", std::string(20, '\0'), "NCWE", Fact::Title, Dash},
        {"a blank title", std::string(20, ' '), "NCWE", Fact::Title, Dash},
        {"a zero game code", "X", std::string(4, '\0'), Fact::GameCode, Dash},
        {"a blank game code", "X", "    ", Fact::GameCode, Dash},
        {"a zero region", "X", std::string("NCW\0", 4), Fact::Region, Dash},
        {"the zero region of a zero game code", "X", std::string(4, '\0'), Fact::Region, Dash},
        {"a zero library version", "X", "NCWE", Fact::LibraryVersion, Dash},
        {"a game code filled in part", "X", std::string("\0\0\0E", 4), Fact::GameCode,
         "\\x00\\x00\\x00E (unknown category)"},
        {"a title of one letter", "X", "NCWE", Fact::Title, "X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(Describe(Header(c.title, c.code)), c.fact), c.shown) << c.what;
    Bytes versioned = Header("X", "NCWE");
    // The third byte of the word is the version times ten and the fourth its letter: 0x14 is 20,
    // which reads 2.0, and with 'K' gives "2.0K".
    versioned[core::LibraryVersionWord + 2] = 0x14;
    versioned[core::LibraryVersionWord + 3] = 'K';
    EXPECT_EQ(Shown(Describe(versioned), Fact::LibraryVersion), "2.0K");
}

TEST(CartridgeLines, TheHomebrewHeaderShowsOnlyForTheIdEd)
{
    // The letters ED in the middle of the code mark this header. The fifth byte, 0x13, then holds
    // options: its high half 1 is the save type (EEPROM 4 Kbit), bit 0 the clock and bit 1 the
    // region-free mark, both set here.
    Bytes header = Header("HOMEBREW", std::string("NEDE\x13", 5));
    // One byte for each controller port, in order. Zero is a plain pad and not an empty port,
    // which is 0xFF, so a header of zeros says that four pads are used.
    const unsigned char ports[] = {0x01, 0x00, 0xFF, 0x80};
    std::copy(std::begin(ports), std::end(ports), header.begin() + core::PortsStart);
    core::CartridgeFacts facts = Describe(header);
    EXPECT_EQ(Shown(facts, Fact::Revision), Dash); // the byte holds the options
    EXPECT_EQ(Shown(facts, Fact::SaveType), "EEPROM 4 Kbit");
    EXPECT_EQ(Shown(facts, Fact::RealTimeClock), "yes");
    EXPECT_EQ(Shown(facts, Fact::RegionFree), "yes");
    EXPECT_EQ(Shown(facts, Fact::Port1), "pad with Rumble Pak");
    EXPECT_EQ(Shown(facts, Fact::Port2), "pad");
    EXPECT_EQ(Shown(facts, Fact::Port3), "none");
    EXPECT_EQ(Shown(facts, Fact::Port4), "mouse");

    // Traces the same split of the byte: 0x21 is save type 2 with the clock bit, 0x32 is save type
    // 3 with the region-free bit. A save type outside the known ones is shown by its number, so
    // 0x90 gives 9.
    const struct {
        unsigned char options;
        const char* save;
        const char* clock;
        const char* free;
    } cases[] = {
        {0x00, "none", "no", "no"},
        {0x21, "EEPROM 16 Kbit", "yes", "no"},
        {0x32, "SRAM 256 Kbit", "no", "yes"},
        {0x40, "SRAM 768 Kbit", "no", "no"},
        {0x50, "FlashRAM 1 Mbit", "no", "no"},
        {0x60, "SRAM 1 Mbit", "no", "no"},
        {0x90, "unknown (9)", "no", "no"},
    };
    for (const auto& c : cases) {
        // The same header is changed in place on every turn, so its ID and ports stay as set above
        // and only the options byte varies.
        header[core::RevisionByte] = c.options;
        facts = Describe(header);
        EXPECT_EQ(Shown(facts, Fact::SaveType), c.save) << int(c.options);
        EXPECT_EQ(Shown(facts, Fact::RealTimeClock), c.clock);
        EXPECT_EQ(Shown(facts, Fact::RegionFree), c.free);
    }
    const struct {
        unsigned char port;
        const char* shown;
    } kinds[] = {
        {0x02, "pad with Controller Pak"},
        {0x03, "pad with Transfer Pak"},
        {0x81, "voice unit"},
        {0x82, "GameCube pad"},
        {0x83, "Randnet keyboard"},
        {0x84, "GameCube keyboard"},
        {0x42, "unknown (0x42)"},
    };
    for (const auto& kind : kinds) {
        // The fourth port's byte, three after the first. The values with the high bit set are
        // devices other than the standard pad, and an unlisted one is shown in hex.
        header[core::PortsStart + 3] = kind.port;
        EXPECT_EQ(Shown(Describe(header), Fact::Port4), kind.shown);
    }
    // Any other ID: the byte is the revision, and nothing homebrew is shown.
    facts = Describe(Header("RETAIL", std::string("NSME\x01", 5)));
    EXPECT_EQ(Shown(facts, Fact::Revision), "1");
    for (const Fact fact : {Fact::SaveType, Fact::RealTimeClock, Fact::RegionFree, Fact::Port1, Fact::Port4})
        EXPECT_EQ(Shown(facts, fact), Dash) << static_cast<int>(fact);
}

TEST(CartridgeLines, ByteOrderSaysWhenTheNameDisagreesAndBootWordsAndSizeRead)
{
    Bytes header = Header("X", "NXXE");
    // Three big-endian words in a row from the clock rate on: clock rate 0x0000000F, boot address
    // 0x80000400 and library version 0x0000144B, where 0x14 and 0x4B read as "2.0K".
    const unsigned char boot[] = {0x00, 0x00, 0x00, 0x0F, 0x80, 0x00, 0x04, 0x00, 0x00, 0x00, 0x14, 0x4B};
    std::copy(std::begin(boot), std::end(boot), header.begin() + core::ClockRateWord);
    // The order is told from the bytes, and the name is only compared with it. The ending is
    // matched without regard to case, as "a.V64" shows, and one that stands for no order, such as
    // .rom, adds no remark.
    const struct {
        ByteOrder order;
        const char* name;
        const char* shown;
    } cases[] = {
        {ByteOrder::BigEndian, "a.z64", "big-endian (.z64)"},
        {ByteOrder::BigEndian, "a.V64", "big-endian (.z64); the name says .v64"},
        {ByteOrder::ByteSwapped, "a.v64", "byte-swapped (.v64)"},
        {ByteOrder::ByteSwapped, "a.rom", "byte-swapped (.v64)"},
        {ByteOrder::LittleEndian, "a.z64", "little-endian (.n64); the name says .z64"},
    };
    for (const auto& c : cases) {
        // The one header is stored in each order, so the words checked below must read the same
        // every time; a fact read before the bytes are put in order would come out shuffled.
        const core::CartridgeFacts facts = Describe(testbytes::InOrder(header, c.order), c.name);
        EXPECT_EQ(Shown(facts, Fact::ByteOrder), c.shown);
        EXPECT_EQ(Shown(facts, Fact::ClockRate), "default"); // 0x0F masked away
        EXPECT_EQ(Shown(facts, Fact::BootAddress), "0x80000400");
        EXPECT_EQ(Shown(facts, Fact::LibraryVersion), "2.0K");
    }
    // Only the low four bits of the clock rate are masked off, so 0x30 remains and is shown as a
    // full word instead of "default".
    header[core::ClockRateWord + 3] = 0x30;
    header[core::LibraryVersionWord + 2] = 0x05;
    core::CartridgeFacts facts = Describe(header);
    EXPECT_EQ(Shown(facts, Fact::ClockRate), "0x00000030");
    // The third byte, 5, does not read as a version here, so the four bytes are shown as they are,
    // with 4B for the 'K' that is still there.
    EXPECT_EQ(Shown(facts, Fact::LibraryVersion), "00 00 05 4B");
    EXPECT_EQ(Shown(facts, Fact::ImageSize), "64 bytes (0.00 Mbit)");

    // A file too short for a header: only what it has, and "—" for the rest.
    facts = Describe(Bytes{0x37, 0x80, 0x40, 0x12, 0x00}, "tiny.n64");
    // Four bytes are enough to tell the order: 37 80 40 12 with each pair exchanged is 80 37 12
    // 40, the usual first word.
    EXPECT_EQ(Shown(facts, Fact::ByteOrder), "byte-swapped (.v64); the name says .n64");
    for (const Fact fact : {Fact::Title, Fact::GameCode, Fact::Region, Fact::BootAddress, Fact::BootChip,
                            Fact::CheckCodeStored, Fact::CheckCodeComputed})
        EXPECT_EQ(Shown(facts, fact), Dash) << static_cast<int>(fact);
    // Unlike the other missing facts, the state of the check code is put in words and not as a
    // dash.
    EXPECT_EQ(Shown(facts, Fact::CheckCodeState), "cannot be checked");
    EXPECT_EQ(Shown(facts, Fact::ImageSize), "5 bytes (0.00 Mbit)");
    EXPECT_EQ(Shown(Describe(Bytes{0x80}), Fact::ImageSize), "1 byte (0.00 Mbit)");
    // Only 64 bytes are handed over, with a stated size of 16,777,216. The line shows the stated
    // size, and a whole number of Mbit (16 MiB times 8 is 128) loses its decimals.
    EXPECT_EQ(Shown(core::DescribeCartridge(core::CartridgeImageFromBytes("big.z64", Bytes(0x40, 0), 16'777'216)),
                    Fact::ImageSize),
              "16,777,216 bytes (128 Mbit)");

    // A first word that tells no order.
    Bytes unknown = Bootable("NVVE");
    // With the first word zeroed, only the boot code can still tell the order, and it has to be
    // recognised in whichever order the file is stored.
    std::fill_n(unknown.begin(), 4, 0);
    EXPECT_EQ(Shown(Describe(testbytes::InOrder(unknown, ByteOrder::LittleEndian), "a.bin"), Fact::ByteOrder),
              "unknown; little-endian by its boot code");
    EXPECT_EQ(Shown(Describe(testbytes::InOrder(unknown, ByteOrder::ByteSwapped), "a.v64"), Fact::ByteOrder),
              "unknown; byte-swapped by its boot code; the name says .v64");
    // One flipped bit inside the boot code makes it unknown in every order, so neither sign is
    // left. The text then says byte-swapped although these bytes are big-endian: it names the
    // order used for reading, not one that was found.
    unknown[0x800] ^= 1;
    EXPECT_EQ(Shown(Describe(unknown, "a.bin"), Fact::ByteOrder), "unknown; read as byte-swapped");
}

TEST(CartridgeLines, BootChipAddressAndCheckCode)
{
    // The region letter decides between chips that share a boot code: 0x90BB6CB5 is a 6102 with
    // 'E', a 7101 with 'P', and both are named for the unknown 'Q'. The entry in brackets is where
    // the game really starts: the 6106 row takes 0x200000 off 0x80200400 and gets 0x80000400. The
    // 5167 and unknown rows show no entry.
    const struct {
        std::string code;
        std::uint32_t crc;
        std::uint32_t word;
        const char* chip;
        const char* address;
    } cases[] = {
        {"NVVE", 0x90BB6CB5, 0x80000400, "6102", "0x80000400 (entry 0x80000400)"},
        {"NVVP", 0x90BB6CB5, 0x80000400, "7101", "0x80000400 (entry 0x80000400)"},
        {"NVVQ", 0x90BB6CB5, 0x80000400, "6102 or 7101", "0x80000400 (entry 0x80000400)"},
        {"NVVP", 0x009E9EA3, 0x80000400, "7102", "0x80000400 (entry 0x80000480)"},
        {"NVVJ", 0xACC8580A, 0x80200400, "6106", "0x80200400 (entry 0x80000400)"},
        {"NVVJ", 0x0E018159, 0x80000400, "5167", "0x80000400"},
        {"NVVJ", 0x12345678, 0x80000400, "unknown", "0x80000400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        Bytes image = Bootable(c.code, c.crc);
        // Writes the word with its highest byte first: 0x80200400 goes in as 80 20 04 00.
        for (std::size_t k = 0; k < 4; ++k)
            image[core::BootAddressWord + k] = static_cast<unsigned char>(c.word >> (24 - 8 * k));
        testbytes::ForgeBootCode(image, c.crc);
        const core::CartridgeFacts facts = Describe(image);
        EXPECT_EQ(Shown(facts, Fact::BootChip), c.chip);
        EXPECT_EQ(Shown(facts, Fact::BootAddress), c.address);
    }
    // The text is written after the forging and lies within the boot code, so the CRC handed to
    // Bootable no longer describes the image; it is the mark that tells this boot code.
    const std::string mark = "Libdragon IPL3";
    Bytes open = Bootable("NVVE", 0);
    std::copy(mark.begin(), mark.end(), open.begin() + 0x200);
    EXPECT_EQ(Shown(Describe(open), Fact::BootChip), "open-source, checks no check code");

    core::CartridgeFacts facts = Describe(Bootable("NVVE"));
    EXPECT_EQ(Shown(facts, Fact::CheckCodeStored), "00000000 00000000");
    EXPECT_EQ(Shown(facts, Fact::CheckCodeComputed), "31E282B9 BA271CE1");
    EXPECT_EQ(Shown(facts, Fact::CheckCodeState), "wrong");
    Bytes right = Bootable("NVVE");
    // The computed pair above, byte by byte. Storing it does not change the sum, which begins
    // after the boot code, so the stored and the computed pair then agree.
    const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
    std::copy(std::begin(pair), std::end(pair), right.begin() + core::CheckCodeStart);
    EXPECT_EQ(Shown(Describe(right), Fact::CheckCodeState), "matches");
}

TEST(CartridgeLines, AnArchiveShowsItsKindItsSizeAndNothingElse)
{
    // The rar signature ends in a zero byte and needs its length spelled out; the others hold no
    // zero and can be plain literals.
    const struct {
        std::string signature;
        const char* shown;
    } cases[] = {
        {"PK\x03\x04", "zip archive"},
        {"7z\xBC\xAF\x27\x1C", "7z archive"},
        {"\x1F\x8B\x08", "gzip archive"},
        {std::string("Rar!\x1A\x07\x00", 7), "rar archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Bytes bytes = Bootable("NVVE");
        std::copy(c.signature.begin(), c.signature.end(), bytes.begin());
        const core::CartridgeFacts facts = Describe(bytes);
        // Behind the signature the image still has a title, a game code and a boot code that could
        // be read, so the dashes prove that none of it is taken for a cartridge's. Even the check
        // code's state is a dash here, not "cannot be checked".
        for (const texts::Line& line : texts::FactLines(facts)) {
            if (line.fact == Fact::ByteOrder)
                EXPECT_EQ(line.value.toStdString(), c.shown);
            else if (line.fact == Fact::ImageSize)
                EXPECT_EQ(line.value.toStdString(), "1,052,672 bytes (8.03 Mbit)");
            else
                EXPECT_EQ(line.value.toStdString(), Dash) << line.label.toStdString();
        }
        EXPECT_EQ(texts::FixReason(facts).toStdString(),
                  std::string("Cannot be checked, nothing can be written: the file is a ") + c.shown
                      + ", not an image.");
    }
}

TEST(CheckCodeTexts, FixChecksumSaysWhyItWritesOrWhyNot)
{
    Bytes right = Bootable("NVVE");
    const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
    std::copy(std::begin(pair), std::end(pair), right.begin() + core::CheckCodeStart);
    // A CRC that belongs to no known chip. The chip decides how the check code is computed, so
    // without it there is nothing to compare with.
    Bytes unknown = Bootable("NVVE", 0x12345678);
    Bytes open = Bootable("NVVE", 0);
    const std::string mark = "Libdragon IPL3";
    std::copy(mark.begin(), mark.end(), open.begin() + 0x200);
    // The start address stored in this image changes how much is summed. Its 1 MiB of data is
    // whole for the usual sum but far short of 0x3FE000 bytes, so it counts as padded without a
    // byte cut off. That length is no whole number of MiB, and the sentence gives it in hex.
    Bytes alecks = Bootable("NVVJ", 0x587BD543);
    const unsigned char longSum[] = {0x80, 0x10, 0x04, 0x00}; // the game starts at 0x80000400: almost 4 MiB summed
    std::copy(std::begin(longSum), std::end(longSum), alecks.begin() + core::BootAddressWord);

    // An empty why means that the check code can be computed, whether it is right or wrong. The
    // row "short" keeps the pair stored for the whole image and lacks the last byte; a zero is
    // counted in its place, and the pair no longer agrees.
    const struct {
        const char* what;
        Bytes bytes;
        const char* why;
        const char* reason;
    } cases[] = {
        {"wrong", Bootable("NVVE"), "", "The stored check code is wrong."},
        {"right", right, "", "The check code matches; there is nothing to fix."},
        {"unknown", unknown, "the boot code is unknown",
         "Cannot be checked, nothing can be written: the boot code is unknown, and a guessed chip would break the "
         "ROM."},
        {"open source", open, "the open-source boot code checks none",
         "Cannot be checked, nothing can be written: the open-source boot code checks none."},
        {"5167", Bootable("NVVJ", 0x0E018159), "the 5167 chip's check code follows no published algorithm",
         "Cannot be checked, nothing can be written: the 5167 chip's check code follows no published algorithm."},
        {"short", Bytes(right.begin(), right.end() - 1), "",
         "The stored check code is wrong (counted with zero padding to 1 MiB)."},
        {"5101 long", alecks, "", "The stored check code is wrong (counted with zero padding to 0x3FE000 bytes)."},
        {"no boot code", Header("X", "NXXE"), "the file is shorter than its boot code",
         "Cannot be checked, nothing can be written: the file is shorter than its boot code."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const core::CartridgeFacts facts = Describe(c.bytes);
        EXPECT_EQ(texts::WhyUncheckable(facts).toStdString(), c.why);
        EXPECT_EQ(texts::FixReason(facts).toStdString(), c.reason);
    }
    // A read that got fewer bytes than the file's size.
    const core::CartridgeFacts cut = core::DescribeCartridge(
        core::CartridgeImageFromBytes("cut.z64", Bytes(right.begin(), right.end() - 1), right.size()));
    // These are the same bytes as in the row "short", but the stated size is one greater. The
    // lacking byte then exists in the file and was not read, so it must not be counted as zero,
    // and no check code is judged.
    EXPECT_EQ(texts::FixReason(cut).toStdString(),
              "Cannot be checked, nothing can be written: fewer of its bytes could be read than its size says.");
}

// A short image says in its check-code line, and beside Fix Checksum, that
// the bytes it lacks were counted as zeros; a whole one says nothing of it.
TEST(CheckCodeTexts, AShortImageSaysItWasCountedWithZeroPadding)
{
    Bytes whole = Bootable("NVVE");
    // 237 KiB are 242,688 bytes. Less the 4,096 of header and boot code, 238,592 bytes of data are
    // left, and zeros make up the rest of the 1,048,576 that are summed.
    Bytes demo(whole.begin(), whole.begin() + (237 << 10));
    EXPECT_EQ(Shown(Describe(demo), Fact::CheckCodeState), "wrong, counted with zero padding to 1 MiB");
    EXPECT_EQ(texts::ZeroPadding(Describe(demo)).toStdString(), "counted with zero padding to 1 MiB");
    EXPECT_EQ(Shown(Describe(whole), Fact::CheckCodeState), "wrong");
    EXPECT_EQ(texts::ZeroPadding(Describe(whole)).toStdString(), "");

    // Its own pair stored, it matches, and says how.
    const core::CheckPair pair = *Describe(demo).computed;
    // Stores both halves with the highest byte first, the second four bytes after the first. The
    // pair was computed from the cut image with its padding, so it suits this length and not the
    // whole image.
    for (std::size_t k = 0; k < 4; ++k) {
        demo[core::CheckCodeStart + k] = static_cast<unsigned char>(pair.first >> (24 - 8 * k));
        demo[core::CheckCodeStart + 4 + k] = static_cast<unsigned char>(pair.second >> (24 - 8 * k));
    }
    const core::CartridgeFacts facts = Describe(demo);
    EXPECT_EQ(Shown(facts, Fact::CheckCodeState), "matches, counted with zero padding to 1 MiB");
    EXPECT_EQ(texts::FixReason(facts).toStdString(),
              "The check code matches (counted with zero padding to 1 MiB); there is nothing to fix.");
}

// A boot code a public source names but that is not the chip's own: the
// chip with what the code is, and why its check code cannot be checked;
// libdragon's development build among the open-source ones.
TEST(CheckCodeTexts, ANamedBootCodeSaysWhatItIsAndWhyNothingIsWritten)
{
    Bytes xeno = Bootable("NVVE", 0);
    // The word sum is forged last, over Bootable's CRC, so that it is what the finished image
    // carries. The sum needs 40 bits and could not be passed as a 32-bit CRC.
    testbytes::ForgeWordSum(xeno, 0xD2BE3C4486, core::BootCodeEnd, true);
    Bytes cut = Bootable("NVVP", 0);
    testbytes::ForgeWordSum(cut, 0xA30DACD530, core::BootCodeEnd, true);
    Bytes ique = Bootable("NVVC", 0xCD19FEF1);
    Bytes dev = Bootable("NVVE", 0);
    const std::string banner = "Libdragon IPL3";
    // The same text as in the other open-source images, but at 0x1060, past the end of the boot
    // code at 0x1000. The place is what makes it the development build; at 0x200 the chip line
    // reads "open-source, checks no check code".
    std::copy(banner.begin(), banner.end(), dev.begin() + 0x1060);
    const struct {
        const char* what;
        Bytes bytes;
        const char* chip;
        const char* reason;
    } cases[] = {
        {"Xeno Crisis", xeno, "6102; Xeno Crisis's own boot code",
         "Cannot be checked, nothing can be written: what Xeno Crisis's own boot code checks is not published."},
        {"check cut out", cut, "7101; the chip's own code, its check cut out",
         "Cannot be checked, nothing can be written: the 7101 chip's own code has its check cut out."},
        {"iQue", ique, "6101; the iQue Player's boot code",
         "Cannot be checked, nothing can be written: what the iQue Player's boot code checks is not published."},
        {"64DD", Bootable("NVVJ", 0x0C965795), "8303",
         "Cannot be checked, nothing can be written: the 8303 chip's check code follows no published algorithm."},
        {"libdragon development", dev, "open-source (libdragon's development build)",
         "Cannot be checked, nothing can be written: the open-source boot code checks none."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const core::CartridgeFacts facts = Describe(c.bytes);
        EXPECT_EQ(Shown(facts, Fact::BootChip), c.chip);
        EXPECT_EQ(texts::FixReason(facts).toStdString(), c.reason);
    }
}

TEST(CartridgeLines, TheHashesOfBothOrders)
{
    // The hashes of "abcd" big-endian, and of "badc" as stored; a CRC-32
    // keeps its leading zeros.
    core::ImageHashes swapped;
    // The digests are set by hand and nothing is hashed here: the test is about the wording, the
    // order and the digits. The hex must be well formed, since the parsed values are used without
    // a check.
    swapped.bigEndian = {0xed82cd11, *core::Md5FromHex("e2fc714c4727ee9395f324cd2e7f331f"),
                         *core::Sha1FromHex("81fe8bfe87576c3ecb22426f8e57847382917acf")};
    swapped.asStored = core::FormHashes{0x1, *core::Md5FromHex("7c00db9d0f083065f849ee883e2082af"),
                                        *core::Sha1FromHex("0123456789abcdef0123456789abcdef01234567")};
    const std::vector<texts::Line> lines = texts::HashLines(swapped);
    std::vector<std::string> shown;
    for (const texts::Line& line : lines)
        shown.push_back(texts::LineText(line).toStdString());
    // Five lines and not six: the CRC-32 as stored, set to 1 above, has no line of its own.
    EXPECT_EQ(shown, (std::vector<std::string>{"CRC-32 (big-endian): ed82cd11",
                                               "MD5 (big-endian): e2fc714c4727ee9395f324cd2e7f331f",
                                               "SHA-1 (big-endian): 81fe8bfe87576c3ecb22426f8e57847382917acf",
                                               "MD5 (as stored): 7c00db9d0f083065f849ee883e2082af",
                                               "SHA-1 (as stored): 0123456789abcdef0123456789abcdef01234567"}));
    // Without hashes of the stored form the lines for it stay and show the dash, so the list keeps
    // its length.
    core::ImageHashes same = swapped;
    same.asStored.reset();
    EXPECT_EQ(texts::HashLines(same).back().value.toStdString(), Dash);
    swapped.bigEndian.crc32 = 0x1;
    EXPECT_EQ(texts::HashLines(swapped).front().value.toStdString(), "00000001");
}

} // namespace

// The folders a scan skipped, as the Collection's status line adds them:
// the directory itself by its path, the first three by name, then a count.
TEST(CollectionTexts, SkippedFoldersAreNamedWithTheirCauseThreeAtMost)
{
    using core::FileCause;
    const core::SkippedFolder locked{"roms/locked", FileCause::AccessDenied, EACCES};
    // The text is meant to be added to a status line: it brings its own "; " in front, and must be
    // empty when no folder was skipped.
    EXPECT_EQ(texts::SkippedFoldersText({}, "/games").toStdString(), "");
    EXPECT_EQ(texts::SkippedFoldersText({locked}, "/games").toStdString(),
              "; 1 folder skipped: roms/locked (Access denied.)");
    // An empty path stands for the scanned directory itself, so the second argument is shown in
    // its place.
    EXPECT_EQ(texts::SkippedFoldersText({{"", FileCause::NotFound, ENOENT}}, "/games").toStdString(),
              "; 1 folder skipped: /games (File not found.)");
    // Five equal entries: they are counted and named one by one, not merged. Three are named, and
    // 5 - 3 leaves "2 more".
    const std::vector<core::SkippedFolder> five(5, locked);
    EXPECT_EQ(texts::SkippedFoldersText(five, "/games").toStdString(),
              "; 5 folders skipped: roms/locked (Access denied.), roms/locked (Access denied.), roms/locked (Access "
              "denied.) and 2 more");
    // The list, unlike the status text, names every folder: four line breaks part five lines, with
    // none at the end.
    EXPECT_EQ(texts::SkippedFoldersList(five, "/games").count(QLatin1Char('\n')), 4);
}

// The rows of a library as the table and ls show them: an image inside an
// archive by both names, what names it before it is hashed, the archive
// that holds none, and the mark of a dump held more than once.
TEST(CollectionTexts, TheStatusOfImagesInsideArchivesAndOfTheSameDump)
{
    using texts::Column;
    const auto status = [](const core::CollectionRow& row) {
        return texts::CellText(row, Column::Status).toStdString();
    };
    core::CartridgeFacts image;
    core::CollectionRow member;
    member.folder = "/games";
    member.name = "set.zip";
    // What makes the row an image inside an archive: the row's name is the archive's, and the
    // member's path is the second name shown. The export cell must carry the same pair, or rows of
    // one archive could not be told apart.
    member.packed = core::PackedRow{core::ArchiveKind::Zip, {}, {}};
    member.packed->member.path = "Game (USA).z64";
    member.facts = image;
    member.stage = core::RowStage::HeaderRead;
    EXPECT_EQ(texts::CellText(member, Column::File).toStdString(), "set.zip \u00bb Game (USA).z64");
    EXPECT_EQ(texts::ExportCells(member).front(), "set.zip \u00bb Game (USA).z64");
    EXPECT_EQ(status(member), "\u2026");
    // The last value, true, says that the identity comes from the CRC-32 in the zip's directory.
    // The status then holds back the verdict "bad dump" until the image is hashed, while the
    // database name is shown at once.
    member.identity = core::DumpIdentity{core::DumpStatus::BadDump, "Game (USA) [b]", true};
    EXPECT_EQ(status(member), "identified by the zip's CRC-32, not yet hashed");
    EXPECT_EQ(texts::CellText(member, Column::DatabaseName).toStdString(), "Game (USA) [b]");
    member.stage = core::RowStage::Left; // what its zip said still holds after a Cancel
    EXPECT_EQ(status(member), "identified by the zip's CRC-32, not yet hashed");
    member.stage = core::RowStage::Done;
    member.hashes = core::DumpHashes{};
    // With false the identity rests on the image's own hashes, and the status gives the verdict
    // itself.
    member.identity = core::DumpIdentity{core::DumpStatus::BadDump, "Game (USA) [b]", false};
    EXPECT_EQ(status(member), "bad dump");
    // Counts the other files and not this one, so 1 takes the singular, and zero, as before this
    // line, adds nothing. Larger counts get a thousands separator.
    member.sameDump = 1;
    EXPECT_EQ(status(member), "bad dump; same dump as 1 other file");
    member.sameDump = 1200;
    EXPECT_EQ(status(member), "bad dump; same dump as 1,200 other files");

    core::CartridgeFacts zip;
    // Here the facts themselves name an archive and packed is not set: the row is the archive as a
    // file, not an image in it.
    zip.archive = core::ArchiveKind::Zip;
    core::CollectionRow archive;
    archive.name = "saves.zip";
    archive.facts = zip;
    archive.stage = core::RowStage::Done;
    EXPECT_EQ(status(archive), "\u2014");
    archive.noImage = true;
    EXPECT_EQ(status(archive), "The archive holds no cartridge image.");
    // The stage outranks noImage, which is still set: an archive that was not read to its end
    // cannot be said to hold no image. The member above kept its text at this stage because it
    // already had an identity.
    archive.stage = core::RowStage::Left; // cut short while its images were listed
    EXPECT_EQ(status(archive), "not read");
}
