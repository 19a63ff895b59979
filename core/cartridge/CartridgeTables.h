#pragma once

#include <optional>

namespace core {

// What the codes of a cartridge header stand for. Only what a code means
// lives here; the names people read are the front ends'.

enum class TvSystem { Ntsc, Pal, Mpal };

// The markets a destination code (CountryByte) names.
enum class Market {
    Beta, // '7': a test cartridge, of no market
    JapanAndNorthAmerica,
    Brazil,
    China,
    Germany,
    NorthAmerica,
    France,
    Gateway64, // the arcade and hotel units, in an NTSC and a PAL code
    Netherlands,
    Italy,
    Japan,
    Korea,
    Canada,
    Europe,
    Spain,
    Australia,
    Scandinavia,
};

struct Region {
    Market market;
    std::optional<TvSystem> tv; // nothing where the code names no market
    bool operator==(const Region&) const = default;
};
[[nodiscard]] std::optional<Region> RegionOf(unsigned char destination);

// What the category code (CategoryByte) says the game is.
enum class Category { Cartridge, DiskGame, DiskGameCartridge, DiskExpansion, Aleck64 };
[[nodiscard]] std::optional<Category> CategoryOf(unsigned char code);

// The homebrew header's save type (the high nibble of RevisionByte), and
// what a controller port byte (PortsStart..) holds.
enum class SaveType { None, Eeprom4Kbit, Eeprom16Kbit, Sram256Kbit, Sram768Kbit, FlashRam1Mbit, Sram1Mbit };
[[nodiscard]] std::optional<SaveType> SaveTypeOf(unsigned nibble);

enum class Controller {
    Pad,
    PadWithRumblePak,
    PadWithControllerPak,
    PadWithTransferPak,
    Mouse,
    VoiceUnit,
    GameCubePad,
    RandnetKeyboard,
    GameCubeKeyboard,
    None,
};
[[nodiscard]] std::optional<Controller> ControllerOf(unsigned char port);

} // namespace core
