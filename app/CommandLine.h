#pragma once

#include <optional>
#include <string>

// What the program was asked at its start: `cartwerk [FILE | DIRECTORY]`,
// `--help` or `--version`. The path keeps the bytes it was given, so a name
// that is no valid UTF-8 still opens.
struct StartRequest {
    bool help = false;
    bool version = false;
    std::optional<std::string> path;
    std::string error; // a usage mistake, for standard error
};

// Reads the arguments as the program was started with them. Qt's own
// options (-platform, -style, ...) are left for QApplication, which takes
// them out of argv before the path is read.
StartRequest ReadStartRequest(int argc, char* argv[]);

// The usage text for --help, and the one line for --version.
std::string HelpText();
std::string VersionText();
