#pragma once

#include "core/archive/ArchiveMember.h"
#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/database/DumpEntry.h"
#include "core/database/DumpHashes.h"
#include "core/database/DumpIndex.h"
#include "core/hashes/HashCache.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    // Only the CRC-32 and size its zip states matched: the image is not
    // hashed yet, and its own hashes may still say otherwise.
    bool fromStatedCrc = false;
    // What the first of the matching entries that lists it says of the
    // game (an ini lists them, a DAT never does).
    std::optional<unsigned> players = {};
    std::optional<DumpSaveType> saveType = {};
    std::optional<Accessories> accessories = {};
    bool operator==(const DumpIdentity&) const = default;
};

// An image packed inside the archive a row's name leads to.
struct PackedRow {
    ArchiveKind kind = ArchiveKind::Zip;
    ArchiveMember member;
    FileStamp archive; // the archive as its listing found it
};

// One file of a collection, as far as it has been read: a file of its own,
// an image inside an archive (each image its own row), or an archive that
// holds none or cannot be read.
struct CollectionRow {
    std::string name; // below its folder, its parts joined by '/', as stored; an archive's for its images
    RowStage stage = RowStage::Listed;
    std::optional<CartridgeFacts> facts;
    // Why the file could not be read (its FileError, which texts/FailureTexts
    // says); a file that failed is done.
    std::exception_ptr failure;
    std::optional<DumpHashes> hashes;
    bool hashesFromCache = false;
    std::optional<DumpIdentity> identity;
    std::string folder = {}; // the folder of the library it lies in, as given
    std::size_t listed = 0;  // its file's place in the listing of every folder
    std::optional<PackedRow> packed = {};
    bool noImage = false;     // an archive that holds no cartridge image
    std::size_t sameDump = 0; // how many other rows are the same dump (the same big-endian SHA-1)
    // When the file (for an image inside an archive, the archive) was last
    // written, as its header's read found it.
    std::optional<std::int64_t> modifiedNs = {};
};

// The file the row's name leads to (the archive, for an image inside one),
// and the row as lists name it below its folder: "set.zip » game.z64" for
// an image inside an archive.
std::string RowPath(const CollectionRow& row);
std::string RowName(const CollectionRow& row);
// The row as failures and lists of a whole library name it: its name
// joined to its folder ("/games/set.zip » game.z64").
std::string RowFullName(const CollectionRow& row);
// Where the row's image lies, for what opens it.
ImageLocation RowLocation(const CollectionRow& row);

// Whether a file is a dump that databases may list and so is worth reading
// whole: its first word or its boot code tells its order. An archive, or a
// file that tells neither (a save, a text, a video), is not, and is neither
// hashed nor looked up.
[[nodiscard]] bool IsDumpImage(const CartridgeFacts& facts);

// Reads the row's header from the first bytes of the file at path (the
// buffers of image serve from one file to the next); a failure becomes the
// row's reason. Never throws.
void ReadRowHeader(CollectionRow& row, const std::string& path, CartridgeImage& image);

// The rows of an archive whose own row's header was read: one for each
// image inside it, in its order, read on one pass (see ArchiveWalk), each
// with its header, looked up in the index by the CRC-32 its zip states,
// and hashed already where the cache holds it; a file the archive refuses
// (encrypted, too large) is a row with its reason. An archive that holds no
// image is its own row, noImage; one that cannot be read, or whose pass
// ends in damage, its own row with the reason (after the images found
// before). Cancelled stops at the next file, with the rows so far. Never
// throws.
std::vector<CollectionRow> ReadArchiveRows(const CollectionRow& archive, HashCache* cache, const DumpIndex* index,
                                           CartridgeImage& image, const std::function<bool()>& cancelled);

// Hashes a dump image (through the cache, when there is one) and looks it up
// in the index (none: no database is loaded, and nothing matches). A failure
// becomes the row's reason; cancelled leaves the row as it was. Never
// throws.
void HashRow(CollectionRow& row, const std::string& path, HashCache* cache, const DumpIndex* index,
             const std::function<bool()>& cancelled);

// Hashes the images of one archive that the rows stand for, on one pass
// over it, each through the cache, checked against its zip's CRC-32 (a
// disagreement is damage) and looked up; each row goes to done with its
// place in rows as soon as it is done. A row the pass does not come to
// fails as the pass did, or as an archive changed since its listing (also
// one whose archive is not as it was listed). Cancelled stops at the next
// block, the rows not done left as they were. Never throws.
void HashArchiveRows(std::vector<CollectionRow> rows, HashCache* cache, const DumpIndex* index,
                     const std::function<bool()>& cancelled,
                     const std::function<void(std::size_t, CollectionRow)>& done);

// The best entry the hashes match in the index, if any.
DumpIdentity Identify(const DumpIndex* index, const DumpHashes& hashes);
// What the index calls the row: by its hashes, or, until it is hashed, by
// the CRC-32 and size its zip states (in the form the image is stored in),
// where an entry of that form lists them; nothing for a row that failed or
// is no image.
void IdentifyRow(CollectionRow& row, const DumpIndex* index);

// The rows in the order of their files in the listing, the images of an
// archive in its order and the archive's own row after them.
void SortInListingOrder(std::vector<CollectionRow>& rows);

} // namespace core
