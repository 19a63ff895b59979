#pragma once

#include "core/collection/CollectionRow.h"
#include "core/database/DumpIndex.h"

#include <QCommandLineOption>

#include <memory>
#include <string>
#include <vector>

// The scan of a library's folders that ls and missing print: the window's
// scan, through the cache the window uses, waited for.
namespace cli {

// -r, --recursive: every directory below each one given too.
QCommandLineOption RecursiveOption();

// Whether every directory can be scanned; each that cannot is said on
// standard error, in the windows' words.
bool AllScannable(const std::vector<std::string>& directories);

struct ScannedLibrary {
    std::vector<core::CollectionRow> rows; // in the order of the listing
    bool complete = true;                  // no folder skipped and no file that could not be read
};

// Scans the directories, each with every sub-directory where asked, and
// says on standard error every folder that could not be listed
// ("cartwerk-cli: roms/locked: folder skipped: Access denied.") and every
// file that could not be read.
ScannedLibrary ScanLibrary(const std::vector<std::string>& directories, bool subdirectories,
                           std::shared_ptr<const core::DumpIndex> index);

} // namespace cli
