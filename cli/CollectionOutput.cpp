#include "cli/CollectionOutput.h"

#include "cli/DatabaseOutput.h"
#include "cli/InfoOutput.h"
#include "cli/Output.h"
#include "core/archive/ImageLocation.h"
#include "core/collection/CsvTable.h"
#include "core/database/DumpNames.h"
#include "texts/CollectionTexts.h"
#include "texts/FailureTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace cli {

namespace {

using texts::Column;

// A person reads the hashes in the CSV or the JSON; in a terminal they
// would push everything else out of view.
constexpr std::array TextColumns = {Column::File,     Column::Title,     Column::GameCode,
                                    Column::Region,   Column::Revision,  Column::Size,
                                    Column::ByteOrder, Column::BootChip, Column::CheckCode,
                                    Column::DatabaseName, Column::Status};

// As wide as a terminal shows it: one place a character, which is each
// byte but those that continue a UTF-8 character (the text is valid UTF-8).
qsizetype Width(const std::string& text)
{
    return static_cast<qsizetype>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

QJsonValue Hex(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The facts of a file that could not be read: every key a read one has,
// each null, so that a script finds the same keys in every row.
QJsonObject UnreadFacts()
{
    QJsonObject json = InfoJson({{}, core::FileLocation({})}, core::CartridgeFacts{}, nullptr, {});
    for (auto value = json.begin(); value != json.end(); ++value)
        *value = QJsonValue();
    return json;
}

QJsonObject RowJson(const core::CollectionRow& row, const core::DumpIndex& index)
{
    QJsonObject json = row.facts ? InfoJson({row.name, core::FileLocation(row.name)}, *row.facts, nullptr, {}) : UnreadFacts();
    json[QStringLiteral("path")] = QFile::decodeName(QByteArray::fromStdString(row.name));
    json[QStringLiteral("image")] = row.facts && core::IsDumpImage(*row.facts);
    const core::FormHashes* hashes = row.hashes ? &row.hashes->bigEndian : nullptr;
    json[QStringLiteral("crc32")] = hashes ? Hex(core::Crc32Hex(hashes->crc32)) : QJsonValue();
    json[QStringLiteral("md5")] = hashes ? Hex(core::ToHex(hashes->md5)) : QJsonValue();
    json[QStringLiteral("sha1")] = hashes ? Hex(core::ToHex(hashes->sha1)) : QJsonValue();
    // What the databases say, as info says it; the table shows the best
    // entry's name and status of it.
    json[QStringLiteral("database")] = row.hashes ? QJsonValue(DatabaseJson(index.Match(*row.hashes))) : QJsonValue();
    json[QStringLiteral("error")] = row.failure ? QJsonValue(texts::FailureCause(row.failure)) : QJsonValue();
    return json;
}

} // namespace

std::string CollectionText(const std::vector<core::CollectionRow>& rows)
{
    // Each cell as a terminal shows it, the name from its own bytes, and
    // how many places it takes there.
    struct Cell {
        std::string text;
        qsizetype width = 0;
    };
    const auto cell = [](std::string text) {
        const qsizetype width = Width(text);
        return Cell{std::move(text), width};
    };
    std::vector<std::array<Cell, TextColumns.size()>> table(rows.size() + 1);
    std::array<qsizetype, TextColumns.size()> widths{};
    for (std::size_t c = 0; c < TextColumns.size(); ++c) {
        table[0][c] = cell(texts::ColumnTitle(TextColumns[c]).toStdString());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            table[r + 1][c] = cell(Printable(TextColumns[c] == Column::File ? rows[r].name
                                                                            : texts::CellText(rows[r], TextColumns[c]).toStdString()));
        }
        for (const auto& line : table)
            widths[c] = std::max(widths[c], line[c].width);
    }
    std::string text;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < TextColumns.size(); ++c) {
            line += cells[c].text;
            if (c + 1 < TextColumns.size())
                line.append(static_cast<std::size_t>(widths[c] - cells[c].width + 2), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

std::string CollectionCsv(const std::vector<core::CollectionRow>& rows)
{
    std::string csv = core::CsvRecord(texts::ExportTitles()) + "\r\n";
    for (const core::CollectionRow& row : rows)
        csv += core::CsvRecord(texts::ExportCells(row)) + "\r\n";
    return csv;
}

std::string CollectionJson(const std::vector<core::CollectionRow>& rows, const core::DumpIndex& index)
{
    QJsonArray array;
    for (const core::CollectionRow& row : rows)
        array.append(RowJson(row, index));
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace cli
