#pragma once

#include "core/database/DatabaseInput.h"
#include "core/database/DumpEntry.h"

#include <string>
#include <string_view>

namespace core {

// mupen64plus.ini: one [section] per dump, named by the MD5 of its
// big-endian image, with GoodName, CRC (the pair stored at 0x10), SaveType,
// Players, Rumble, Mempak, Transferpak and RefMD5 read, and every other key
// (the emulator's own settings) passed over. An entry with RefMD5 takes
// what the entry it names lists (through a chain of them) for every key it
// does not list itself, except GoodName and CRC, which belong to the dump
// itself; a RefMD5 that names no section or leads round in a circle is
// noted and the entry keeps its own keys. Lines may end in CR LF; comments
// begin with ';' or '#'.
//
// Throws DatabaseError, naming fileName, for a line that is none of these,
// a section that is no MD5, a value its key cannot have, a zero byte, a
// GoodName longer than the limits allow (MaxEntryNameBytes) or more
// sections than they allow (MaxDatabaseEntries).
DumpDatabase ParseMupenIni(std::string_view text, const std::string& fileName, DatabaseLimits limits = {});

// Reads and parses the file; its own failures throw FileError.
DumpDatabase ReadMupenIni(const std::string& path);

} // namespace core
