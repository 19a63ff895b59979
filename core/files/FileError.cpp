#include "core/files/FileError.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace core {

std::string DescribeCause(FileCause cause, int systemCode)
{
    switch (cause) {
    case FileCause::NotFound: return "File not found.";
    case FileCause::PathNotFound: return "Path not found.";
    case FileCause::TooManyOpen: return "Too many open files.";
    case FileCause::AccessDenied: return "Access denied.";
    case FileCause::IsDirectory: return "Is a directory.";
    case FileCause::Sharing:
        return "Sharing violation: the file is in use by this or another program.";
    case FileCause::ShortRead: return "Read beyond end of file.";
    case FileCause::ShortWrite: return "Disk full: not all bytes could be written.";
    case FileCause::NoFileSelected: return "No file is selected.";
    case FileCause::NoOutputName: return "No output file is named.";
    case FileCause::NotAnImage: return "This is no 8 MiB or 16 MiB image; nothing was written.";
    case FileCause::HeaderNotLoaded: return "The header of this file was not loaded; nothing was written.";
    case FileCause::ChangedSinceLoad:
        return "The image changed since it was loaded; nothing was written. It is loaded again.";
    case FileCause::Unstorable:
        return "A field holds a character that the header cannot store; nothing was written.";
    case FileCause::LengthChanged:
        return "The file changed its length while it was converted; no output was written.";
    case FileCause::MemberTooLarge:
        return "The file inside the archive unpacks to more than 1 GiB, more than any cartridge holds; it is not read.";
    case FileCause::MemberRatio:
        return "The file inside the archive unpacks to more than 1,000 times its packed size; it is not read.";
    case FileCause::MemberPath:
        return "The file inside the archive is named with \"..\" or from the root; it is not read.";
    case FileCause::MemberEncrypted: return "The file inside the archive is encrypted; it cannot be read.";
    case FileCause::ArchiveDamaged:
        return "The archive is damaged: it is cut short, or its bytes do not match their check sums. Nothing was "
               "taken from it.";
    case FileCause::ArchiveUnsupported:
        return "The archive is of a kind, or packed by a method, that cannot be read here.";
    case FileCause::ArchiveTooLong:
        return "The archive lists more than 10,000 files, or a directory of more than 16 MiB; it is not read.";
    case FileCause::ArchiveOverlaps:
        return "The archive's files overlap one another, as in a zip bomb; it is not read.";
    case FileCause::ArchiveTooMuch:
        return "The archive unpacks to more than 4 GiB, or more than 1,000 times its own size, in all; no more of "
               "it is read.";
    case FileCause::ArchiveChanged:
        return "The archive changed since its files were listed; nothing was taken from it. List it again.";
    case FileCause::InsideArchive: return "This image is inside an archive; convert it out first.";
    case FileCause::NoImageInArchive: return "The archive holds no cartridge image.";
    case FileCause::SeveralImages:
        return "The archive holds several cartridge images, and none of them was chosen.";
    case FileCause::OutputExists: return "The file exists already; nothing was written.";
    case FileCause::OutputIsInput: return "The output is the image itself; choose another name.";
    case FileCause::UnknownOrder:
        return "The file's first word shows none of the three byte orders, so its order cannot be changed; "
               "only its pairs can be swapped.";
    case FileCause::Cancelled: return "The reading was cancelled; nothing was taken from the archive.";
    case FileCause::Other: break;
    }
    return "System error " + std::to_string(systemCode) + ": " + std::strerror(systemCode) + ".";
}

namespace {

bool ParentExists(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos)
        return true; // relative to the current directory, which exists
    const std::string parent = slash == 0 ? std::string("/") : name.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Compose(FileCause cause, const std::string& fileName, int systemCode)
{
    std::string text = DescribeCause(cause, systemCode);
    if (!fileName.empty())
        text += "\n\nFile: " + fileName;
    return text;
}
} // namespace

FileCause CauseOfSystemError(int error, const std::string& fileName)
{
    switch (error) {
    case ENOENT: return ParentExists(fileName) ? FileCause::NotFound : FileCause::PathNotFound;
    case ENOTDIR: return FileCause::PathNotFound;
    case EMFILE:
    case ENFILE: return FileCause::TooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileCause::AccessDenied;
    case EISDIR: return FileCause::IsDirectory;
    case ENOSPC:
    case EDQUOT: return FileCause::ShortWrite;
    default: return FileCause::Other;
    }
}

void ThrowSystemError(int error, const std::string& fileName)
{
    throw FileError(CauseOfSystemError(error, fileName), fileName, error);
}

FileError NotAFile(std::string fileName, unsigned mode)
{
    if (S_ISDIR(mode))
        return FileError(FileCause::IsDirectory, std::move(fileName), EISDIR);
    return FileError(FileCause::AccessDenied, std::move(fileName), EINVAL);
}

FileError::FileError(FileCause cause, std::string fileName, int systemCode)
    : std::runtime_error(Compose(cause, fileName, systemCode))
    , cause_(cause)
    , fileName_(std::move(fileName))
    , systemCode_(systemCode)
{
}

} // namespace core
