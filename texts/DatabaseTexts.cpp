/*
 * Turns what the dump databases say of a file into the translated lines and sentences shown to the
 * user. Fixed words from the core go through Word, which looks up their translation, while names
 * out of a database go through Named untranslated. DatabaseLines takes the first match and builds
 * a list of facts from the smaller functions here, and DatabaseLinesWithout gives the same facts
 * in the same order when there is no match to read. The rename sentences borrow their refusals
 * from FailureTexts. Nothing is kept between calls, so the functions can be called in any order.
 */
#include "texts/DatabaseTexts.h"
#include "texts/FailureTexts.h"

#include "core/files/FileError.h"

#include "core/database/DumpNames.h"
#include "core/files/PathRules.h"
#include "texts/CartridgeNames.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>
#include <QStringList>

namespace texts {

namespace {

// The core's words for what a database says (core/database/DumpNames),
// marked here for the translations: the core keeps them as the command
// line's JSON words, which stay English.
[[maybe_unused]] constexpr const char* CoreWords[] = {
    QT_TRANSLATE_NOOP("Cartridge", "verified good dump"),
    QT_TRANSLATE_NOOP("Cartridge", "bad dump"),
    QT_TRANSLATE_NOOP("Cartridge", "trainer"),
    QT_TRANSLATE_NOOP("Cartridge", "hack"),
    QT_TRANSLATE_NOOP("Cartridge", "overdump"),
    QT_TRANSLATE_NOOP("Cartridge", "pirate"),
    QT_TRANSLATE_NOOP("Cartridge", "listed"),
    QT_TRANSLATE_NOOP("Cartridge", "not in any database"),
    QT_TRANSLATE_NOOP("Cartridge", "none"),
    QT_TRANSLATE_NOOP("Cartridge", "EEPROM 4 Kbit"),
    QT_TRANSLATE_NOOP("Cartridge", "EEPROM 16 Kbit"),
    QT_TRANSLATE_NOOP("Cartridge", "SRAM 256 Kbit"),
    QT_TRANSLATE_NOOP("Cartridge", "FlashRAM 1 Mbit"),
    QT_TRANSLATE_NOOP("Cartridge", "Controller Pak"),
    QT_TRANSLATE_NOOP("Cartridge", "other"),
    QT_TRANSLATE_NOOP("Cartridge", "rumble"),
    QT_TRANSLATE_NOOP("Cartridge", "controller pak"),
    QT_TRANSLATE_NOOP("Cartridge", "transfer pak"),
    QT_TRANSLATE_NOOP("Cartridge", "big-endian"),
    QT_TRANSLATE_NOOP("Cartridge", "byte-swapped"),
    QT_TRANSLATE_NOOP("Cartridge", "SHA-1"),
    QT_TRANSLATE_NOOP("Cartridge", "MD5"),
    QT_TRANSLATE_NOOP("Cartridge", "CRC-32 and size"),
};

// The core's words for what a database says, in the user's language.
QString Word(std::string_view english) { return Translated(std::string(english).c_str()); }

// The name a database gives, as it is; the system's encoding for a path.
QString Named(const std::string& name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// Takes the label from the fact itself, so a line's label and its fact cannot disagree.
Line Of(Fact fact, QString value) { return {fact, Label(fact), std::move(value)}; }

} // namespace

// Translates the accessory names one by one and joins them afterwards, so the translations need
// the single words and not their combinations. Two names give "rumble, controller pak"; an empty
// list gives the word "none" instead of an empty field.
QString AccessoriesText(const core::Accessories& accessories)
{
    const std::vector<std::string_view> names = core::AccessoryNames(accessories);
    if (names.empty())
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "none"));
    QStringList words;
    for (const std::string_view name : names)
        words << Word(name);
    return words.join(QStringLiteral(", "));
}

// The save type None comes out as a word of its own. That differs from an entry that states no
// save type, which DatabaseLines shows as not applicable.
QString DumpSaveTypeText(core::DumpSaveType type) { return Word(core::SaveTypeName(type)); }

QString DumpNameText(const std::string& name) { return name.empty() ? NotApplicable() : Named(name); }

QString StatusText(core::DumpStatus status) { return Word(core::StatusName(status)); }

QString NotInAnyDatabaseText() { return Word(core::NotInAnyDatabase); }

std::vector<Line> DatabaseLinesWithout(const QString& status)
{
    // The facts and their order must stay the same as in DatabaseLines, so that a display keeps
    // its rows when an answer arrives or goes away.
    const QString none = NotApplicable();
    return {Of(Fact::DumpName, none),    Of(Fact::DumpStatus, status),    Of(Fact::DumpSaveType, none),
            Of(Fact::DumpPlayers, none), Of(Fact::DumpAccessories, none), Of(Fact::DumpSource, none)};
}

