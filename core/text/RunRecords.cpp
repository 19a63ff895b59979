#include "core/text/RunRecords.h"

#include "core/archive/MemberPath.h"
#include "core/collection/CsvTable.h"
#include "core/files/ReplacementFile.h"
#include "core/strings/TextWriter.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextTable.h"

#include <algorithm>

namespace core {

namespace {

// PrintablePath shows at most MaxNameBytes of a name; a run is shown whole,
// so it goes through in pieces that end between two characters, each
// short enough never to be cut.
constexpr std::size_t PieceBytes = 200;

} // namespace

std::vector<std::string> RunTitles(bool relative)
{
    std::vector<std::string> titles{"offset", "address", "encoding", "text"};
    if (relative)
        titles.emplace_back("table");
    return titles;
}

std::vector<std::string> RunCells(const TextRun& run, std::string_view tableName, bool relative)
{
    std::vector<std::string> cells{HexOffset(run.offset), HexAddress(run.offset), RunEncodingName(run, tableName), run.text};
    if (relative)
        cells.push_back(run.letters ? ImpliedTableText(*run.letters) : std::string());
    return cells;
}

std::string ImpliedTableText(const LetterCodes& letters)
{
    std::string text = TableFileText(LetterTable(letters));
    std::string line;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const std::size_t end = text.find("\r\n", at);
        if (!line.empty())
            line += ' ';
        line.append(text, at, end - at);
        at = end;
    }
    return line;
}

std::string PrintableRunText(std::string_view text)
{
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (std::none_of(text.begin(), text.end(), control))
        return std::string(text); // what PrintablePath makes of it, without the pieces
    std::string shown;
    while (!text.empty()) {
        std::size_t cut = std::min(PieceBytes, text.size());
        while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // never inside a character
        if (cut == 0)
            cut = std::min(PieceBytes, text.size());
        shown += PrintablePath(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    return shown;
}

std::string TsvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            record += '\t';
        record += PrintableRunText(cells[i]);
    }
    return record;
}

void AppendRunLine(std::string& line, const TextRun& run, std::string_view tableName, bool relative, char separator)
{
    line += HexOffset(run.offset);
    line += separator;
    line += HexAddress(run.offset);
    line += separator;
    line += RunEncodingName(run, tableName);
    line += separator;
    line += PrintableRunText(run.text);
    if (relative) {
        line += separator;
        if (run.letters)
            line += ImpliedTableText(*run.letters);
    }
}

void WriteRunList(const std::string& path, ListFormat format, const std::vector<std::vector<std::string>>& records)
{
    if (format == ListFormat::Csv) {
        WriteCsvFile(path, records);
        return;
    }
    ReplacementFile output = ReplacementFile::Create(path);
    TextWriter text(output.File());
    for (const std::vector<std::string>& cells : records)
        text.WriteLine(TsvRecord(cells));
    text.Flush();
    output.Commit();
}

} // namespace core
