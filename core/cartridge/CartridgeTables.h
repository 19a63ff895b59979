#pragma once

#include <optional>
#include <string_view>

namespace core {

// The tables by which a cartridge header's codes are named.

enum class TvSystem { Ntsc, Pal, Mpal };
std::string_view TvSystemName(TvSystem tv); // "NTSC", "PAL", "MPAL"

struct Region {
    std::string_view name;
    std::optional<TvSystem> tv; // nothing where the code names no market
};
// The region that a destination code (big-endian byte 0x3E) stands for.
std::optional<Region> RegionOf(unsigned char destination);

// What the category code (byte 0x3B) says the game is.
std::optional<std::string_view> CategoryName(unsigned char category);

// The homebrew header's save type (high nibble of byte 0x3F), and what a
// controller port byte (0x34..0x37) holds.
std::optional<std::string_view> SaveTypeName(unsigned nibble);
std::optional<std::string_view> ControllerName(unsigned char port);

} // namespace core
