/*
 * Words the comparison of a database with a collection: a summary of counts, the cells of a table
 * of entries, and the rows of a list of missing dumps. The table side returns QString for display,
 * while the list side returns UTF-8 std::string. Both take names and statuses from DatabaseTexts,
 * so an entry's status reads the same in either.
 */
#include "texts/HaveMissTexts.h"

#include "core/database/DumpNames.h"
#include "texts/CartridgeNames.h"
#include "texts/CollectionTexts.h"
#include "texts/DatabaseTexts.h"
#include "texts/FactFormats.h"

#include <QFile>

namespace texts {

namespace {

QString Tr(const char* source) { return Translated(source); }

std::string Utf8Of(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace

QString HaveMissCounts(const core::HaveMiss& compared)
{
    // With 1,204 of 2,000 entries present, one bad dump and three wrong orders the line reads
    // "1,204 of 2,000 present, 1 bad dump, 3 in the wrong order only". A count of 0 takes the
    // plural.
    const QString present = Tr(QT_TRANSLATE_NOOP("Cartridge", "%1 of %2 present"))
                                .arg(Thousands(compared.present), Thousands(compared.entries.size()));
    const QString bad = compared.badDumps == 1
                            ? Tr(QT_TRANSLATE_NOOP("Cartridge", "1 bad dump"))
                            : Tr(QT_TRANSLATE_NOOP("Cartridge", "%1 bad dumps")).arg(Thousands(compared.badDumps));
    const QString order =
        Tr(QT_TRANSLATE_NOOP("Cartridge", "%1 in the wrong order only")).arg(Thousands(compared.wrongOrderOnly));
    return present + QStringLiteral(", ") + bad + QStringLiteral(", ") + order;
}

QString HaveMissTitle(HaveMissColumn column)
{
    switch (column) {
    case HaveMissColumn::Name: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Name"));
    case HaveMissColumn::Status: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Status"));
    case HaveMissColumn::File: return Tr(QT_TRANSLATE_NOOP("Cartridge", "File"));
    }
    return {};
}

QString MissingWord() { return Tr(QT_TRANSLATE_NOOP("Cartridge", "missing")); }

// The holding refers to its files by index, so rows must be the same list, in the same order, that
// the comparison was made from.
QString HaveMissCell(const core::EntryHolding& holding, const std::vector<core::CollectionRow>& rows,
                     HaveMissColumn column)
{
    switch (column) {
    case HaveMissColumn::Name: return DumpNameText(holding.entry->name);
    case HaveMissColumn::Status: {
        QString status = StatusText(holding.entry->status);
        // Remarks are added for entries that are present; a missing one shows its database status
        // alone. Both remarks can follow one status, separated by semicolons.
        if (holding.Present() && !holding.inOrder)
            status += QStringLiteral("; ") + Tr(QT_TRANSLATE_NOOP("Cartridge", "in the wrong order only"));
        if (holding.Present() && !holding.confirmed)
            status += QStringLiteral("; ") + StatedCrcText();
        return status;
    }
    case HaveMissColumn::File:
        // Must come before the lookup below, which takes the first of the holding's rows and needs
        // at least one.
        if (!holding.Present())
            return MissingWord();
        // Where several files match the entry, the first one is shown. The name is decoded from
        // the file system's encoding, not taken as UTF-8.
        return QFile::decodeName(QByteArray::fromStdString(core::RowFullName(rows[holding.rows.front()])));
    }
    return {};
}

std::vector<std::string> MissingTitles()
{
    // The columns must stay in step with MissingCells, which fills them by position. The names of
    // the hashes are the same in every language and are not translated.
    return {Utf8Of(HaveMissTitle(HaveMissColumn::Name)),
            Utf8Of(Tr(QT_TRANSLATE_NOOP("Cartridge", "Size"))),
            "CRC-32",
            "MD5",
            "SHA-1",
            Utf8Of(HaveMissTitle(HaveMissColumn::Status))};
}

std::vector<std::string> MissingCells(const core::DumpEntry& entry)
{
    // A value the database does not give becomes an empty cell, so the later columns keep their
    // places. The size is written as plain digits without commas.
    return {entry.name.str(),
            entry.size ? std::to_string(*entry.size) : std::string(),
            entry.crc32 ? core::Crc32Hex(*entry.crc32) : std::string(),
            entry.md5 ? core::ToHex(*entry.md5) : std::string(),
            entry.sha1 ? core::ToHex(*entry.sha1) : std::string(),
            Utf8Of(StatusText(entry.status))};
}

} // namespace texts
