#include "core/tasks/DumpRename.h"

#include "core/archive/ImageLocation.h"

#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/files/PathRules.h"
#include "core/files/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Whether the entry of the folder leads to the file (a link is followed,
// as the file was opened through it).
bool LeadsTo(int directory, const std::string& entry, FileIdentity file)
{
    struct stat st {};
    return ::fstatat(directory, entry.c_str(), &st, 0) == 0 && FileIdentity{st.st_dev, st.st_ino} == file;
}

// Renames within one folder and never over anything: the kernel's
// no-replace rename, or where the file system has none, a second name made
// first (which fails where the name is taken) and the old one taken away.
int RenameNoReplace(int directory, const std::string& from, const std::string& to, FileIdentity file)
{
    if (::renameat2(directory, from.c_str(), directory, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return error;
    if (::linkat(directory, from.c_str(), directory, to.c_str(), 0) != 0)
        return errno == EEXIST ? EEXIST : error; // no links here either: the rename's own reason
    // The old name goes only while it still leads to the file.
    const int unlinkError = !LeadsTo(directory, from, file)               ? EBUSY
                            : ::unlinkat(directory, from.c_str(), 0) != 0 ? errno
                                                                          : 0;
    if (unlinkError != 0)
        ::unlinkat(directory, to.c_str(), 0); // the file keeps the one name it had
    return unlinkError;
}

} // namespace

RenameError::RenameError(RenameCause cause, std::string fileName, std::string newName, std::optional<NameFault> fault)
    : std::runtime_error("rename cause " + std::to_string(static_cast<int>(cause)) + ": " + fileName), cause_(cause),
      fileName_(std::move(fileName)), newName_(std::move(newName)), fault_(fault)
{
}

RenamePlan PlanRename(const std::string& path, ByteOrder order, const std::string& entryName)
{
    RenamePlan plan;
    plan.newName = entryName + std::string(ExtensionOf(order));
    plan.fault = FileNameFault(entryName, ExtensionOf(order));
    plan.usable = !plan.fault;
    plan.already = plan.usable && FileNamePart(path) == plan.newName;
    return plan;
}

RenamePlan PlanRename(const CartridgeImage& read, const std::string& entryName)
{
    RenamePlan plan = PlanRename(read.path, read.order, entryName);
    plan.insideArchive = read.member.has_value();
    return plan;
}

Renamed RenameToDatabaseName(const CartridgeImage& read, const std::string& entryName)
{
    RefuseInPlaceChange(read.path, read.member);
    const RenamePlan plan = PlanRename(read, entryName);
    if (!plan.usable)
        throw RenameError(RenameCause::UnusableName, read.path, entryName, plan.fault);
    if (plan.already)
        return {read.path, false};

    // Locked as for a change: no program that locks it has it open meanwhile.
    CheckedFile file = CheckedFile::OpenExisting(read.path);
    CheckStillAsRead(read, file);
    const std::string folder = DirectoryPart(read.path);
    // The folder is reached as the file was, under the rule for planted links.
    const ResolvedName at = ResolveFolder(read.path);
    const UniqueFd& directory = at.directory;
    const std::string& entry = at.entry;
    // The name in the folder may have come to lead elsewhere since it was opened.
    if (!LeadsTo(directory.Get(), entry, file.Identity()))
        throw FileError(FileCause::ChangedSinceLoad, read.path);
    if (const int error = RenameNoReplace(directory.Get(), entry, plan.newName, file.Identity())) {
        if (error == EEXIST)
            throw RenameError(RenameCause::NameTaken, read.path, plan.newName);
        ThrowSystemError(error, read.path);
    }
    // Another program may have put a file of its own under the old name in
    // the instant before the rename: that one is given its name back.
    if (!LeadsTo(directory.Get(), plan.newName, file.Identity())) {
        ::renameat2(directory.Get(), plan.newName.c_str(), directory.Get(), entry.c_str(), RENAME_NOREPLACE);
        throw FileError(FileCause::ChangedSinceLoad, read.path);
    }
    file.Close();
    // A name without a folder stays one: it counts from the current directory.
    return {folder.empty() ? plan.newName : JoinDirectoryAndName(folder, plan.newName), true};
}

} // namespace core
