// cartwerk-cli ls: the Collection window's table of a directory.

#include "cli/CollectionOutput.h"
#include "texts/FailureTexts.h"
#include "cli/CommandParser.h"
#include "cli/DatabaseOutput.h"
#include "cli/Commands.h"
#include "cli/Output.h"

#include "core/collection/CollectionScan.h"
#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace cli {

namespace {

// Why a directory cannot be scanned, in the windows' words; nothing when it can.
std::optional<core::FileError> Unscannable(const std::string& directory)
{
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0)
        return core::FileError(core::CauseOfSystemError(errno, directory), directory, errno);
    if (!S_ISDIR(st.st_mode))
        return core::FileError(core::FileCause::PathNotFound, directory, ENOTDIR);
    if (!core::IsReadableDirectory(directory))
        return core::FileError(core::FileCause::AccessDenied, directory, EACCES);
    return std::nullopt;
}

} // namespace

int RunLs(const QStringList& words)
{
    CommandParser command("ls",
                          QT_TRANSLATE_NOOP("cli", "Prints the Collection window's table of DIR: a row per file (the file list's files),\n"
                          "with its header, the hashes of the images and what the dump databases call them.\n"
                          "Aligned columns without the hashes, --csv as the window's Export writes it, or --json\n"
                          "one array of an object per file. Exit status 0, or 2 when DIR or any file cannot be read."),
                          "DIR", QT_TRANSLATE_NOOP("cli", "A directory."));
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("json"), TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per file."))});
    parser.addOption({QStringLiteral("csv"), TrText(QT_TRANSLATE_NOOP("cli", "CSV, as the Collection window exports it."))});
    parser.addOption({{QStringLiteral("r"), QStringLiteral("recursive")},
                      TrText(QT_TRANSLATE_NOOP("cli", "Include the files of every sub-directory."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.size() != 1)
        return command.Mistake(Tr(paths.empty() ? QT_TRANSLATE_NOOP("cli", "no DIR is given") : QT_TRANSLATE_NOOP("cli", "one DIR only")));
    const bool json = command.IsSet(QStringLiteral("json"));
    const bool csv = command.IsSet(QStringLiteral("csv"));
    if (json && csv)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--json or --csv, not both")));
    const std::string& directory = paths.front();
    if (const auto why = Unscannable(directory)) {
        Complain(directory, *why);
        return Failed;
    }

    const core::LoadedDatabases& databases = CommandDatabases(); // a file left out is said here
    core::CollectionScan::Settings settings;
    settings.directory = directory;
    settings.subdirectories = command.IsSet(QStringLiteral("recursive"));
    settings.cache = [] { return &CommandHashCache(); };
    settings.index = std::shared_ptr<const core::DumpIndex>(std::shared_ptr<void>(), &databases.index); // lives to the end
    core::CollectionScan scan(std::move(settings));
    scan.Wait();

    const std::vector<core::CollectionRow>& rows = scan.Rows();
    Out(json ? CollectionJson(rows, databases.index) : csv ? CollectionCsv(rows) : CollectionText(rows));
    int status = DatabasesComplete() ? Done : Failed;
    for (const core::SkippedFolder& folder : scan.Changes().progress.skipped) {
        const std::string path = folder.name.empty() ? directory : core::JoinDirectoryAndName(directory, folder.name);
        Complain(path, Tr(QT_TRANSLATE_NOOP("cli", "folder skipped: %1"), {texts::FileCauseText(folder.cause, folder.systemCode).toStdString()}));
        status = Failed;
    }
    for (const core::CollectionRow& row : rows) {
        if (row.failure) {
            Complain(core::JoinDirectoryAndName(directory, row.name), texts::FailureCause(row.failure).toStdString());
            status = Failed;
        }
    }
    return status;
}

} // namespace cli
