// cartwerk-cli rename: Rename to Database Name, for each file.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/DatabaseOutput.h"
#include "cli/FileAnswers.h"

#include "core/archive/ImageLocation.h"
#include "core/files/FileError.h"
#include "core/tasks/DumpRename.h"
#include "texts/DatabaseTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace cli {

namespace {

FileAnswer RenameOf(const ImageArgument& argument)
{
    // An image inside an archive is never renamed after, as in the window.
    core::RefuseInPlaceChange(argument.location);
    const std::string& path = argument.name;
    const Identified identified = Identify(argument.location);
    if (identified.matches.empty())
        return Said(PrintedLine(path + ": " + texts::NothingToRenameTo().toStdString()), NotAllGood);
    core::Renamed renamed;
    try {
        renamed = core::RenameToDatabaseName(identified.image, identified.matches.front().entry->name);
    } catch (const core::FileError& failure) {
        // The window shows such a file again; a command says so.
        if (failure.cause() == core::FileCause::ChangedSinceLoad)
            throw std::runtime_error(
                QCoreApplication::translate("cli", "The file changed while it was identified; nothing was renamed.")
                    .toStdString());
        throw;
    }
    if (!renamed.renamed)
        return Said(PrintedLine(path + ": " + texts::AlreadyNamed().toStdString()));
    return Said(PrintedLine(path + ": " + texts::RenamedTo(renamed.path).toStdString()));
}

} // namespace

int RunRename(const QStringList& words)
{
    CommandParser command(
        "rename",
        QT_TRANSLATE_NOOP("cli",
                          "Gives each FILE the name its database entry has, with the extension of its byte order\n"
                          "(.z64, .v64, .n64), in its own folder, as Rename to Database Name does: under the same\n"
                          "lock and read-only rules, and never over an existing file. Exit status 0 when every\n"
                          "file has its database name now, 1 when any is in no database, 2 on errors (a rename\n"
                          "refused, a database file that cannot be read)."),
        "FILE...");
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE is given")));
    CommandDatabases();
    // One file after another: two files of one name never race for it.
    const int status = AnswerEveryFile(paths, RenameOf, {}, Jobs::OneAfterAnother);
    return std::max(status, DatabasesComplete() ? int(Done) : int(Failed));
}

} // namespace cli
