/*
 * Finds the dump databases on disk and loads them into one index. The files are listed, read side
 * by side with a reader chosen by extension, and added to the index one at a time. A file that
 * cannot be read becomes a failure beside the others and does not stop them.
 */
#include "core/database/DatabaseFiles.h"

#include "core/database/DatabaseError.h"
#include "core/database/LogiqxDat.h"
#include "core/database/MupenIni.h"
#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/places/XdgPlaces.h"
#include "core/threads/ForEachInOrder.h"

#include <sys/stat.h>
#include <variant>

namespace core {

namespace {

using Outcome = std::variant<DumpDatabase, DatabaseFailure>;

// Keeps the exception itself, so that whoever reports the failure can rethrow it and see its type.
Outcome ReadOrFailure(const std::string& path)
{
    try {
        return ReadDatabaseFile(path);
    } catch (const std::exception&) { // the file's, the database's; out of memory, no thread to spare
        return DatabaseFailure{path, std::current_exception()};
    }
}

} // namespace

std::string UserDatabaseFolder() { return DataHome() + "/cartwerk/databases"; }

std::string MakeUserDatabaseFolder()
{
    const std::string folder = UserDatabaseFolder();
    MakeDirectories(folder);
    return folder;
}

std::vector<std::string> ListDatabaseFiles(const std::string& systemIni, const std::string& folder)
{
    std::vector<std::string> files;
    struct stat st {};
    // The system's ini goes first in the list; where there is none, it is left out without an
    // error.
    if (!systemIni.empty() && ::stat(systemIni.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        files.push_back(systemIni);
    for (const std::string& name : ListOrdinaryFiles(folder)) {
        const std::string extension = FoldedExtension(name);
        if (extension == ".ini" || extension == ".dat" || extension == ".xml")
            files.push_back(folder + "/" + name);
    }
    return files;
}

std::vector<std::string> ListDatabaseFiles() { return ListDatabaseFiles(SystemMupenIni, UserDatabaseFolder()); }

DumpDatabase ReadDatabaseFile(const std::string& path)
{
    // Everything but .ini is read as a DAT, so a path from elsewhere with an unknown extension
    // goes there too.
    return FoldedExtension(path) == ".ini" ? ReadMupenIni(path) : ReadLogiqxDat(path);
}

LoadedDatabases LoadDatabases(const std::vector<std::string>& files)
{
    // Read at once, and so held in memory at once before they join the index.
    Spread spread;
    // Bounds the memory, as it is also passed below as the last argument.
    spread.most = 8;
    LoadedDatabases loaded;
    ForEachInOrder<Outcome>(
        files.size(), spread, [&](std::size_t index) { return ReadOrFailure(files[index]); },
        [&](std::size_t, Outcome& outcome) {
            if (auto* failure = std::get_if<DatabaseFailure>(&outcome)) {
                loaded.failures.push_back(std::move(*failure));
                return;
            }
            auto& database = std::get<DumpDatabase>(outcome);
            // The notices are taken out, each with a copy of the path, before the database is
            // moved into the index.
            for (DatabaseNotice& notice : database.notices)
                loaded.notices.push_back({database.info.path, std::move(notice)});
            loaded.index.Add(std::move(database));
        },
        spread.most);
    return loaded;
}

LoadedDatabases LoadDatabases() { return LoadDatabases(ListDatabaseFiles()); }

} // namespace core
