#pragma once

#include "core/cartridge/BootChip.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

// A code of the header and what it stands for, where it stands for anything
// known.
template <typename Meaning>
struct Code {
    unsigned value = 0;
    std::optional<Meaning> known;
    bool operator==(const Code&) const = default;
};

// What a homebrew header (the cartridge ID "ED") holds in RevisionByte and
// in the controller ports.
struct HomebrewHeader {
    Code<SaveType> saveType; // the byte's high nibble
    bool realTimeClock = false;
    bool regionFree = false;
    std::array<Code<Controller>, 4> ports{};
    bool operator==(const HomebrewHeader&) const = default;
};

// The header of a file of at least HeaderLength bytes, in big-endian order.
struct HeaderFacts {
    std::string title;                                    // as a person reads it, in UTF-8 (DecodeTitle)
    std::array<unsigned char, GameCodeLength> gameCode{}; // category, cartridge ID, country, as stored
    Code<Category> category;
    Code<Region> region;
    std::optional<unsigned> revision; // nothing where a homebrew header holds its options there
    std::optional<HomebrewHeader> homebrew;
    std::uint32_t clockRate = 0; // zero: the console's default
    std::uint32_t bootAddress = 0;
    std::array<unsigned char, 4> libraryVersion{};
    bool operator==(const HeaderFacts&) const = default;
};

// The header's fields that an image may leave unfilled: one built without
// a real header (most homebrew) holds zeros there, or blanks.
enum class HeaderField { Title, GameCode, Region, LibraryVersion };

// Whether the header fills the field. One it does not fill is told as
// nothing ("—", null), never as the zeros it holds or as a blank.
[[nodiscard]] bool Fills(const HeaderFacts& header, HeaderField field);

enum class CheckState { Matches, Wrong, CannotBeChecked };

// Why a check code cannot be checked, and so never be written.
enum class Uncheckable {
    Archive,         // the file is an archive, whose bytes are no cartridge's
    NoBootCode,      // the file is shorter than the boot code
    UnknownBootCode, // no chip is known by it: a guessed one would break the ROM
    OpenSource,      // the open-source boot code checks none
    Unpublished,     // a known chip whose sum nobody has published (5167)
    CodeChecksNone,  // the chip's own code with its check cut out, which checks none
    CodeUnpublished, // another code for the chip, whose check nobody has published
    // Fewer bytes were read than the file's size and the chip's sum take (a
    // file cut while it was read): the missing ones are not known to be
    // missing, so none is taken for zero (see checkedEnd).
    TooShort,
};

// Everything the Cartridge window tells about a file, as values.
struct CartridgeFacts {
    std::uint64_t size = 0;
    ByteOrder order = ByteOrder::BigEndian; // as read (never Unknown)
    OrderFrom orderFrom = OrderFrom::FirstWord;
    std::optional<ArchiveKind> archive;
    // The order the file's extension (.z64, .v64, .n64) names, where it is
    // not the order the first word tells.
    std::optional<ByteOrder> nameSays;
    std::optional<HeaderFacts> header; // nothing for an archive or a file shorter than a header
    bool hasBootCode = false;
    BootChip chip;
    std::optional<CheckPair> stored;
    std::optional<CheckPair> computed;
    CheckState check = CheckState::CannotBeChecked;
    std::optional<Uncheckable> uncheckable; // exactly where check is CannotBeChecked
    std::size_t checkedEnd = 0;             // where the chip's sum ends, for a known chip's sum
    // The file ends before checkedEnd, and computed counts the bytes it
    // lacks as zeros.
    bool zeroPadded = false;
    // The image is packed inside an archive, which is never written into.
    bool insideArchive = false;
    // Fix Checksum can write only where the chip is known and the stored
    // pair is wrong, into an image of its own.
    bool fixable = false;
};

// Every fact of the window, from whatever bytes the file holds.
CartridgeFacts DescribeCartridge(const CartridgeImage& image);

} // namespace core
