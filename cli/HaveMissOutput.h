#pragma once

#include "core/collection/HaveMiss.h"

#include <string>
#include <vector>

// What missing prints of a library held against a database: the Have /
// Miss view as text, the missing as CSV, or every entry as JSON.
namespace cli {

// The counts, then aligned columns under their titles: each entry's name,
// status and the file that holds it, or "missing".
std::string HaveMissText(const core::HaveMiss& compared, const std::vector<core::CollectionRow>& rows);

// The titles, then a record per missing entry, each ended by CR LF.
std::string MissingCsv(const core::HaveMiss& compared);

// One array of an object per entry of the database: name, present, file
// (the path that holds it, "ARCHIVE » MEMBER" inside an archive, or null)
// and status as the Database group says it, in untranslated words.
std::string HaveMissJson(const core::HaveMiss& compared, const std::vector<core::CollectionRow>& rows);

} // namespace cli
