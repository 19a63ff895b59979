#pragma once

#include "core/cartridge/HeaderMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace core {

// The two 32-bit words at CheckCodeStart that the boot chip checks against
// a sum over the start of the game's code.
struct CheckPair {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const CheckPair&) const = default;
};

// The boot chips that compute the check code the same way: twins for NTSC
// and PAL (6101, 6102, 7101 and 7102 all count as 6102), and 5101.
enum class CheckFamily { X102, X103, X105, X106, C5101 };

// Where the checked code starts, and how many bytes it runs for a chip and
// the address where the chip starts the game (the boot chip's entry point,
// which for a 5101 is not the header's word).
inline constexpr std::size_t CheckedStart = BootCodeEnd;
std::size_t CheckedLength(CheckFamily family, std::uint32_t entryPoint);

// The pair the chip computes over a big-endian image of size bytes. The
// bytes a short image lacks before CheckedStart + CheckedLength count as
// zeros, as emulators and flashcarts pad an image and as mupen64plus.ini
// lists the code of one; nothing for an image that ends inside its boot
// code, which holds no chip to compute anything.
[[nodiscard]] std::optional<CheckPair> ComputeCheckCode(CheckFamily family, std::uint32_t entryPoint,
                                                        const unsigned char* image, std::size_t size);

// The stored pair of a big-endian image of at least CheckCodeStart +
// CheckCodeLength bytes.
CheckPair StoredCheckCode(const unsigned char* image);

std::uint32_t BigEndianWord(const unsigned char* bytes);

} // namespace core
