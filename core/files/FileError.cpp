/*
 * Sorts operating-system error codes into the program's own causes and builds the exception that
 * carries them. ThrowSystemError throws at once, while NotAFile returns the error for its caller
 * to throw.
 */
#include "core/files/FileError.h"

#include <cerrno>
#include <sys/stat.h>

namespace core {

namespace {

bool ParentExists(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos)
        return true; // relative to the current directory, which exists
    // For "/a.z64" the slash is at 0 and cutting there would leave an empty path, so the root is
    // named outright; "roms/a.z64" gives "roms".
    const std::string parent = slash == 0 ? std::string("/") : name.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Tagged(FileCause cause, const std::string& fileName, int systemCode)
{
    return "file cause " + std::to_string(static_cast<int>(cause)) + " (" + std::to_string(systemCode)
           + "): " + fileName;
}
} // namespace

FileCause CauseOfSystemError(int error, const std::string& fileName)
{
    switch (error) {
    // ENOENT does not tell whether the file or a directory before it is missing, so the parent is
    // looked up.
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

// The base is built first, so Tagged reads fileName before it is moved into the member.
FileError::FileError(FileCause cause, std::string fileName, int systemCode)
    : std::runtime_error(Tagged(cause, fileName, systemCode)), cause_(cause), fileName_(std::move(fileName)),
      systemCode_(systemCode)
{
}

} // namespace core
