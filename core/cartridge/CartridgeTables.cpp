#include "core/cartridge/CartridgeTables.h"

namespace core {

std::string_view TvSystemName(TvSystem tv)
{
    switch (tv) {
    case TvSystem::Ntsc: return "NTSC";
    case TvSystem::Pal: return "PAL";
    case TvSystem::Mpal: return "MPAL";
    }
    return {};
}

std::optional<Region> RegionOf(unsigned char destination)
{
    switch (destination) {
    case '7': return Region{"Beta", std::nullopt};
    case 'A': return Region{"Japan + North America", TvSystem::Ntsc};
    case 'B': return Region{"Brazil", TvSystem::Mpal};
    case 'C': return Region{"China", TvSystem::Ntsc};
    case 'D': return Region{"Germany", TvSystem::Pal};
    case 'E': return Region{"North America", TvSystem::Ntsc};
    case 'F': return Region{"France", TvSystem::Pal};
    case 'G': return Region{"Gateway 64", TvSystem::Ntsc};
    case 'H': return Region{"Netherlands", TvSystem::Pal};
    case 'I': return Region{"Italy", TvSystem::Pal};
    case 'J': return Region{"Japan", TvSystem::Ntsc};
    case 'K': return Region{"Korea", TvSystem::Ntsc};
    case 'L': return Region{"Gateway 64", TvSystem::Pal};
    case 'N': return Region{"Canada", TvSystem::Ntsc};
    case 'P': return Region{"Europe", TvSystem::Pal};
    case 'S': return Region{"Spain", TvSystem::Pal};
    case 'U': return Region{"Australia", TvSystem::Pal};
    case 'W': return Region{"Scandinavia", TvSystem::Pal};
    case 'X':
    case 'Y':
    case 'Z': return Region{"Europe", TvSystem::Pal};
    default: return std::nullopt;
    }
}

std::optional<std::string_view> CategoryName(unsigned char category)
{
    switch (category) {
    case 'N': return "cartridge";
    case 'D': return "64DD disk";
    case 'C': return "cartridge part of a disk game";
    case 'E': return "64DD expansion";
    case 'Z': return "Aleck64";
    default: return std::nullopt;
    }
}

std::optional<std::string_view> SaveTypeName(unsigned nibble)
{
    switch (nibble) {
    case 0: return "none";
    case 1: return "EEPROM 4 Kbit";
    case 2: return "EEPROM 16 Kbit";
    case 3: return "SRAM 256 Kbit";
    case 4: return "SRAM 768 Kbit";
    case 5: return "FlashRAM 1 Mbit";
    case 6: return "SRAM 1 Mbit";
    default: return std::nullopt;
    }
}

std::optional<std::string_view> ControllerName(unsigned char port)
{
    switch (port) {
    case 0x00: return "pad";
    case 0x01: return "pad with Rumble Pak";
    case 0x02: return "pad with Controller Pak";
    case 0x03: return "pad with Transfer Pak";
    case 0x80: return "mouse";
    case 0x81: return "voice unit";
    case 0x82: return "GameCube pad";
    case 0x83: return "Randnet keyboard";
    case 0x84: return "GameCube keyboard";
    case 0xFF: return "none";
    default: return std::nullopt;
    }
}

} // namespace core
