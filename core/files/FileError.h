#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Why a file operation failed. The causes keep their meaning on every
// platform; the operating system's own code is kept for Other.
enum class FileCause {
    NotFound,         // the file does not exist
    PathNotFound,     // a directory on the way to it does not exist
    TooManyOpen,      // the process or the system is out of file handles
    AccessDenied,     // no permission, a read-only file or medium, a pipe or a device
    IsDirectory,      // a name that should lead to a file leads to a directory
    Sharing,          // another open of the file holds it against this access
    ShortRead,        // an exact read got fewer bytes than it asked for
    ShortWrite,       // a write stored fewer bytes than it was handed
    NoInputName,      // an input was asked for with an empty name
    NoOutputName,     // an output was asked for with an empty name
    NotAnImage,       // a header change on a file that is no 8 or 16 MiB image
    ChangedSinceLoad, // a header change on an image that changed after its load
    LengthChanged,    // the input changed its length while it was read
    // A file packed inside an archive, read in memory and never unpacked to
    // disk, and the archive it is in:
    MemberTooLarge,     // the packed file unpacks to more than 1 GiB
    MemberRatio,        // it unpacks to more than 1,000 times its packed size
    MemberPath,         // its name climbs out of the archive ("..", or from the root)
    MemberEncrypted,    // it is encrypted
    ArchiveDamaged,     // the archive is cut short, its bytes fail their check sums, or it is no archive
    ArchiveUnsupported, // a kind of archive or a packing method that libarchive cannot read
    ArchiveTooLong,     // its list of files is beyond what the listing holds
    ArchiveOverlaps,    // two of its files share packed bytes (a zip bomb's trick)
    ArchiveTooMuch,     // it unpacks to more than 4 GiB, or 1,000 times its size, in all
    ArchiveChanged,     // the archive changed since its files were listed
    InsideArchive,      // a change in place of an image that is packed inside an archive
    NoImageInArchive,   // an image was wanted from an archive that holds none
    SeveralImages,      // an image was wanted from an archive that holds several, and none was chosen
    OutputExists,       // an output that is not to replace a file of its name found one there
    OutputIsInput,      // an output whose name leads to the file it is made from (or a view of it)
    UnknownOrder,       // a conversion to a byte order of a file whose first word shows none
    Cancelled,          // the user stopped the reading (see ArchiveWatch)
    Other,              // any other operating-system error
};

// A failed file operation: its cause, the file's name and, for Other, the
// operating system's error code. The sentence the user reads is composed in
// texts/FailureTexts; what() names the cause's number and the file, for logs.
class FileError : public std::runtime_error {
public:
    FileError(FileCause cause, std::string fileName, int systemCode = 0);

    FileCause cause() const noexcept { return cause_; }
    const std::string& fileName() const noexcept { return fileName_; }
    int systemCode() const noexcept { return systemCode_; }

private:
    FileCause cause_;
    std::string fileName_;
    int systemCode_;
};

// The cause that an operating-system error code stands for, for a call on
// the named file.
FileCause CauseOfSystemError(int error, const std::string& fileName);
// Throws the FileError for an operating-system error code.
[[noreturn]] void ThrowSystemError(int error, const std::string& fileName);

// The refusal of a name that leads to something other than a regular file,
// of that type (st_mode): IsDirectory for a directory, AccessDenied for a
// pipe, a device or a socket, which are never opened.
FileError NotAFile(std::string fileName, unsigned mode);

} // namespace core
