#pragma once

#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"
#include "core/image/HeaderMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The boot code (big-endian bytes BootCodeStart..BootCodeEnd) tells which
// boot chip the cartridge needs: each chip's code has its own CRC-32. The
// open-source boot code is known by its text and checks no check code.

struct BootChip {
    enum class Kind { Known, OpenSource, Unknown } kind = Kind::Unknown;
    // How a known chip computes the check code; nothing for a chip whose
    // algorithm was never made public (5167).
    std::optional<CheckFamily> family;
    // The chip's number ("6102"). Of NTSC and PAL twins that the region does
    // not tell apart, the NTSC one here and the PAL one as the twin: either
    // may be the cartridge's.
    std::string_view name;
    std::string_view palTwin;
    // Where a known chip starts the game's code: some chips move the
    // header's boot address (BootAddressWord) before they jump.
    std::optional<std::uint32_t> entryPoint;
};

// An image of fewer than 0x1000 big-endian bytes has no boot code to know.
// Of the NTSC and PAL twins the region's TV system picks one; without a
// known TV system both are named.
BootChip DetectBootChip(const unsigned char* image, std::size_t size, std::optional<TvSystem> tv);

// zlib's CRC-32 of the boot code, the chip's fingerprint.
std::uint32_t BootCodeCrc(const unsigned char* image);

} // namespace core
