/*
 * Prints the comparison of a collection with a database in three forms: aligned text, CSV and
 * JSON. The text and the JSON go through all the entries and find a held entry's file in rows, by
 * the first index its holding carries; the CSV takes the missing entries alone and needs no rows.
 */
#include "cli/HaveMissOutput.h"

#include "cli/AlignedText.h"
#include "core/collection/CsvTable.h"
#include "core/database/DumpNames.h"
#include "texts/HaveMissTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

std::string HaveMissText(const core::HaveMiss& compared, const std::vector<core::CollectionRow>& rows)
{
    using texts::HaveMissColumn;
    std::vector<std::vector<std::string>> lines(compared.entries.size() + 1);
    for (int c = 0; c < texts::HaveMissColumnCount; ++c) {
        const auto column = static_cast<HaveMissColumn>(c);
        lines[0].push_back(texts::HaveMissTitle(column).toStdString());
        for (std::size_t e = 0; e < compared.entries.size(); ++e) {
            const core::EntryHolding& holding = compared.entries[e];
            // The names from their own bytes.
            lines[e + 1].push_back(column == HaveMissColumn::File && holding.Present()
                                       ? core::RowFullName(rows[holding.rows.front()])
                                       : texts::HaveMissCell(holding, rows, column).toStdString());
        }
    }
    // The counts are aligned apart from the table, so their length does not widen its first
    // column.
    return AlignedText({{texts::HaveMissCounts(compared).toStdString()}}) + AlignedText(lines);
}

std::string MissingCsv(const core::HaveMiss& compared)
{
    // With nothing missing, the titles still stand as the one record.
    std::string csv = core::CsvRecord(texts::MissingTitles()) + "\r\n";
    for (const core::DumpEntry* entry : compared.Missing())
        csv += core::CsvRecord(texts::MissingCells(*entry)) + "\r\n";
    return csv;
}

std::string HaveMissJson(const core::HaveMiss& compared, const std::vector<core::CollectionRow>& rows)
{
    QJsonArray array;
    // rows is indexed only where Present() holds; a missing entry gets a null file.
    for (const core::EntryHolding& holding : compared.entries) {
        const std::string& name = holding.entry->name.str();
        const std::string_view status = core::StatusName(holding.entry->status);
        array.append(QJsonObject{
            {QStringLiteral("name"), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))},
            {QStringLiteral("present"), holding.Present()},
            {QStringLiteral("file"), holding.Present() ? QJsonValue(QFile::decodeName(
                                         QByteArray::fromStdString(core::RowFullName(rows[holding.rows.front()]))))
                                                       : QJsonValue()},
            {QStringLiteral("status"), QString::fromLatin1(status.data(), static_cast<qsizetype>(status.size()))},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace cli
