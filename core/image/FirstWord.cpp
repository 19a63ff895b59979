/*
 * Reads a file's first four bytes with pread and lets DetectByteOrder judge them.
 */
#include "core/image/FirstWord.h"

#include "core/files/CheckedFile.h"

#include <cerrno>
#include <unistd.h>

namespace core {

ByteOrder FirstWordOrder(const CheckedFile& file)
{
    unsigned char word[4];
    ssize_t got;
    do {
        got = ::pread(file.Descriptor(), word, sizeof word, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        ThrowSystemError(errno, file.Name());
    // A short file gives got below 4 and leaves the rest of word unset.
    return DetectByteOrder(word, static_cast<std::size_t>(got));
}

} // namespace core
