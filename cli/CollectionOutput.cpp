#include "cli/CollectionOutput.h"
#include "texts/FailureTexts.h"

#include "cli/AlignedText.h"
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
constexpr std::array TextColumns = {Column::File,      Column::Title,        Column::GameCode,  Column::Region,
                                    Column::Revision,  Column::Size,         Column::ByteOrder, Column::BootChip,
                                    Column::CheckCode, Column::DatabaseName, Column::Status};

QJsonValue Text(const std::string& text) { return QString::fromStdString(text); }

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

QJsonValue Name(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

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
    json[QStringLiteral("error")] = row.failure ? QJsonValue(texts::FailureCause(row.failure)) : QJsonValue();
    return json;
}

} // namespace

std::string CollectionText(const std::vector<core::CollectionRow>& rows, bool folderColumn)
{
    std::vector<std::vector<std::string>> lines(rows.size() + 1);
    if (folderColumn)
        lines[0].push_back(texts::FolderTitle().toStdString());
    for (const Column column : TextColumns)
        lines[0].push_back(texts::ColumnTitle(column).toStdString());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The names from their own bytes.
        if (folderColumn)
            lines[r + 1].push_back(rows[r].folder);
        for (const Column column : TextColumns)
            lines[r + 1].push_back(column == Column::File ? core::RowName(rows[r])
                                                          : texts::CellText(rows[r], column).toStdString());
    }
    return AlignedText(lines);
}

std::string CollectionCsv(const std::vector<core::CollectionRow>& rows, bool folderColumn)
{
    std::string csv = core::CsvRecord(texts::ExportTitles(folderColumn)) + "\r\n";
    for (const core::CollectionRow& row : rows)
        csv += core::CsvRecord(texts::ExportCells(row, folderColumn)) + "\r\n";
    return csv;
}

std::string CollectionJson(const std::vector<core::CollectionRow>& rows, const core::DumpIndex& index)
{
    // Without rows this stays an empty array, which is still valid JSON.
    QJsonArray array;
    for (const core::CollectionRow& row : rows)
        array.append(RowJson(row, index));
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace cli
