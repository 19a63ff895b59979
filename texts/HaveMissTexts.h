#pragma once

#include "core/collection/HaveMiss.h"

#include <QString>

#include <string>
#include <vector>

// What the Have / Miss view and cartwerk-cli missing say of a collection
// held against one database.
namespace texts {

// "612 of 1,031 present, 3 bad dumps, 9 in the wrong order only".
QString HaveMissCounts(const core::HaveMiss& compared);

enum class HaveMissColumn { Name, Status, File };
inline constexpr int HaveMissColumnCount = static_cast<int>(HaveMissColumn::File) + 1;
QString HaveMissTitle(HaveMissColumn column);
// The entry's name ("—" where it has none); its status as the Database group
// says it, with "; in the wrong order only" where no file holds it in the
// set's order and "; identified by the zip's CRC-32, not yet hashed" where
// only that names it; the file that holds it (its path, "ARCHIVE » MEMBER"
// inside an archive), or "missing". rows are those compared.
QString HaveMissCell(const core::EntryHolding& holding, const std::vector<core::CollectionRow>& rows,
                     HaveMissColumn column);
// The word a script reads for a missing entry's file.
QString MissingWord();

// The CSV of the missing entries, as the windows export it and missing
// --csv prints it: the name, the size as a plain number of bytes, the
// CRC-32, MD5 and SHA-1 the database lists (of its form) and the status.
std::vector<std::string> MissingTitles();
std::vector<std::string> MissingCells(const core::DumpEntry& entry);

} // namespace texts
