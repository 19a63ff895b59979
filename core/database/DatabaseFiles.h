#pragma once

#include "core/database/DumpIndex.h"

#include <exception>
#include <string>
#include <vector>

namespace core {

// The database the system's emulator package installs (Debian's
// mupen64plus-data), read when it is there.
inline constexpr const char* SystemMupenIni = "/usr/share/games/mupen64plus/mupen64plus.ini";

// The user's own databases: $XDG_DATA_HOME/cartwerk/databases
// (~/.local/share/cartwerk/databases).
std::string UserDatabaseFolder();

// Makes the user's folder where it is missing (see MakeDirectories) and
// gives its path; throws FileError when it cannot be made.
std::string MakeUserDatabaseFolder();

// The database files to read, in the order they are read: the system's
// ini when it is a file, then every .ini, .dat and .xml file (the case of
// the extension aside; no hidden ones) in the folder, by name. A folder that
// is missing or cannot be read adds none.
std::vector<std::string> ListDatabaseFiles(const std::string& systemIni, const std::string& folder);
std::vector<std::string> ListDatabaseFiles(); // the system's and the user's

// Reads one database file: an .ini as mupen64plus.ini, anything else as a
// Logiqx DAT. Throws FileError or DatabaseError.
DumpDatabase ReadDatabaseFile(const std::string& path);

// A database file that was left out, and why: its FileError or
// DatabaseError (texts/FailureTexts says it).
struct DatabaseFailure {
    std::string fileName;
    std::exception_ptr failure;
};

struct FileNotice {
    std::string fileName;
    DatabaseNotice notice;
};

struct LoadedDatabases {
    DumpIndex index;
    std::vector<DatabaseFailure> failures; // in the order of the files
    std::vector<FileNotice> notices;       // of the files read, in that order
};

// Reads the files, several at once, into one index in their order; a file
// that cannot be read is left out with its failure, the others are read.
// Never throws for a file's fault.
LoadedDatabases LoadDatabases(const std::vector<std::string>& files);
LoadedDatabases LoadDatabases(); // ListDatabaseFiles()

} // namespace core
