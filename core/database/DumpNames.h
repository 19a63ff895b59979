#pragma once

#include "core/database/DumpEntry.h"
#include "core/database/DumpIndex.h"

#include <string_view>
#include <vector>

namespace core {

// The words both front ends show for what a database says, so that the
// window, the command and its JSON agree.

// "verified good dump", "bad dump", "trainer", "hack", "overdump",
// "pirate", "listed".
std::string_view StatusName(DumpStatus status);
// What a file that no entry matches is.
inline constexpr std::string_view NotInAnyDatabase = "not in any database";

// As the Cartridge window names a homebrew header's save type: "none",
// "EEPROM 4 Kbit", "EEPROM 16 Kbit", "SRAM 256 Kbit", "FlashRAM 1 Mbit",
// and "Controller Pak", "other".
std::string_view SaveTypeName(DumpSaveType type);

// "rumble", "controller pak", "transfer pak": those the game uses, in that
// order; none for a game that uses none.
std::vector<std::string_view> AccessoryNames(const Accessories& accessories);

// "big-endian", "byte-swapped".
std::string_view FormName(DumpForm form);
// "SHA-1", "MD5", "CRC-32 and size".
std::string_view HashName(MatchedHash hash);

} // namespace core
