#pragma once

#include "core/collection/CollectionFiles.h"
#include "core/collection/CollectionRow.h"

#include <QString>

#include <string>
#include <vector>

// The Collection table's columns and what each cell says, for the window,
// its CSV export and cartwerk-cli ls alike.
namespace texts {

enum class Column {
    File,
    Title,
    GameCode,
    Region,
    Revision,
    Size,
    ByteOrder,
    BootChip,
    CheckCode,
    DatabaseName,
    Status,
    Crc32,
    Md5,
    Sha1,
};
inline constexpr int ColumnCount = static_cast<int>(Column::Sha1) + 1;

QString ColumnTitle(Column column);

// What the table shows in a cell: the header columns once the header is
// read (the Cartridge window's words, "—" where a fact does not apply or
// the header does not fill it), the hashes and the database's name ("—"
// where none is known) once the image is hashed. The status says
// what the databases call the dump, why the file could not be read, or that
// it waits ("…") or was left by Cancel.
QString CellText(const core::CollectionRow& row, Column column);

// The columns' titles and a row's cells as the CSV export hands them to
// CsvRecord: the texts the table shows in UTF-8, but the file's name in its
// own bytes (which CsvRecord makes valid UTF-8) and the size as a plain
// number of bytes.
std::vector<std::string> ExportTitles();
std::vector<std::string> ExportCells(const core::CollectionRow& row);

// The folders a scan could not list, as its status line adds them:
// "; 2 folders skipped: roms/locked (Access denied.), old (File not
// found.)", the directory itself by its path; at most three by name and
// how many more. Empty when none was skipped.
QString SkippedFoldersText(const std::vector<core::SkippedFolder>& skipped, const std::string& directory);
// Every one of them, one a line, "roms/locked: Access denied.", for where
// there is room for all.
QString SkippedFoldersList(const std::vector<core::SkippedFolder>& skipped, const std::string& directory);

// "ok", "wrong", "unknown": the check code as the table and verify say it.
QString CheckWord(core::CheckState state);
// "6102", "open-source", "unknown".
QString BootChipWord(const core::BootChip& chip);

} // namespace texts
