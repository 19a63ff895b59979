#pragma once

#include "core/cartridge/CheckCode.h"
#include "core/database/DumpHashes.h"
#include "core/database/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// What a database says of a dump, worst first where several apply (see
// StatusFromName).
enum class DumpStatus : std::uint8_t {
    VerifiedGood, // a DAT entry without a bad status, or a GoodName marked [!]
    BadDump,      // status="baddump", or [b]
    Trainer,      // [t]
    Hack,         // [h]
    Overdump,     // [o]
    Pirate,       // [p]
    Listed,       // an ini entry whose name says none of these
};

// The save chip (or pak) a game writes to, as mupen64plus.ini names them.
enum class DumpSaveType : std::uint8_t {
    None,
    Eeprom4Kbit,   // "Eeprom 4KB"
    Eeprom16Kbit,  // "Eeprom 16KB"
    Sram,          // "SRAM"
    FlashRam,      // "Flash RAM"
    ControllerPak, // "Controller Pack"
    Other,         // a name this program does not know yet
};

// What plugs into the game's controllers.
struct Accessories {
    bool rumble = false;
    bool controllerPak = false;
    bool transferPak = false;
    bool operator==(const Accessories&) const = default;
};

// Which kind of file a database came from.
enum class DatabaseKind { MupenIni, LogiqxDat };

// What told the form of a database's hashes: an ini lists the big-endian
// form by its nature; a DAT says it in its header's name or, failing that,
// its description ("... (ByteSwapped)", "... (BigEndian)"); one that says
// neither is taken as big-endian, the form nearly all databases list.
enum class FormEvidence { IniFormat, HeaderName, HeaderDescription, Assumed };

// One database file, as loaded.
struct DatabaseInfo {
    std::string path;
    DatabaseKind kind = DatabaseKind::MupenIni;
    std::string setName; // a DAT's header name, else its description; empty for an ini
    DumpForm form = DumpForm::BigEndian;
    FormEvidence formFrom = FormEvidence::IniFormat;
    std::size_t entries = 0;
};

// One dump a database lists: what it says of it, and the hashes it lists
// (of its database's form) to know it by. A hash the entry does not list
// is nothing. The entries of one DAT game share its name.
struct DumpEntry {
    // The fields are laid out so that no padding lies between them: a
    // database of 200,000 entries holds 200,000 of them.
    SharedText name; // GoodName, or the DAT game's name
    SharedText key;  // the entry in its file: the ini section (an MD5) or the DAT game's name
    // A DAT rom's own name ("Game (USA).z64"), which a list of what is
    // missing gives back; empty for an ini's entry, or a rom that has none.
    SharedText romName;
    std::optional<std::uint64_t> size;
    std::optional<unsigned> players;
    std::optional<std::uint32_t> crc32;
    std::optional<CheckPair> checkCode; // the ini's CRC: the pair stored at 0x10
    std::uint32_t database = 0;         // index into DumpIndex::Databases()
    DumpStatus status = DumpStatus::Listed;
    std::optional<DumpSaveType> saveType;   // nothing where the database lists none
    std::optional<Accessories> accessories; // where an ini entry says any; a DAT never does
    std::optional<Md5> md5;
    std::optional<Sha1> sha1;
};

// Something in an ini that was read all the same: an entry whose RefMD5
// leads nowhere or round in a circle keeps what it lists itself.
struct DatabaseNotice {
    enum class Kind { MissingReference, ReferenceCycle };
    Kind kind;
    std::size_t line = 0; // the RefMD5 line
    std::string section;  // the entry that could not inherit
};

// What one reader gives: the file, its entries and its notices.
struct DumpDatabase {
    DatabaseInfo info;
    std::vector<DumpEntry> entries;
    std::vector<DatabaseNotice> notices;
};

} // namespace core
