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
    // Those the window shows too where asked (its header's menu); ls and
    // the exports keep to the ones above.
    Folder,
    Archive,
    Players,
    SaveType,
    Accessories,
    StoredCheckCode,
    Modified,
};
// The columns of every table: ls, the exports, the window's first showing.
inline constexpr int ColumnCount = static_cast<int>(Column::Sha1) + 1;
// Every column the window can show.
inline constexpr int AllColumnCount = static_cast<int>(Column::Modified) + 1;

QString ColumnTitle(Column column);
// The title of the column that names each row's folder, where a table holds
// several folders.
QString FolderTitle();

// What the table shows in a cell: the file's name below its folder ("set.zip
// » game.z64" for an image inside an archive), the header columns once the
// header is read (the Cartridge window's words, "—" where a fact does not
// apply or the header does not fill it), the hashes and the database's name
// ("—" where none is known) once the image is hashed. The status says what
// the databases call the dump ("; same dump as 2 other files" after it where
// other rows are), that only its zip's CRC-32 identified it so far, why the
// file could not be read, that an archive holds no image, or that it waits
// ("…") or was left by Cancel. Of the window's further columns: the folder
// as given, the archive an image lies in below it ("—" for a file of its
// own), what the databases say of the game's players, save type and
// accessories, the check code the header stores, and when the file (the
// archive) was last written, in local time.
QString CellText(const core::CollectionRow& row, Column column);

// "same dump as 1 other file", "same dump as 3 other files".
QString SameDumpText(std::size_t others);
// What an image is that only its zip's CRC-32 has named so far.
QString StatedCrcText();

// The columns' titles and a row's cells as the CSV export hands them to
// CsvRecord: the texts the table shows in UTF-8, but the file's name in its
// own bytes (which CsvRecord makes valid UTF-8) and the size as a plain
// number of bytes.
// With folderColumn (a table of several folders), the folder first.
std::vector<std::string> ExportTitles(bool folderColumn = false);
std::vector<std::string> ExportCells(const core::CollectionRow& row, bool folderColumn = false);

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
