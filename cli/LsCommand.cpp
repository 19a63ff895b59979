// cartwerk-cli ls: the Collection window's table of the folders of a library.

#include "cli/CollectionOutput.h"
#include "cli/CollectionScanning.h"
#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/DatabaseOutput.h"
#include "cli/Output.h"

namespace cli {

// Checks the options and the directories first, then loads the databases, scans, and prints the
// whole table in one go.
int RunLs(const QStringList& words)
{
    CommandParser command(
        "ls",
        QT_TRANSLATE_NOOP("cli",
                          "Prints the Collection window's table of the DIRs: a row per file (the file list's files)\n"
                          "and per image inside an archive (\"ARCHIVE » MEMBER\"), with its header, the hashes of\n"
                          "the images and what the dump databases call them; with several DIRs, each row's\n"
                          "folder first. Aligned columns without the hashes, --csv as the window's Export writes\n"
                          "it, or --json one array of an object per row. Exit status 0, or 2 when a DIR or any\n"
                          "file cannot be read."),
        "DIR...", QT_TRANSLATE_NOOP("cli", "A directory of images and archives."));
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("json"), TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per row."))});
    parser.addOption(
        {QStringLiteral("csv"), TrText(QT_TRANSLATE_NOOP("cli", "CSV, as the Collection window exports it."))});
    parser.addOption(RecursiveOption());
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no DIR is given")));
    const bool json = command.IsSet(QStringLiteral("json"));
    const bool csv = command.IsSet(QStringLiteral("csv"));
    if (json && csv)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--json or --csv, not both")));
    // Tested before the databases are loaded, so a DIR that cannot be scanned ends the command
    // without that work.
    if (!AllScannable(paths))
        return Failed;

    const core::LoadedDatabases& databases = CommandDatabases(); // a file left out is said here
    // The shared_ptr is built on an empty owner: it points at the index but neither counts nor
    // deletes it. The index stays with the databases, which therefore have to outlive the scanned
    // library.
    const ScannedLibrary library =
        ScanLibrary(paths, command.IsSet(QStringLiteral("recursive")),
                    std::shared_ptr<const core::DumpIndex>(std::shared_ptr<void>(), &databases.index));
    // With one DIR the folder would be the same in each row, so the CSV and the text show it only
    // for two or more.
    const bool folders = paths.size() > 1;
    // At most one of json and csv is set here, so the order of the choice does not matter.
    Out(json  ? CollectionJson(library.rows, databases.index)
        : csv ? CollectionCsv(library.rows, folders)
              : CollectionText(library.rows, folders));
    // The rows that could be read have been printed by now; a database left out or an unreadable
    // file only turns the exit status into 2.
    return DatabasesComplete() && library.complete ? Done : Failed;
}

} // namespace cli
