#include "cli/CollectionOutput.h"

#include "cli/DatabaseOutput.h"
#include "cli/InfoOutput.h"
#include "cli/Output.h"
#include "core/archive/ImageLocation.h"
#include "core/collection/CsvTable.h"
#include "core/database/DumpNames.h"
#include "texts/CollectionTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>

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

QJsonValue Text(const std::string& text)
{
    return QString::fromStdString(text);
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

QJsonValue Name(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The archive a row is of: the one its image lies in, or the row itself.
std::optional<core::ArchiveKind> ArchiveOf(const core::CollectionRow& row)
{
    if (row.packed)
        return row.packed->kind;
    return row.facts ? row.facts->archive : std::nullopt;
}

QJsonObject RowJson(const core::CollectionRow& row, const core::DumpIndex& index)
{
    const std::string name = core::RowName(row);
    QJsonObject json = row.facts ? InfoJson({name, core::FileLocation(name)}, *row.facts, nullptr, {}) : UnreadFacts();
    json[QStringLiteral("path")] = Name(name);
    json[QStringLiteral("folder")] = Name(row.folder);
    const std::optional<core::ArchiveKind> archive = ArchiveOf(row);
    json[QStringLiteral("archive")] = archive ? Name(row.name) : QJsonValue();
    json[QStringLiteral("archive_kind")] = archive ? ArchiveCode(*archive) : QJsonValue();
    json[QStringLiteral("member")] = row.packed ? Text(row.packed->member.path) : QJsonValue();
    json[QStringLiteral("packed")] =
        row.packed ? QJsonValue(PackedJson(row.name, row.packed->kind, row.packed->member.path)) : QJsonValue();
    json[QStringLiteral("image")] = row.facts && core::IsDumpImage(*row.facts);
    const core::FormHashes* hashes = row.hashes ? &row.hashes->bigEndian : nullptr;
    json[QStringLiteral("crc32")] = hashes ? Hex(core::Crc32Hex(hashes->crc32)) : QJsonValue();
    json[QStringLiteral("md5")] = hashes ? Hex(core::ToHex(hashes->md5)) : QJsonValue();
    json[QStringLiteral("sha1")] = hashes ? Hex(core::ToHex(hashes->sha1)) : QJsonValue();
    // What the databases say, as info says it; the table shows the best
    // entry's name and status of it.
    json[QStringLiteral("database")] = row.hashes ? QJsonValue(DatabaseJson(index.Match(*row.hashes))) : QJsonValue();
    json[QStringLiteral("same_dump_as")] = row.hashes ? QJsonValue(static_cast<qint64>(row.sameDump)) : QJsonValue();
    json[QStringLiteral("error")] = row.failure ? Text(*row.failure) : QJsonValue();
    return json;
}

} // namespace

std::string CollectionText(const std::vector<core::CollectionRow>& rows, bool folderColumn)
{
    // Each cell as a terminal shows it, the names from their own bytes, and
    // how many places it takes there.
    struct Cell {
        std::string text;
        qsizetype width = 0;
    };
    const auto cell = [](std::string text) {
        const qsizetype width = Width(text);
        return Cell{std::move(text), width};
    };
    const std::size_t columns = TextColumns.size() + (folderColumn ? 1 : 0);
    std::vector<std::vector<Cell>> table(rows.size() + 1, std::vector<Cell>(columns));
    std::vector<qsizetype> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        const bool folder = folderColumn && c == 0;
        const Column column = TextColumns[c - (folderColumn ? 1 : 0)];
        table[0][c] = cell((folder ? texts::FolderTitle() : texts::ColumnTitle(column)).toStdString());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string text = folder ? rows[r].folder
                                   : column == Column::File ? core::RowName(rows[r])
                                                            : texts::CellText(rows[r], column).toStdString();
            table[r + 1][c] = cell(Printable(text));
        }
        for (const auto& line : table)
            widths[c] = std::max(widths[c], line[c].width);
    }
    std::string text;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            line += cells[c].text;
            if (c + 1 < columns)
                line.append(static_cast<std::size_t>(widths[c] - cells[c].width + 2), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

std::string CollectionCsv(const std::vector<core::CollectionRow>& rows, bool folderColumn)
{
    const auto record = [&](std::vector<std::string> cells, const std::string& folder) {
        if (folderColumn)
            cells.insert(cells.begin(), folder);
        return core::CsvRecord(cells) + "\r\n";
    };
    std::string csv = record(texts::ExportTitles(), texts::FolderTitle().toStdString());
    for (const core::CollectionRow& row : rows)
        csv += record(texts::ExportCells(row), row.folder);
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
