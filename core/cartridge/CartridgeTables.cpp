#include "core/cartridge/CartridgeTables.h"

namespace core {

std::optional<Region> RegionOf(unsigned char destination)
{
    switch (destination) {
    case '7': return Region{Market::Beta, std::nullopt};
    case 'A': return Region{Market::JapanAndNorthAmerica, TvSystem::Ntsc};
    case 'B': return Region{Market::Brazil, TvSystem::Mpal};
    case 'C': return Region{Market::China, TvSystem::Ntsc};
    case 'D': return Region{Market::Germany, TvSystem::Pal};
    case 'E': return Region{Market::NorthAmerica, TvSystem::Ntsc};
    case 'F': return Region{Market::France, TvSystem::Pal};
    case 'G': return Region{Market::Gateway64, TvSystem::Ntsc};
    case 'H': return Region{Market::Netherlands, TvSystem::Pal};
    case 'I': return Region{Market::Italy, TvSystem::Pal};
    case 'J': return Region{Market::Japan, TvSystem::Ntsc};
    case 'K': return Region{Market::Korea, TvSystem::Ntsc};
    case 'L': return Region{Market::Gateway64, TvSystem::Pal};
    case 'N': return Region{Market::Canada, TvSystem::Ntsc};
    case 'P': return Region{Market::Europe, TvSystem::Pal};
    case 'S': return Region{Market::Spain, TvSystem::Pal};
    case 'U': return Region{Market::Australia, TvSystem::Pal};
    case 'W': return Region{Market::Scandinavia, TvSystem::Pal};
    case 'X':
    case 'Y':
    case 'Z': return Region{Market::Europe, TvSystem::Pal};
    default: return std::nullopt;
    }
}

std::optional<Category> CategoryOf(unsigned char code)
{
    switch (code) {
    case 'N': return Category::Cartridge;
    case 'D': return Category::DiskGame;
    case 'C': return Category::DiskGameCartridge;
    case 'E': return Category::DiskExpansion;
    case 'Z': return Category::Aleck64;
    default: return std::nullopt;
    }
}

std::optional<SaveType> SaveTypeOf(unsigned nibble)
{
    switch (nibble) {
    case 0: return SaveType::None;
    case 1: return SaveType::Eeprom4Kbit;
    case 2: return SaveType::Eeprom16Kbit;
    case 3: return SaveType::Sram256Kbit;
    case 4: return SaveType::Sram768Kbit;
    case 5: return SaveType::FlashRam1Mbit;
    case 6: return SaveType::Sram1Mbit;
    default: return std::nullopt;
    }
}

std::optional<Controller> ControllerOf(unsigned char port)
{
    switch (port) {
    case 0x00: return Controller::Pad;
    case 0x01: return Controller::PadWithRumblePak;
    case 0x02: return Controller::PadWithControllerPak;
    case 0x03: return Controller::PadWithTransferPak;
    case 0x80: return Controller::Mouse;
    case 0x81: return Controller::VoiceUnit;
    case 0x82: return Controller::GameCubePad;
    case 0x83: return Controller::RandnetKeyboard;
    case 0x84: return Controller::GameCubeKeyboard;
    case 0xFF: return Controller::None;
    default: return std::nullopt;
    }
}

} // namespace core
