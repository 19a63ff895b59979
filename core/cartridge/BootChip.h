#pragma once

#include "core/cartridge/CartridgeTables.h"
#include "core/cartridge/CheckCode.h"
#include "core/cartridge/HeaderMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The boot code (big-endian bytes BootCodeStart..BootCodeEnd) tells which
// boot chip the cartridge needs: public emulator and flashcart sources know
// each chip's own code, and a few others, by a CRC-32 or a sum of its
// words (BootCodeTable). The open-source boot code is known by its text
// and checks no check code.

// A boot code public sources name that is not a chip's own.
enum class BootCode {
    IQue,             // one of the iQue Player's
    MiniIpl3,         // "Mini-IPL3"
    CheckCutOut,      // the chip's own, with its check of the check code cut out
    Hcs64Replacement, // hcs64's replacement for the 6102's
    XenoCrisis,       // Xeno Crisis's own
    TurokPrototype,   // the HW1 code of the Turok E3 prototype
    IQueReassembled,  // the iQue's, reassembled with the GNU assembler
    FontOnly,         // zeros but for the font (iQue Paper Mario's)
    KuruKuruFever,    // the Aleck64 game's
    TowerAndShaft,    // the Aleck64 game's
    UnnamedHomebrew,  // listed as used in some homebrew, unnamed
    // libdragon's development build: a signed trampoline that loads the
    // open-source code from 0x1040.
    LibdragonDevelopment,
};

struct BootChip {
    enum class Kind { Known, OpenSource, Unknown } kind = Kind::Unknown;
    // How a known chip computes the check code; nothing for a chip whose
    // algorithm was never made public (5167), and for a code that is not
    // the chip's own.
    std::optional<CheckFamily> family;
    // The chip's number ("6102"). Of NTSC and PAL twins that the region does
    // not tell apart, the NTSC one here and the PAL one as the twin: either
    // may be the cartridge's.
    std::string_view name;
    std::string_view palTwin;
    // Where a known chip starts the game's code: some chips move the
    // header's boot address (BootAddressWord) before they jump.
    std::optional<std::uint32_t> entryPoint;
    // What the boot code is, where it is not the chip's own.
    std::optional<BootCode> code;
};

// Whether the boot code checks no check code at all.
[[nodiscard]] bool ChecksNoCode(const BootChip& chip);

// An image of fewer than 0x1000 big-endian bytes has no boot code to know.
// Of the NTSC and PAL twins the region's TV system picks one; without a
// known TV system both are named. Of an image that holds more, libdragon's
// development build is known by the code it loads from 0x1040.
BootChip DetectBootChip(const unsigned char* image, std::size_t size, std::optional<TvSystem> tv);

// zlib's CRC-32 of the boot code, the chip's fingerprint.
std::uint32_t BootCodeCrc(const unsigned char* image);

} // namespace core
