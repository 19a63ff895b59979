// A standard stream the caller closed keeps its number taken, so that no
// file the program opens comes to be written to as that stream.

#include "core/files/StandardStreams.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the check in a child whose streams are closed as asked; the child's
// exit status is the number of the first failed check, 0 when all held.
int InAChildWithClosed(const std::vector<int>& closed, bool hold, const std::string& file)
{
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int number : closed)
            ::close(number);
        core::ClosedStreams told;
        if (hold)
            told = core::HoldClosedStandardStreams();
        const bool said[] = {told.input, told.output, told.error};
        for (int number = 0; number < 3; ++number) {
            const bool wasClosed = std::find(closed.begin(), closed.end(), number) != closed.end();
            if (hold && said[number] != wasClosed)
                ::_exit(10 + number);
        }
        // The file a command would open next, for writing.
        const int fd = ::open(file.c_str(), O_RDWR);
        if (fd < 3)
            ::_exit(20 + (fd < 0 ? 9 : fd));
        // Standard output takes no answer.
        if (hold && std::find(closed.begin(), closed.end(), 1) != closed.end() && ::write(1, "x", 1) != -1)
            ::_exit(30);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

} // namespace

TEST(StandardStreams, AClosedStreamsNumberIsTakenByNoFile)
{
    TempDir dir;
    const std::string file = dir.Write("GAME.z64", "image bytes");
    const std::vector<std::vector<int>> cases = {{1}, {2}, {0, 1, 2}, {0, 2}, {}};
    for (const auto& closed : cases) {
        SCOPED_TRACE(closed.size());
        EXPECT_EQ(InAChildWithClosed(closed, true, file), 0);
    }
    // Without it, the file takes the lowest closed number.
    EXPECT_EQ(InAChildWithClosed({2}, false, file), 22);
    EXPECT_EQ(testkit::ReadFile(file), "image bytes");
}
