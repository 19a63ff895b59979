#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

// How much of an output the process has written into a file it holds open
// in the directory without a name yet (an unnamed or hidden new file), or
// -1 when it holds none: its length where room was set aside ahead of the
// bytes, its allocated room where the length was set ahead of them.
inline long long WrittenSoFar(pid_t process, const std::string& directory)
{
    const std::string fds = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (error || target.rfind(directory + "/", 0) != 0 || target.find("(deleted)") == std::string::npos)
            continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return std::min<long long>(st.st_size, static_cast<long long>(st.st_blocks) * 512);
    }
    return -1;
}
