#pragma once

#include <string>
#include <vector>

namespace core {

// A table as CSV, in the form spreadsheets read (RFC 4180): cells parted by
// commas, records ended by CR LF, and a cell that holds a comma, a double
// quote, a CR or an LF (a file may be named so) in double quotes, its own
// double quotes doubled. The bytes of a cell go through unchanged.

// One record, without its line end.
std::string CsvRecord(const std::vector<std::string>& cells);

// Writes the records to the file of that name, each ended by CR LF, taking
// the place of an existing file only once the last byte is written (see
// ReplacementFile), so that a full disk or a kill leaves an earlier export
// as it was. Throws FileError.
void WriteCsvFile(const std::string& name, const std::vector<std::vector<std::string>>& records);

} // namespace core
