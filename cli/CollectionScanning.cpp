/*
 * Tests directories before a scan, then runs one scan to its end and reports what it had to leave
 * out. AllScannable complains of the directories given that cannot be opened at all. ScanLibrary
 * does not repeat that test, but says each skipped folder and each failed row on standard error
 * and clears complete, so that a caller can tell a partial library from a whole one.
 */
#include "cli/CollectionScanning.h"
#include "texts/FailureTexts.h"

#include "cli/DatabaseOutput.h"
#include "cli/Output.h"

#include "core/collection/CollectionScan.h"
#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace cli {

namespace {

// Why a directory cannot be scanned, in the windows' words; nothing when it can.
std::optional<core::FileError> Unscannable(const std::string& directory)
{
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0)
        return core::FileError(core::CauseOfSystemError(errno, directory), directory, errno);
    // stat follows links, so a link to a directory passes. The call itself succeeded and set no
    // error, so ENOTDIR is supplied here.
    if (!S_ISDIR(st.st_mode))
        return core::FileError(core::FileCause::PathNotFound, directory, ENOTDIR);
    if (!core::IsReadableDirectory(directory))
        return core::FileError(core::FileCause::AccessDenied, directory, EACCES);
    return std::nullopt;
}

} // namespace

QCommandLineOption RecursiveOption()
{
    return {{QStringLiteral("r"), QStringLiteral("recursive")},
            TrText(QT_TRANSLATE_NOOP("cli", "Include the files of every sub-directory."))};
}

bool AllScannable(const std::vector<std::string>& directories)
{
    bool all = true;
    // No early return, so one run names every directory that fails.
    for (const std::string& directory : directories) {
        if (const auto why = Unscannable(directory)) {
            Complain(directory, *why);
            all = false;
        }
    }
    return all;
}

ScannedLibrary ScanLibrary(const std::vector<std::string>& directories, bool subdirectories,
                           std::shared_ptr<const core::DumpIndex> index)
{
    core::CollectionScan::Settings settings;
    for (const std::string& directory : directories)
        settings.folders.push_back({directory, subdirectories});
    settings.cache = [] { return &CommandHashCache(); };
    settings.index = std::move(index);
    core::CollectionScan scan(std::move(settings));
    scan.Wait();

    ScannedLibrary library;
    library.rows = scan.Rows();
    // Sorted before the failed rows are reported below, so that their lines come in the listing's
    // order too.
    core::SortInListingOrder(library.rows);
    for (const core::SkippedFolder& folder : scan.Changes().progress.skipped) {
        // folder.folder is an index into directories, because settings.folders was filled in the
        // same order; an empty name means the given directory itself.
        const std::string& directory = directories[folder.folder];
        const std::string path = folder.name.empty() ? directory : core::JoinDirectoryAndName(directory, folder.name);
        Complain(path, Tr(QT_TRANSLATE_NOOP("cli", "folder skipped: %1"),
                          {texts::FileCauseText(folder.cause, folder.systemCode).toStdString()}));
        library.complete = false;
    }
    for (const core::CollectionRow& row : library.rows) {
        // A failed row is reported but stays in library.rows.
        if (row.failure) {
            Complain(core::RowFullName(row), texts::FailureCause(row.failure).toStdString());
            library.complete = false;
        }
    }
    return library;
}

} // namespace cli
