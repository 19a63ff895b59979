#pragma once

#include "core/archive/ImageLocation.h"

#include "core/cartridge/CartridgeImage.h"
#include "core/database/DatabaseFiles.h"
#include "core/hashes/HashCache.h"
#include "core/hashes/KnownHashes.h"

#include <QJsonObject>

#include <string>
#include <vector>

// What the commands say of a file's matches in the dump databases, and the
// databases and hash cache they share within one run.
namespace cli {

// The databases of the places the window reads, loaded at the first call;
// a file left out is said on standard error then, and DatabasesComplete
// is false from then on.
const core::LoadedDatabases& CommandDatabases();
bool DatabasesComplete();

// The hash cache the window uses ($XDG_CACHE_HOME), opened at the first call.
core::HashCache& CommandHashCache();

// The hashes of the image (a file, or one inside an archive) as the window
// reads it, from the cache where it has them, and the entries they match,
// best first.
struct Identified {
    core::CartridgeImage image;
    std::vector<core::DumpMatch> matches;
};
Identified Identify(const core::ImageLocation& image);

// The Database group's lines as Copy All puts them, each ended by LF.
std::string DatabaseText(const std::vector<core::DumpMatch>& matches);
// The same for scripts, in untranslated words: "status" always, the rest
// null where nothing matched (or the database lists none).
QJsonObject DatabaseJson(const std::vector<core::DumpMatch>& matches);

// Whether the best match is a good enough answer: one that is not a bad dump.
bool IdentifiedGood(const std::vector<core::DumpMatch>& matches);

} // namespace cli
