#pragma once

#include "core/patch/PatchBytes.h"

#include <cstdint>
#include <span>
#include <string>

namespace core {

// The frame UPS and BPS share: a four-byte signature, then the sizes of the
// source and the target, the body, and at the end the CRC-32s of the source,
// of the target and of every byte of the patch before its own, each in four
// bytes, least significant first. Reading the frame checks the patch's own
// CRC-32 and the sizes against the bounds.
struct BeatFrame {
    std::uint64_t sourceSize = 0;
    std::uint64_t targetSize = 0;
    std::uint32_t sourceCrc = 0;
    std::uint32_t targetCrc = 0;
    // The body, after the sizes (and for BPS the metadata) and before the
    // CRC-32s, as offsets into the patch.
    std::size_t bodyStart = 0;
    std::size_t bodyEnd = 0;
};

inline constexpr std::size_t BeatFooterBytes = 12;

// Reads the frame of a patch whose signature was told already. BPS reads its
// metadata after the sizes with its own reader; this gives the body from
// after the sizes on.
BeatFrame ReadBeatFrame(std::span<const unsigned char> bytes, const std::string& name);

// The CRC-32 of bytes (zlib's), on several cores for a large image.
std::uint32_t Crc32Of(std::span<const unsigned char> bytes);

} // namespace core
