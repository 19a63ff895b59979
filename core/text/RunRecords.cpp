/*
 * Turns text runs into rows for lists and exports. RunTitles, RunCells and AppendRunLine each
 * spell out the same column order, so a change to one must be made in all three. Cells from
 * RunCells are raw; escaping happens in TsvRecord or AppendRunLine.
 */
#include "core/text/RunRecords.h"

#include "core/collection/CsvTable.h"
#include "core/files/ReplacementFile.h"
#include "core/plaintext/TextWriter.h"
#include "core/plaintext/Utf8Text.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextTable.h"

namespace core {

std::vector<std::string> RunTitles(bool relative)
{
    std::vector<std::string> titles{"offset", "address", "encoding", "text"};
    if (relative)
        titles.emplace_back("table");
    return titles;
}

std::vector<std::string> RunCells(const TextRun& run, std::string_view tableName, bool relative)
{
    std::vector<std::string> cells{HexOffset(run.offset), HexAddress(run.offset), RunEncodingName(run, tableName),
                                   run.text};
    // A run without letters still gets an empty cell, so that rows stay as wide as the titles.
    if (relative)
        cells.push_back(run.letters ? ImpliedTableText(*run.letters) : std::string());
    return cells;
}

std::string ImpliedTableText(const LetterCodes& letters)
{
    std::string text = TableFileText(LetterTable(letters));
    std::string line;
    // Relies on CR LF after every line, the last included; the step of 2 skips it. "0A=a", CR LF,
    // "0B=b", CR LF: end is 4, at moves to 6, and the result is "0A=a 0B=b".
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const std::size_t end = text.find("\r\n", at);
        if (!line.empty())
            line += ' ';
        line.append(text, at, end - at);
        at = end;
    }
    return line;
}

std::string TsvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            record += '\t';
        record += PrintableText(cells[i]);
    }
    return record;
}

void AppendRunLine(std::string& line, const TextRun& run, std::string_view tableName, bool relative, char separator)
{
    line += HexOffset(run.offset);
    line += separator;
    line += HexAddress(run.offset);
    line += separator;
    line += PrintableText(RunEncodingName(run, tableName)); // a table file's name is the user's
    line += separator;
    line += PrintableText(run.text);
    // The separator is written even without letters, which keeps the column count.
    if (relative) {
        line += separator;
        if (run.letters)
            line += ImpliedTableText(*run.letters);
    }
}

void WriteRunList(const std::string& path, ListFormat format, const std::vector<std::vector<std::string>>& records)
{
    // CSV receives the cells unescaped, unlike the TSV below.
    if (format == ListFormat::Csv) {
        WriteCsvFile(path, records);
        return;
    }
    ReplacementFile output = ReplacementFile::Create(path);
    TextWriter text(output.File());
    for (const std::vector<std::string>& cells : records)
        text.WriteLine(TsvRecord(cells));
    // Flushed before Commit, so that the file is complete when it is put in place; an exception
    // earlier skips Commit.
    text.Flush();
    output.Commit();
}

} // namespace core
