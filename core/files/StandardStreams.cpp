#include "core/files/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

// Opens /dev/null as the stream number, where that is closed; true if it was.
bool Hold(int number, int access)
{
    if (::fcntl(number, F_GETFD) != -1 || errno != EBADF)
        return false;
    // The lowest free number is the closed one, unless a lower one is
    // closed too, which was held before.
    const int fd = ::open("/dev/null", access | O_NOCTTY);
    if (fd >= 0 && fd != number) {
        ::dup2(fd, number);
        ::close(fd);
    }
    return true;
}

} // namespace

ClosedStreams HoldClosedStandardStreams()
{
    ClosedStreams closed;
    closed.input = Hold(STDIN_FILENO, O_RDONLY);
    closed.output = Hold(STDOUT_FILENO, O_RDONLY);
    closed.error = Hold(STDERR_FILENO, O_WRONLY);
    return closed;
}

} // namespace core
