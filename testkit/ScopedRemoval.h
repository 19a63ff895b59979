#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Removes a file or a directory tree, named by its bytes, when the scope
// ends, also when a failed check ends the test early. Qt's own temporary
// directories cannot remove names that are no valid UTF-8, and a large
// scratch file must not outlive a failed test.
namespace testkit {

class ScopedRemoval {
public:
    explicit ScopedRemoval(std::string path) : path_(std::move(path)) {}
    ScopedRemoval(const ScopedRemoval&) = delete;
    ScopedRemoval& operator=(const ScopedRemoval&) = delete;
    ~ScopedRemoval()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

} // namespace testkit
