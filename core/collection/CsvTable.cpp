#include "core/collection/CsvTable.h"

#include "core/files/ReplacementFile.h"
#include "core/plaintext/TextWriter.h"
#include "core/plaintext/Utf8Text.h"

#include <string_view>

namespace core {

namespace {

bool StartsAFormula(const std::string& cell)
{
    return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

} // namespace

std::string CsvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            record += ',';
        // Printable as a terminal shows a name (a CSV reaches terminals and
        // viewers too, and a record stays one line), after the bytes that
        // are no UTF-8 became U+FFFD, as a spreadsheet needs them.
        const std::string valid = ValidUtf8(cells[i]);
        std::string cell = PrintableText(valid);
        if (StartsAFormula(valid))
            cell.insert(0, 1, '\'');
        if (cell.find_first_of(",;\"\r\n") == std::string::npos) {
            record += cell;
            continue;
        }
        record += '"';
        for (const char c : cell) {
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
