#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testkit {

// Points the program's configuration, data and cache directories at a
// scratch directory of the running test or benchmark, removed when it ends:
// nothing a test does may read or change what the user's own program keeps
// (the directory it remembers, the windows' places, the databases, the hash
// cache). Every test program has one from its start (testkit/ScratchHome.cpp);
// a benchmark makes its own before the program's windows.
class ScratchSettings {
public:
    ScratchSettings()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cartwerk-scratch-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch directory in " + pattern);
        root_ = pattern;
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            std::string folder = variable;
            for (char& c : folder)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ::setenv(variable, (root_ / folder).c_str(), 1);
        }
        // The programs a test starts speak the program's own English, which
        // the tests compare, whatever the desktop's language is.
        ::setenv("LANGUAGE", "C", 1);
    }
    ~ScratchSettings()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    std::filesystem::path root_;
};

} // namespace testkit
