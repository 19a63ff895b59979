/*
 * Formats records as CSV and writes them to a replacement file that takes the final name at
 * Commit. An exception before that point skips the Commit.
 */
#include "core/collection/CsvTable.h"

#include "core/files/ReplacementFile.h"
#include "core/strings/TextWriter.h"

namespace core {

std::string CsvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            record += ',';
        const std::string& cell = cells[i];
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            record += cell;
            continue;
        }
        record += '"';
        for (const char c : cell) {
            // The extra quote goes in ahead of the cell's own: a"b becomes "a""b".
            if (c == '"')
                record += '"';
            record += c;
        }
        record += '"';
    }
    return record;
}

void WriteCsvFile(const std::string& name, const std::vector<std::vector<std::string>>& records)
{
    ReplacementFile output = ReplacementFile::Create(name);
    TextWriter text(output.File());
    for (const std::vector<std::string>& cells : records)
        text.WriteLine(CsvRecord(cells));
    // Flushed before Commit, so that text the writer still holds is part of what takes the name.
    text.Flush();
    output.Commit();
}

} // namespace core
