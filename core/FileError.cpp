/*
 * Builds the message that a file failure shows and keeps its parts beside it. The constructor
 * passes cause, name and system code through Compose to std::runtime_error, so the text is settled
 * once, when the error is made.
 */
#include "core/FileError.h"

#include <cstring>

namespace core {

std::string DescribeCause(FileCause cause, int systemCode)
{
    switch (cause) {
    case FileCause::NotFound: return "File not found.";
    case FileCause::PathNotFound: return "Path not found.";
    case FileCause::TooManyOpen: return "Too many open files.";
    case FileCause::AccessDenied: return "Access denied.";
    case FileCause::Sharing:
        return "Sharing violation: the file is in use by this or another program.";
    case FileCause::ShortRead: return "Read beyond end of file.";
    case FileCause::ShortWrite: return "Disk full: not all bytes could be written.";
    case FileCause::NoFileSelected: return "No file is selected.";
    case FileCause::NoOutputName: return "No output file is named.";
    case FileCause::Other: break;
    }
    // Reached for Other, the one listed cause without a sentence of its own; every other case
    // ignores systemCode. On Linux, code 2 gives "System error 2: No such file or directory."
    return "System error " + std::to_string(systemCode) + ": " + std::strerror(systemCode) + ".";
}

namespace {
std::string Compose(FileCause cause, const std::string& fileName, int systemCode)
{
    std::string text = DescribeCause(cause, systemCode);
    if (!fileName.empty())
        text += "\n\nFile: " + fileName;
    return text;
}
} // namespace

// The base class is initialized before the members, so Compose has read fileName before it is
// moved into fileName_.
FileError::FileError(FileCause cause, std::string fileName, int systemCode)
    : std::runtime_error(Compose(cause, fileName, systemCode))
    , cause_(cause)
    , fileName_(std::move(fileName))
    , systemCode_(systemCode)
{
}

} // namespace core