std::vector<Line> DatabaseLines(const std::vector<core::DumpMatch>& matches)
{
    // This check must come before front(), which is undefined on an empty vector.
    if (matches.empty())
        return DatabaseLinesWithout(NotInAnyDatabaseText());
    // The first match is taken as the best one, so the caller has to pass the matches with the
    // best in front. The match points to its entry and its database, and both must still exist
    // while the lines are built.
    const core::DumpMatch& best = matches.front();
    const core::DumpEntry& entry = *best.entry;
    const QString none = NotApplicable();
    // A field the database leaves out is an unset optional and becomes the not-applicable text. A
    // field that is set is shown even when its value is zero, so a stated player count of 0 reads
    // "0".
    return {
        Of(Fact::DumpName, DumpNameText(entry.name)),
        Of(Fact::DumpStatus, StatusText(entry.status)),
        Of(Fact::DumpSaveType, entry.saveType ? DumpSaveTypeText(*entry.saveType) : none),
        Of(Fact::DumpPlayers, entry.players ? QString::number(*entry.players) : none),
        Of(Fact::DumpAccessories, entry.accessories ? AccessoriesText(*entry.accessories) : none),
        Of(Fact::DumpSource, SourceText(best)),
    };
}

// Builds the candidate texts through the same functions that fill the fields, so the result
// follows the current translation. Length is counted in UTF-16 units and not in pixels, so in a
// proportional font the longest text need not be the widest drawn.
QString WidestDatabaseValue(Fact fact)
{
    std::vector<QString> values;
    switch (fact) {
    case Fact::DumpStatus:
        // The status field also shows this text when a file has no match, so it competes with the
        // status words.
        values.push_back(NotInAnyDatabaseText());
        // The statuses are listed by hand. A new one has to be added here too, or a field sized by
        // this function may cut it off.
        for (const auto status :
             {core::DumpStatus::VerifiedGood, core::DumpStatus::BadDump, core::DumpStatus::Trainer,
              core::DumpStatus::Hack, core::DumpStatus::Overdump, core::DumpStatus::Pirate, core::DumpStatus::Listed})
            values.push_back(StatusText(status));
        break;
    case Fact::DumpSaveType:
        for (const auto type :
             {core::DumpSaveType::None, core::DumpSaveType::Eeprom4Kbit, core::DumpSaveType::Eeprom16Kbit,
              core::DumpSaveType::Sram, core::DumpSaveType::FlashRam, core::DumpSaveType::ControllerPak,
              core::DumpSaveType::Other})
            values.push_back(Word(core::SaveTypeName(type)));
        break;
    // The accessories are joined into one text, so the longest case is the one with all three
    // flags set.
    case Fact::DumpAccessories: values.push_back(AccessoriesText({true, true, true})); break;
    // Other facts have no fixed set of words; the list stays empty and the result is an empty
    // string.
    default: break;
    }
    QString widest;
    for (const QString& value : values)
        widest = value.size() > widest.size() ? value : widest;
    return widest;
}

QString DatabaseText(const core::DatabaseInfo& database)
{
    const QString file = Named(core::FileNamePart(database.path));
    if (database.setName.empty())
        return file;
    // Both values go in through one arg call, which fills the places in a single pass. A "%2"
    // inside the file name therefore stays as it is, where chained calls would replace it.
    return QStringLiteral("%1 (%2)").arg(file, Named(database.setName));
}

QString SourceText(const core::DumpMatch& match)
{
    // The wording follows the kind of database: an entry of a MupenIni database is named as a
    // section, that of any other kind as a game. The key is inserted as the database writes it.
    const QString entry = match.database->kind == core::DatabaseKind::MupenIni
                              ? Translated(QT_TRANSLATE_NOOP("Cartridge", "section [%1]")).arg(Named(match.entry->key))
                              : Translated(QT_TRANSLATE_NOOP("Cartridge", "game \"%1\"")).arg(Named(match.entry->key));
    // The four parts are filled in one pass, so a percent sign in a file name or key is not taken
    // for a place. A result may read: mupen64plus.ini, section [KEY], by the big-endian form's
    // MD5.
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1, %2, by the %3 form's %4"))
        .arg(DatabaseText(*match.database), entry, Word(core::FormName(match.form)), Word(core::HashName(match.hash)));
}

// The order of the checks decides which reason is shown when several hold: an image inside an
// archive is reported before an unusable name, and an unusable name before a name the file already
// has. The last sentence is reached when none of the obstacles applies.
QString RenameReason(const std::optional<core::RenamePlan>& plan)
{
    if (!plan)
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "Not in any database: there is no name to give it."));
    if (plan->insideArchive)
        return FileCauseText(core::FileCause::InsideArchive);
    if (!plan->usable)
        return RenameCauseText(core::RenameCause::UnusableName, plan->newName, plan->fault);
    if (plan->already)
        return AlreadyNamed();
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "Renames the file to \"%1\" in its folder."))
        .arg(Named(plan->newName));
}

QString RenamedTo(const std::string& newName)
{
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "renamed to \"%1\"")).arg(Named(newName));
}

QString AlreadyNamed() { return Translated(QT_TRANSLATE_NOOP("Cartridge", "The file has its database name.")); }

QString NothingToRenameTo() { return Translated(QT_TRANSLATE_NOOP("Cartridge", "not in any database; not renamed")); }

// One file and several files have separate sentences, so both can be translated whole. A count of
// 0 would take the plural form.
QString DatabasesLeftOut(std::size_t count)
{
    if (count == 1)
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "A database file could not be read; it was left out:"));
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1 database files could not be read; they were left out:"))
        .arg(count);
}

QString DatabaseFailureLine(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(fileName, reason);
}

QString NoFileManager(const QString& folder)
{
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "No file manager could be started to show the folder %1; "
                                                     "open it there by hand."))
        .arg(folder);
}

} // namespace texts
