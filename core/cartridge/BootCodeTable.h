#pragma once

#include "core/cartridge/BootChip.h"

#include <cstdint>
#include <optional>

namespace core {

// The values by which public emulator and flashcart sources know boot codes,
// each kind of value over the big-endian bytes from BootCodeStart to the
// end it names. No boot code is kept here, only what was published of it.
enum class BootCodeHash {
    Crc32,          // zlib's CRC-32 to BootCodeEnd
    Crc32ToC00,     // the same to 0xC00, where the Aleck64 games' codes part
    WordSum,        // the 64-bit sum of the big-endian words to BootCodeEnd
    WordSumToC00,   // the same to 0xC00
    SwappedWordSum, // the sum of each word with its bytes reversed, to BootCodeEnd or to 0xC00
};

// What a chip does with the header's boot address before it jumps there.
enum class EntryRule {
    AsStored,    // jumps to it
    Fixed,       // ignores it (7102 always starts at 0x80000480)
    Less1MiB,    // subtracts 0x100000
    Less2MiB,    // subtracts 0x200000
    Undisclosed, // nobody has published what the code does
};

struct PublishedBootCode {
    BootCodeHash hash;
    std::uint64_t value;
    BootChip::Kind kind;
    // How the chip computes the check code: only for a chip's own code.
    std::optional<CheckFamily> family;
    const char* ntsc; // the chip the source names; nullptr: it has no NTSC twin
    const char* pal;  // nullptr: no PAL twin
    EntryRule entry;
    // What the code is, where it is not the chip's own.
    std::optional<BootCode> code;
};

// The values of one boot code, the big-endian bytes BootCodeStart..BootCodeEnd.
struct BootCodeHashes {
    std::uint32_t crc32 = 0;
    std::uint32_t crc32ToC00 = 0;
    std::uint64_t wordSum = 0;
    std::uint64_t wordSumToC00 = 0;
    std::uint64_t swappedWordSum = 0;
    std::uint64_t swappedWordSumToC00 = 0;
};
BootCodeHashes HashBootCode(const unsigned char* image);

// The first published code the hashes match, in the table's order: the
// chips' own codes first.
const PublishedBootCode* FindPublishedBootCode(const BootCodeHashes& hashes);

} // namespace core
