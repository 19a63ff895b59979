#pragma once

#include "core/collection/CollectionRow.h"
#include "core/database/DumpIndex.h"

#include <string>
#include <vector>

// What ls prints of a scanned directory: the Collection table as aligned
// columns for a person, as CSV exactly as the window's Export writes it, or
// as JSON for scripts.
namespace cli {

// The table's columns but the hashes, each as wide as its widest cell, the
// titles above.
std::string CollectionText(const std::vector<core::CollectionRow>& rows);

// The titles, then a record per row, each ended by CR LF.
std::string CollectionCsv(const std::vector<core::CollectionRow>& rows);

// One array of an object per file, in untranslated words: the facts as info
// --json --no-hash gives them (path relative to the directory), whether the
// file is an image, the big-endian hashes, what the databases of the index
// say as info says it, and the reason where the file could not be read,
// each null where it does not apply.
std::string CollectionJson(const std::vector<core::CollectionRow>& rows, const core::DumpIndex& index);

} // namespace cli
