// cartwerk-cli missing: a library held against one dump database, the
// Collection's Have / Miss view.

#include "cli/CollectionScanning.h"
#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/HaveMissOutput.h"
#include "cli/Output.h"

#include "core/collection/HaveMiss.h"
#include "core/database/DatabaseFiles.h"
#include "core/database/FixDat.h"
#include "texts/HaveMissTexts.h"

#include <exception>
#include <memory>

namespace cli {

// Everything that can be wrong with the command line is refused first, then the database is read,
// and only then is the library scanned, which is the long part.
int RunMissing(const QStringList& words)
{
    CommandParser command(
        "missing",
        QT_TRANSLATE_NOOP("cli",
                          "Holds the DIRs, one library, against DATABASE (a Logiqx DAT, or an .ini as\n"
                          "mupen64plus.ini): the counts, then every entry of the database with its status and the\n"
                          "file that holds it (\"ARCHIVE » MEMBER\" inside an archive), or \"missing\". --json one\n"
                          "array of an object per entry, --csv the missing as CSV, --fixdat OUT the missing as a\n"
                          "Logiqx DAT written to OUT (the counts printed). Exit status 0 when nothing is missing,\n"
                          "1 when something is, 2 when DATABASE, a DIR, a file in them or OUT cannot be read or\n"
                          "written."),
        "DATABASE DIR...", QT_TRANSLATE_NOOP("cli", "A DAT or ini file, then the directories of the library."));
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("json"),
                      TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per entry of the database."))});
    parser.addOption({QStringLiteral("csv"), TrText(QT_TRANSLATE_NOOP("cli", "The missing entries as CSV."))});
    parser.addOption({QStringLiteral("fixdat"),
                      TrText(QT_TRANSLATE_NOOP("cli", "Write the missing entries as a Logiqx DAT to OUT.")),
                      QStringLiteral("OUT")});
    parser.addOption(RecursiveOption());
    if (const auto status = command.Parse(words))
        return *status;
    std::vector<std::string> paths = command.Paths();
    // Two arguments are the least that works: the first is the database and the others are
    // directories. With one argument only the DIR is missing, and the message says so.
    if (paths.size() < 2)
        return command.Mistake(Tr(paths.empty() ? QT_TRANSLATE_NOOP("cli", "no DATABASE and DIR are given")
                                                : QT_TRANSLATE_NOOP("cli", "no DIR is given")));
    const bool json = command.IsSet(QStringLiteral("json"));
    const bool csv = command.IsSet(QStringLiteral("csv"));
    const bool fixdat = command.IsSet(QStringLiteral("fixdat"));
    // The flags add up as 0 or 1 each, so any two of them give 2 and are refused.
    if (json + csv + fixdat > 1)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--json, --csv or --fixdat, one of them")));
    const std::string output = fixdat ? command.Value(QStringLiteral("fixdat")) : std::string();
    // An empty OUT, as from an unset shell variable, is refused here instead of failing at the
    // write after the whole scan.
    if (fixdat && output.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--fixdat OUT is empty: no output is named")));
    const std::string databasePath = paths.front();
    const std::vector<std::string> directories(paths.begin() + 1, paths.end());
    if (!AllScannable(directories))
        return Failed;

    // Shared, because both the scan and the comparison are handed this same index.
    auto index = std::make_shared<core::DumpIndex>();
    try {
        // The only database added, so it is number 0 in the calls below. Adding another one before
        // it would shift that number.
        index->Add(core::ReadDatabaseFile(databasePath));
    } catch (const std::exception& failure) {
        Complain(databasePath, failure);
        return Failed;
    }
    const ScannedLibrary library = ScanLibrary(directories, command.IsSet(QStringLiteral("recursive")), index);
    // The result refers to the library by its rows, so the same rows have to be passed to the
    // output functions below.
    const core::HaveMiss compared = core::CompareWithDatabase(index, 0, library.rows);
    bool written = true;
    if (fixdat) {
        try {
            // A failed write is remembered rather than returned at once, so the counts are still
            // printed before the command ends with status 2.
            core::WriteFixDat(output, index->Database(0), compared.Missing());
        } catch (const std::exception& failure) {
            Complain(output, failure);
            written = false;
        }
        Out(texts::HaveMissCounts(compared).toStdString() + "\n");
    } else {
        // At most one of the two flags is set. The CSV holds the missing entries alone, while the
        // JSON and the text go through the comparison together with the rows.
        Out(json  ? HaveMissJson(compared, library.rows)
            : csv ? MissingCsv(compared)
                  : HaveMissText(compared, library.rows));
    }
    // Comes before the count below: an entry may look missing only because its file could not be
    // read, so an incomplete scan must not end as NotAllGood.
    if (!library.complete || !written)
        return Failed;
    // Done needs every entry present: 99 of 100 gives status 1. A database without entries
    // compares 0 with 0 and gives Done.
    return compared.present == compared.entries.size() ? Done : NotAllGood;
}

} // namespace cli
