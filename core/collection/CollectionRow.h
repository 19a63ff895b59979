#pragma once

#include "core/cartridge/CartridgeInfo.h"
#include "core/collection/HashCache.h"
#include "core/database/DumpEntry.h"
#include "core/database/DumpHashes.h"
#include "core/database/DumpIndex.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace core {

// How far a file of a collection has been read. A scan reads every file's
// header first and hashes the images after, so that the table is filled
// long before the last image is read whole.
enum class RowStage {
    Listed,     // only its name is known
    HeaderRead, // its facts (or why it could not be read) are known
    Done,       // its hashes and what the databases call it too, or it needs none
    Left,       // the scan was cancelled before it was done
};

// What the databases call a file: the best entry its hashes match.
struct DumpIdentity {
    std::optional<DumpStatus> status; // nothing when no entry matched
    std::string name;                 // the entry's name, where one matched
    bool operator==(const DumpIdentity&) const = default;
};

// One file of a collection, as far as it has been read.
struct CollectionRow {
    std::string name; // below the scanned directory, its parts joined by '/', as stored
    RowStage stage = RowStage::Listed;
    std::optional<CartridgeFacts> facts;
    // Why the file could not be read (its FileError, which texts/FailureTexts
    // says); a file that failed is done.
    std::exception_ptr failure;
    std::optional<DumpHashes> hashes;
    bool hashesFromCache = false;
    std::optional<DumpIdentity> identity;
};

// Whether a file is a dump that databases may list and so is worth reading
// whole: its first word or its boot code tells its order. An archive, or a
// file that tells neither (a save, a text, a video), is not, and is neither
// hashed nor looked up.
[[nodiscard]] bool IsDumpImage(const CartridgeFacts& facts);

// Reads the row's header from the first bytes of the file at path (the
// buffers of image serve from one file to the next); a failure becomes the
// row's reason. Never throws.
void ReadRowHeader(CollectionRow& row, const std::string& path, CartridgeImage& image);

// Hashes a dump image (through the cache, when there is one) and looks it up
// in the index (none: no database is loaded, and nothing matches). A failure
// becomes the row's reason; cancelled leaves the row as it was. Never
// throws.
void HashRow(CollectionRow& row, const std::string& path, HashCache* cache, const DumpIndex* index,
             const std::function<bool()>& cancelled);

// The best entry the hashes match in the index, if any.
DumpIdentity Identify(const DumpIndex* index, const DumpHashes& hashes);

} // namespace core
