#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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
    std::string Write(const std::string& name, const std::string& bytes) const;
    static std::string Read(const std::string& path);
    // The names in the directory itself, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path root_;
};
