/*
 * Gives fixed words for the database enums and accessory flags. The views point to string
 * literals, so they stay valid for the whole run and need no owner. Each switch leaves its last
 * value to the return after it, which also answers for a value outside the enum.
 */
#include "core/database/DumpNames.h"

namespace core {

std::string_view StatusName(DumpStatus status)
{
    switch (status) {
    case DumpStatus::VerifiedGood: return "verified good dump";
    case DumpStatus::BadDump: return "bad dump";
    case DumpStatus::Trainer: return "trainer";
    case DumpStatus::Hack: return "hack";
    case DumpStatus::Overdump: return "overdump";
    case DumpStatus::Pirate: return "pirate";
    // With no default, compilers that warn of unhandled enumerators can point out a status added
    // later.
    case DumpStatus::Listed: break;
    }
    return "listed";
}

std::string_view SaveTypeName(DumpSaveType type)
{
    switch (type) {
    case DumpSaveType::None: return "none";
    case DumpSaveType::Eeprom4Kbit: return "EEPROM 4 Kbit";
    case DumpSaveType::Eeprom16Kbit: return "EEPROM 16 Kbit";
    case DumpSaveType::Sram: return "SRAM 256 Kbit";
    case DumpSaveType::FlashRam: return "FlashRAM 1 Mbit";
    case DumpSaveType::ControllerPak: return "Controller Pak";
    case DumpSaveType::Other: break;
    }
    return "other";
}

std::vector<std::string_view> AccessoryNames(const Accessories& accessories)
{
    // The flags are tested independently: rumble and transferPak together give two names.
    std::vector<std::string_view> names;
    if (accessories.rumble)
        names.push_back("rumble");
    if (accessories.controllerPak)
        names.push_back("controller pak");
    if (accessories.transferPak)
        names.push_back("transfer pak");
    return names;
}

// Whatever is not BigEndian reads as byte-swapped, so a third form would need its own case.
std::string_view FormName(DumpForm form) { return form == DumpForm::BigEndian ? "big-endian" : "byte-swapped"; }

std::string_view HashName(MatchedHash hash)
{
    switch (hash) {
    case MatchedHash::BySha1: return "SHA-1";
    case MatchedHash::ByMd5: return "MD5";
    case MatchedHash::ByCrc32AndSize: break;
    }
    return "CRC-32 and size";
}

} // namespace core
