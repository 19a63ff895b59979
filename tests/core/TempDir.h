#pragma once

#include "testkit/FileBytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A scratch directory for one test, removed with everything in it; in the
// system's temporary directory unless another is given.
class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    // A fixture of that name in it (testkit::WriteFile); its path.
    std::string Write(const std::string& name, std::string_view bytes) const
    {
        return testkit::WriteFile(Path(name), bytes);
    }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        return testkit::WriteFile(Path(name), bytes);
    }
    // The names in the directory itself, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path root_;
};
