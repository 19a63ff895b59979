#pragma once

#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The boot code (big-endian bytes 0x40..0xFFF) tells which boot chip the
// cartridge needs: each chip's code has its own CRC-32. The open-source boot
// code is known by its text and checks no check code.
inline constexpr std::size_t BootCodeStart = 0x40;
inline constexpr std::size_t BootCodeEnd = 0x1000;

struct BootChip {
    enum class Kind { Known, OpenSource, Unknown } kind = Kind::Unknown;
    // How a known chip computes the check code; nothing for a chip whose
    // algorithm was never made public (5167).
    std::optional<CheckFamily> family;
    std::string name; // "6102", "6102 or 7101", ...
    // Where a known chip starts the game's code: some chips move the
    // header's boot address (big-endian word 0x08) before they jump.
    std::optional<std::uint32_t> entryPoint;
};

// An image of fewer than 0x1000 big-endian bytes has no boot code to know.
// Of the NTSC and PAL twins the region's TV system picks one; without a
// known TV system both are named.
BootChip DetectBootChip(const unsigned char* image, std::size_t size, std::optional<TvSystem> tv);

// zlib's CRC-32 of the boot code, the chip's fingerprint.
std::uint32_t BootCodeCrc(const unsigned char* image);

} // namespace core
