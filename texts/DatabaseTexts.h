#pragma once

#include "core/database/DumpIndex.h"
#include "core/tasks/DumpRename.h"
#include "texts/CartridgeLines.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What is said about the dump databases: what they say of a file (the
// Cartridge window's Database group and the command's lines), the rename
// to a database name, and the database files that could not be read.
namespace texts {

// The Database group's lines for the best of a file's matches, or, where
// there is none, "not in any database" and "—" for the rest.
std::vector<Line> DatabaseLines(const std::vector<core::DumpMatch>& matches);
// Its lines while there is no answer yet: the status says why ("computing…"),
// the rest is "—".
std::vector<Line> DatabaseLinesWithout(const QString& status);

// The longest text a fact of a fixed few words takes (the status, the save
// type, the accessories), for a field that must show it whole.
QString WidestDatabaseValue(Fact fact);

// An entry's name as the group and the table show it, "—" where the
// database gives none.
QString DumpNameText(const std::string& name);
// "Rumble Pak, Controller Pak", or "none"; "Eeprom 4KB"-like save types in
// the user's words.
QString AccessoriesText(const core::Accessories& accessories);
QString DumpSaveTypeText(core::DumpSaveType type);

// "mupen64plus.ini", or a DAT's file and set: "n64.dat (Nintendo - Nintendo 64 (BigEndian))".
QString DatabaseText(const core::DatabaseInfo& database);
// Which database, which entry, and which form and hash knew the file.
QString SourceText(const core::DumpMatch& match);
// The status as the group names it.
QString StatusText(core::DumpStatus status);
QString NotInAnyDatabaseText();

// The line beside Rename to Database Name: what it would do, or why it
// cannot (no plan: the file matched no entry).
QString RenameReason(const std::optional<core::RenamePlan>& plan);
// What the command says a file became.
QString RenamedTo(const std::string& newName);
QString AlreadyNamed();
QString NothingToRenameTo();

// The sentence above the list of files a load left out.
QString DatabasesLeftOut(std::size_t count);
// "FILE: reason", one line of that list.
QString DatabaseFailureLine(const QString& fileName, const QString& reason);

// Where the desktop has no program to show a folder in.
QString NoFileManager(const QString& folder);

} // namespace texts
