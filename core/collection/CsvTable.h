#pragma once

#include <string>
#include <vector>

namespace core {

// A table as CSV, in the form spreadsheets read (RFC 4180): cells parted by
// commas, records ended by CR LF, and a cell that holds a comma, a
// semicolon (the parting of some spreadsheets' CSV) or a double quote in
// double quotes, its own double quotes doubled. The cells come from files and databases, so two things are
// made of them first: the text is valid UTF-8 (see ValidUtf8: U+FFFD for
// each byte that is none, as the JSON has a file name), since one Latin-1
// name would make a spreadsheet read the whole file in another encoding;
// and a cell that begins with '=', '+', '-', '@', a TAB or a CR, which a
// spreadsheet takes for a formula (a name could become a live link carrying
// the row's hashes), begins with a ' before it, as OWASP advises against
// CSV injection, so that it is read as the text it is. Then each cell is
// made printable as the plain text outputs show a name (PrintableText: a
// control character as \xNN, a C1 control or a mark that reorders a line
// as \uNNNN), so that no name reaches a terminal raw from a CSV either and
// each record stays one line.

// One record, without its line end.
std::string CsvRecord(const std::vector<std::string>& cells);

// Writes the records to the file of that name, each ended by CR LF, taking
// the place of an existing file only once the last byte is written (see
// ReplacementFile), so that a full disk or a kill leaves an earlier export
// as it was. Throws FileError.
void WriteCsvFile(const std::string& name, const std::vector<std::vector<std::string>>& records);

} // namespace core
