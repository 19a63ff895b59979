/*
 * Words the cells of a table of files for display and export. CellText sends each column to a
 * helper, which judges by the parts of the row that are there so far: facts, hashes, the
 * databases' identity. As a rule an empty text means that the part has not come yet, and "—" that
 * the fact does not apply or is not given. The exports run over the first ColumnCount columns and
 * take most cells from CellText; titles and cells line up only if both calls get the same
 * folderColumn.
 */
#include "texts/CollectionTexts.h"
#include "texts/FailureTexts.h"

#include "core/database/DumpNames.h"
#include "core/files/FileError.h"
#include "texts/CartridgeLines.h"
#include "texts/CartridgeNames.h"
#include "texts/CheckCodeTexts.h"
#include "texts/DatabaseTexts.h"
#include "texts/FactFormats.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace texts {

namespace {

QString Tr(const char* source) { return Translated(source); }

QString Hex(const std::string& digits)
{
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// Where the scan has not come yet, or stopped before it came.
QString Unread(const core::CollectionRow& row)
{
    switch (row.stage) {
    case core::RowStage::Listed:
    // A row whose header is read still waits for its hashes, so it shows the same ellipsis as one
    // only listed.
    case core::RowStage::HeaderRead: return QStringLiteral("\u2026");
    case core::RowStage::Left:
        // "not hashed" needs facts that show a dump image. A row without facts, or one whose facts
        // show something else, such as an archive, says "not read".
        return row.facts && core::IsDumpImage(*row.facts) ? Tr(QT_TRANSLATE_NOOP("Cartridge", "not hashed"))
                                                          : Tr(QT_TRANSLATE_NOOP("Cartridge", "not read"));
    case core::RowStage::Done: break;
    }
    return {};
}

// The first test that holds decides, so their order matters: a failure, a row left by Cancel, a
// file that is no image, a match by the zip's CRC-32 alone, a row still waiting, and last the
// databases' answer.
QString StatusText(const core::CollectionRow& row)
{
    if (row.failure)
        return FailureCause(row.failure);
    // Turns false once the row has hashes, even if the identity still carries fromStatedCrc, so
    // the provisional text gives way to the status proper.
    const bool byStatedCrc = row.identity && row.identity->fromStatedCrc && !row.hashes;
    // A row that Cancel left keeps the answer its zip's CRC-32 already gave; only one without it
    // falls back to "not hashed" or "not read".
    if (row.stage == core::RowStage::Left && !byStatedCrc)
        return Unread(row);
    if (row.facts && !core::IsDumpImage(*row.facts))
        return row.noImage ? FileCauseText(core::FileCause::NoImageInArchive) : NotApplicable();
    if (byStatedCrc)
        return StatedCrcText();
    if (!row.identity)
        return Unread(row);
    // Qualified because this function's own name hides the overload in texts that takes a status.
    // An identity without a status means that the databases were asked and none matched.
    QString status = row.identity->status ? texts::StatusText(*row.identity->status) : NotInAnyDatabaseText();
    // sameDump counts the other rows, not this one: 2 adds "; same dump as 2 other files", 0 adds
    // nothing.
    if (row.sameDump > 0)
        status += QStringLiteral("; ") + SameDumpText(row.sameDump);
    return status;
}

// The name once the databases were asked: "—" where none matched, or the
// entry gives none, as for a file that is no image.
QString DatabaseNameText(const core::CollectionRow& row)
{
    if (row.facts && !core::IsDumpImage(*row.facts))
        return NotApplicable();
    if (!row.identity)
        return {};
    return row.identity->status ? DumpNameText(row.identity->name) : NotApplicable();
}

QString HeaderText(const core::CartridgeFacts& facts, Column column)
{
    if (!core::IsDumpImage(facts)) {
        // Only this column says what the file is instead of an image; the other header columns
        // show "—".
        if (column == Column::ByteOrder)
            return facts.archive ? ByteOrderText(facts) : Tr(QT_TRANSLATE_NOOP("Cartridge", "not an image"));
        return NotApplicable();
    }
    const core::HeaderFacts* header = facts.header ? &*facts.header : nullptr;
    switch (column) {
    case Column::Title: return header ? TitleText(*header) : NotApplicable();
    case Column::GameCode: return header ? GameCodeCharacters(*header) : NotApplicable();
    case Column::Region: return header ? RegionText(*header) : NotApplicable();
    // Tests whether a revision is there, not its value, so revision 0 shows as "0".
    case Column::Revision: return header && header->revision ? QString::number(*header->revision) : NotApplicable();
    case Column::ByteOrder: return ByteOrderText(facts);
    // Without boot code there is nothing to tell a chip by, hence "—"; "unknown" is kept for boot
    // code that is there but not recognised.
    case Column::BootChip: return facts.hasBootCode ? BootChipWord(facts.chip) : NotApplicable();
    case Column::CheckCode: return CheckWord(facts.check);
    default: break;
    }
    return {};
}

QString HashText(const core::CollectionRow& row, Column column)
{
    if (!row.hashes)
        return {};
    // The big-endian form's hashes, not the stored file's, so the same dump shows the same values
    // in whichever byte order it is stored.
    const core::FormHashes& hashes = row.hashes->bigEndian;
    switch (column) {
    case Column::Crc32: return Hex(core::Crc32Hex(hashes.crc32));
    case Column::Md5: return Hex(core::ToHex(hashes.md5));
    case Column::Sha1: return Hex(core::ToHex(hashes.sha1));
    default: break;
    }
    return {};
}

// What the databases say of the game, once they were asked.
QString GameText(const core::CollectionRow& row, Column column)
{
    if (!row.identity)
        return row.facts && !core::IsDumpImage(*row.facts) ? NotApplicable() : QString();
    const core::DumpIdentity& identity = *row.identity;
    switch (column) {
    case Column::Players: return identity.players ? QString::number(*identity.players) : NotApplicable();
    case Column::SaveType: return identity.saveType ? DumpSaveTypeText(*identity.saveType) : NotApplicable();
    case Column::Accessories: return identity.accessories ? AccessoriesText(*identity.accessories) : NotApplicable();
    default: break;
    }
    return {};
}

std::string Utf8Of(const QString& text) { return text.toUtf8().toStdString(); }

// An empty name stands for the scanned directory itself, which is then shown by its path.
QString FolderName(const core::SkippedFolder& folder, const std::string& directory)
{
    return QFile::decodeName(QByteArray::fromStdString(folder.name.empty() ? directory : folder.name));
}

QString SkipCause(const core::SkippedFolder& folder) { return FileCauseText(folder.cause, folder.systemCode); }

} // namespace

QString ColumnTitle(Column column)
{
    switch (column) {
    case Column::File: return Tr(QT_TRANSLATE_NOOP("Cartridge", "File"));
    case Column::Title: return Label(Fact::Title);
    case Column::GameCode: return Label(Fact::GameCode);
    case Column::Region: return Label(Fact::Region);
    case Column::Revision: return Label(Fact::Revision);
    case Column::Size: return Label(Fact::ImageSize);
    case Column::ByteOrder: return Label(Fact::ByteOrder);
    case Column::BootChip: return Label(Fact::BootChip);
    case Column::CheckCode: return Label(Fact::CheckCodeState);
    case Column::DatabaseName: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Database name"));
    case Column::Status: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Status"));
    case Column::Crc32: return Label(Fact::Crc32);
    case Column::Md5: return Label(Fact::Md5);
    case Column::Sha1: return Label(Fact::Sha1);
    case Column::Folder: return FolderTitle();
    case Column::Archive: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Archive"));
    case Column::Players: return Label(Fact::DumpPlayers);
    case Column::SaveType: return Label(Fact::DumpSaveType);
    case Column::Accessories: return Label(Fact::DumpAccessories);
    case Column::StoredCheckCode: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Stored check code"));
    case Column::Modified: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Modified"));
    }
    return {};
}

QString FolderTitle() { return Tr(QT_TRANSLATE_NOOP("Cartridge", "Folder")); }

QString CellText(const core::CollectionRow& row, Column column)
{
    switch (column) {
    case Column::File: return QFile::decodeName(QByteArray::fromStdString(core::RowName(row)));
    case Column::Size: return row.facts ? Thousands(row.facts->size) : QString();
    case Column::DatabaseName: return DatabaseNameText(row);
    case Column::Status: return StatusText(row);
    case Column::Crc32:
    case Column::Md5:
    case Column::Sha1: return HashText(row, column);
    case Column::Folder: return QFile::decodeName(QByteArray::fromStdString(row.folder));
    // For a packed row, name is the archive's own name; the File column takes RowName instead,
    // which names the image too.
    case Column::Archive: return row.packed ? QFile::decodeName(QByteArray::fromStdString(row.name)) : NotApplicable();
    case Column::Players:
    case Column::SaveType:
    case Column::Accessories: return GameText(row, column);
    // Three outcomes: the pair where a dump image has one, "—" where the facts are known but give
    // none, and empty while there are no facts.
    case Column::StoredCheckCode:
        return row.facts && core::IsDumpImage(*row.facts) && row.facts->stored ? PairText(*row.facts->stored)
               : row.facts                                                     ? NotApplicable()
                                                                               : QString();
    // Nanoseconds to milliseconds: 1700000000123456789 becomes 1700000000123, and the rest is
    // dropped.
    case Column::Modified:
        return row.modifiedNs ? QDateTime::fromMSecsSinceEpoch(*row.modifiedNs / 1000000)
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                              : QString();
    default: break;
    }
    return row.facts ? HeaderText(*row.facts, column) : QString();
}

std::vector<std::string> ExportTitles(bool folderColumn)
{
    std::vector<std::string> titles;
    if (folderColumn)
        titles.push_back(Utf8Of(FolderTitle()));
    // Stops after Sha1, so Column::Folder is not reached and the folder cannot appear twice. A
    // column placed before Sha1 in the enum joins the exports by itself.
    for (int c = 0; c < ColumnCount; ++c)
        titles.push_back(Utf8Of(ColumnTitle(static_cast<Column>(c))));
    return titles;
}

std::vector<std::string> ExportCells(const core::CollectionRow& row, bool folderColumn)
{
    std::vector<std::string> cells;
    if (folderColumn)
        cells.push_back(row.folder); // its own bytes, as the file's name
    for (int c = 0; c < ColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        // Taken past CellText, since decoding a name to QString and back can change bytes that are
        // not valid in the system's encoding.
        if (column == Column::File)
            cells.push_back(core::RowName(row));
        else if (column == Column::Size)
            cells.push_back(row.facts ? std::to_string(row.facts->size) : std::string());
        else
            cells.push_back(Utf8Of(CellText(row, column)));
    }
    return cells;
}

QString StatedCrcText() { return Tr(QT_TRANSLATE_NOOP("Cartridge", "identified by the zip's CRC-32, not yet hashed")); }

QString SameDumpText(std::size_t others)
{
    return others == 1 ? Tr(QT_TRANSLATE_NOOP("Cartridge", "same dump as 1 other file"))
                       : Tr(QT_TRANSLATE_NOOP("Cartridge", "same dump as %1 other files")).arg(Thousands(others));
}

QString SkippedFoldersText(const std::vector<core::SkippedFolder>& skipped, const std::string& directory)
{
    if (skipped.empty())
        return {};
    constexpr std::size_t Named = 3;
    QStringList names;
    // Both places are filled in one call, so a "%2" within a folder's name is not taken for a
    // marker.
    for (std::size_t i = 0; i < skipped.size() && i < Named; ++i)
        names << QStringLiteral("%1 (%2)").arg(FolderName(skipped[i], directory), SkipCause(skipped[i]));
    // The plural fills its count first, which leaves %2 as the lowest marker for the names; the
    // singular has only %1. The one arg call below thus serves both. Names go in last, so that a
    // "%1" in one of them is not replaced by the count.
    QString text = skipped.size() == 1
                       ? Tr(QT_TRANSLATE_NOOP("Cartridge", "; 1 folder skipped: %1"))
                       : Tr(QT_TRANSLATE_NOOP("Cartridge", "; %1 folders skipped: %2")).arg(Thousands(skipped.size()));
    text = text.arg(names.join(QStringLiteral(", ")));
    // With 5 folders skipped, three are named and " and 2 more" follows. Its arg works on the
    // added piece alone, not on the names already in the text.
    if (skipped.size() > Named)
        text += Tr(QT_TRANSLATE_NOOP("Cartridge", " and %1 more")).arg(Thousands(skipped.size() - Named));
    return text;
}

QString SkippedFoldersList(const std::vector<core::SkippedFolder>& skipped, const std::string& directory)
{
    QStringList lines;
    for (const core::SkippedFolder& folder : skipped)
        lines << QStringLiteral("%1: %2").arg(FolderName(folder, directory), SkipCause(folder));
    return lines.join(QLatin1Char('\n'));
}

QString CheckWord(core::CheckState state)
{
    switch (state) {
    case core::CheckState::Matches: return Tr(QT_TRANSLATE_NOOP("Cartridge", "ok"));
    case core::CheckState::Wrong: return Tr(QT_TRANSLATE_NOOP("Cartridge", "wrong"));
    case core::CheckState::CannotBeChecked: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown"));
}

// The kind is asked first: only a Known chip is worded from its name, its PAL twin and its boot
// code.
QString BootChipWord(const core::BootChip& chip)
{
    switch (chip.kind) {
    case core::BootChip::Kind::Known: return ChipAndCodeText(chip);
    case core::BootChip::Kind::OpenSource: return Tr(QT_TRANSLATE_NOOP("Cartridge", "open-source"));
    case core::BootChip::Kind::Unknown: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown"));
}

} // namespace texts
