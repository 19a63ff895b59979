#pragma once

#include "core/text/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The Text Finder's lists as records, for the command line's lines and the
// window's exports alike: the offset and the address in hex, the encoding,
// the text, and for a relative search's hit the table it implies.

// "offset", "address", "encoding", "text" and, for a list of relative hits,
// "table": the titles of the TSV and CSV, the keys of the JSON.
std::vector<std::string> RunTitles(bool relative);
// A run's cells; tableName names a table file's encoding (see RunEncodingName).
std::vector<std::string> RunCells(const TextRun& run, std::string_view tableName, bool relative);
// The table a relative hit implies, as a table file's lines on one line:
// "0A=a 0B=b ...".
std::string ImpliedTableText(const LetterCodes& letters);

// A TSV record: the cells, each made printable as a terminal shows text
// from files (core::PrintableText: a control character, the line breaks of
// a table's text among them, as \xNN), parted by tabs.
std::string TsvRecord(const std::vector<std::string>& cells);
// A run's cells (see RunCells) as a line of them, each made printable,
// parted by the separator: the TSV's record and the command line's line,
// appended to line without a cell made on the way (a list may hold
// millions).
void AppendRunLine(std::string& line, const TextRun& run, std::string_view tableName, bool relative, char separator);

enum class ListFormat { Tsv, Csv };
// Writes the records (the titles first) to the file of that name, each line
// ended by CR LF, whole or not at all (ReplacementFile). Throws FileError.
void WriteRunList(const std::string& path, ListFormat format, const std::vector<std::vector<std::string>>& records);

} // namespace core
