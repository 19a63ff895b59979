#pragma once

#include <cstdint>

namespace core {

// What a patch may ask of the program. A patch comes from anyone, and what it
// says about itself is only believed this far.

// The largest cartridge holds 64 MiB; a patch that makes more than sixteen
// times that makes no image, and neither is an image that large patched.
inline constexpr std::uint64_t MaxPatchedBytes = std::uint64_t{1} << 30;

// A patch of an image is at most about as large as the image it makes (a
// patch that says every byte anew), plus its records' frames.
inline constexpr std::uint64_t MaxPatchFileBytes = MaxPatchedBytes + (std::uint64_t{64} << 20);

// IPS says offsets in three bytes: a record starts below 16 MiB.
inline constexpr std::uint64_t IpsReach = std::uint64_t{1} << 24;

} // namespace core
