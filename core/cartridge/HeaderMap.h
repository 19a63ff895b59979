#pragma once

#include <cstddef>

namespace core {

// Where each field of a cartridge header lies, as offsets in the cartridge's
// own big-endian order; StoredOffset tells where a .v64 or .n64 file keeps
// each byte. Every reader and writer of the header takes its offsets from
// here. The first word (0x00) holds the bus settings whose bytes tell the
// file's order.
inline constexpr std::size_t ClockRateWord = 0x04;   // its low four bits are no part of the rate
inline constexpr std::size_t BootAddressWord = 0x08; // where the boot code sends the game, before a chip moves it
inline constexpr std::size_t LibraryVersionWord = 0x0C;
inline constexpr std::size_t CheckCodeStart = 0x10; // the pair of words the boot chip checks
inline constexpr std::size_t CheckCodeLength = 8;
inline constexpr std::size_t NameStart = 0x20;        // the title, which the header editor calls the module name
inline constexpr std::size_t TitleLength = 20;        // the title proper, 0x20..0x33
inline constexpr int NamePairs = 13;                  // the module name as the header editor writes it, 0x20..0x39
inline constexpr std::size_t PortsStart = 0x34;       // a homebrew header's four controller ports
inline constexpr std::size_t ManufacturerPair = 0x3A; // the pair the header editor reads its manufacturer code from
inline constexpr std::size_t CategoryByte = 0x3B;     // the game code's first letter, that manufacturer code
inline constexpr std::size_t GameCodeLength = 4;      // category, cartridge ID, country
inline constexpr std::size_t CartIdPair = 0x3C;
inline constexpr std::size_t CountryByte = 0x3E;  // the destination, which names the region
inline constexpr std::size_t RevisionByte = 0x3F; // the ROM's version; a homebrew header's options
inline constexpr std::size_t HeaderLength = 0x40;
// The boot code follows the header; its CRC-32 tells the boot chip.
inline constexpr std::size_t BootCodeStart = HeaderLength;
inline constexpr std::size_t BootCodeEnd = 0x1000;

} // namespace core
