#pragma once

#include "core/database/DumpEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// A Logiqx DAT of what a collection lacks of a set (a "fixdat"), in the
// layout other collection tools read and LogiqxDat reads back: the header
// named after the set with " (missing)" (and the set's form, where the name
// would not tell it otherwise), then a game for each run of missing entries
// of one name, with a rom each as the set lists it: its name (or, for an
// ini's entry, the game's name with the extension of the set's form), size,
// CRC-32, MD5 and SHA-1 where listed, and status="baddump" for a bad dump.
// Names are data: written as valid UTF-8 with &, <, >, the quotes, a tab
// and a line break as XML's references, and any other control character,
// which XML cannot hold, as U+FFFD. version is the header's version
// ("20240131").
std::string FixDatText(const DatabaseInfo& set, const std::vector<const DumpEntry*>& missing, std::string_view version);

// Writes it to the file of that name, taking the place of an existing file
// only once the last byte is written (see ReplacementFile), so that a full
// disk or a kill leaves an earlier file as it was; today's date (UTC) is its
// version. Throws FileError.
void WriteFixDat(const std::string& name, const DatabaseInfo& set, const std::vector<const DumpEntry*>& missing);

// The text as an XML attribute's or element's content (see FixDatText).
std::string XmlText(std::string_view text);

} // namespace core
