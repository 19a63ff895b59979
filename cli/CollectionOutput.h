#pragma once

#include "core/collection/CollectionRow.h"
#include "core/database/DumpIndex.h"

#include <string>
#include <vector>

// What ls prints of a scanned library: the Collection table as aligned
// columns for a person, as CSV exactly as the window's Export writes it, or
// as JSON for scripts. With several folders the text and the CSV begin with
// a Folder column.
namespace cli {

// The table's columns but the hashes, each as wide as its widest cell, the
// titles above.
std::string CollectionText(const std::vector<core::CollectionRow>& rows, bool folderColumn);

// The titles, then a record per row, each ended by CR LF.
std::string CollectionCsv(const std::vector<core::CollectionRow>& rows, bool folderColumn);

// One array of an object per row, in untranslated words: the facts as info
// --json --no-hash gives them (path below its folder, "ARCHIVE » MEMBER" for
// an image inside an archive), the folder, the archive and the member and,
// for an image inside an archive, packed as info gives it, whether the file
// is an image, the big-endian hashes, what the databases of the index say
// as info says it, how many other rows are the same dump, and the reason
// where the file could not be read, each null where it does not apply.
std::string CollectionJson(const std::vector<core::CollectionRow>& rows, const core::DumpIndex& index);

} // namespace cli
