#pragma once

#include "core/cartridge/CartridgeImage.h"
#include "core/files/NameFaults.h"
#include "core/image/ByteOrder.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace core {

// Why a dump cannot take its database name, beyond the file's own failures
// (FileError: a lock, a read-only file, a changed one).
enum class RenameCause {
    UnusableName, // the entry's name cannot name a file (see NameFault)
    NameTaken,    // something of that name is in the folder already
};

// A rename that was refused: its cause, the file's name, the name it was to
// take and, for UnusableName, why that cannot be. The sentence the user
// reads is composed in texts/FailureTexts.
class RenameError : public std::runtime_error {
public:
    RenameError(RenameCause cause, std::string fileName, std::string newName, std::optional<NameFault> fault = {});

    RenameCause cause() const noexcept { return cause_; }
    const std::string& fileName() const noexcept { return fileName_; }
    const std::string& newName() const noexcept { return newName_; }
    [[nodiscard]] std::optional<NameFault> fault() const noexcept { return fault_; }

private:
    RenameCause cause_;
    std::string fileName_;
    std::string newName_;
    std::optional<NameFault> fault_;
};

// What the file at path would be called after its database entry: the
// entry's name with the extension of the order the file is read in
// (.z64, .v64, .n64), in the file's own folder.
struct RenamePlan {
    std::string newName;            // the name alone, as it would be
    bool usable = false;            // the entry's name can be a file name
    std::optional<NameFault> fault; // why not, where it cannot
    bool already = false;           // the file has that name already
    // The image is packed inside an archive, which is never renamed after
    // it (see RefuseInPlaceChange).
    bool insideArchive = false;
};
RenamePlan PlanRename(const std::string& path, ByteOrder order, const std::string& entryName);
RenamePlan PlanRename(const CartridgeImage& read, const std::string& entryName);

// What a rename did.
struct Renamed {
    std::string path;     // the file's path now
    bool renamed = false; // false: it had its database name already
};

// Rename to Database Name: gives the file read (read.path, in read.order)
// its entry's name in the folder that lists it, under the rules of a
// change: the file is opened and locked for writing while it is renamed (a
// lock of another program, a read-only file refuse it), and it must still
// be the file read, of the same size and with the same first bytes (else
// ChangedSinceLoad). Nothing is ever overwritten: a name that is taken
// refuses the rename (NameTaken), as does a name that can be no file name
// (UnusableName, with its NameFault); a link renames the link; an image inside an archive is
// refused (InsideArchive). Throws FileError or RenameError and renames
// nothing then.
Renamed RenameToDatabaseName(const CartridgeImage& read, const std::string& entryName);

} // namespace core
