/*
 * Turns the listed files of a collection into finished rows, in two steps. ReadRowHeader or, for
 * the images packed in an archive, ReadArchiveRows reads the headers; HashRow or HashArchiveRows
 * then adds the hashes. Between the two a row waits at HeaderRead, while one with nothing to hash
 * is Done at once. Exceptions from reading are kept in the row they concern, so one bad file does
 * not stop the others. A row is identified from its hashes or, until a packed image has them, from
 * the CRC-32 its archive states.
 */
#include "core/collection/CollectionRow.h"

#include "core/archive/ArchiveWalk.h"
#include "core/archive/MemberPath.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/hashes/KnownHashes.h"

#include <algorithm>
#include <exception>
#include <tuple>

namespace core {

namespace {

// An empty function means that nobody can cancel; calling it would throw.
bool Asked(const std::function<bool()>& cancelled) { return cancelled && cancelled(); }

// The form a file stored in that order is: what the CRC-32 of its stored
// bytes is a CRC-32 of. A little-endian file is in neither.
std::optional<DumpForm> StoredForm(ByteOrder order)
{
    switch (order) {
    case ByteOrder::BigEndian: return DumpForm::BigEndian;
    case ByteOrder::ByteSwapped: return DumpForm::ByteSwapped;
    default: break;
    }
    return std::nullopt;
}

DumpIdentity IdentityOf(const std::vector<DumpMatch>& matches, bool fromStatedCrc)
{
    // No match still makes an identity, one without a status, unlike a row whose identity is
    // unset.
    if (matches.empty())
        return {std::nullopt, {}, fromStatedCrc};
    DumpIdentity identity{matches.front().entry->status, matches.front().entry->name, fromStatedCrc};
    // Status and name come from the first match, but each other detail from the first match that
    // has it: if only the second entry knows the save type, that one is taken.
    for (const DumpMatch& match : matches) {
        if (!identity.players)
            identity.players = match.entry->players;
        if (!identity.saveType)
            identity.saveType = match.entry->saveType;
        if (!identity.accessories)
            identity.accessories = match.entry->accessories;
    }
    return identity;
}

CollectionRow MemberRow(const CollectionRow& archive, const std::shared_ptr<ArchiveWalk>& walk,
                        const ArchiveMember& member, HashCache* cache, const DumpIndex* index, CartridgeImage& image)
{
    CollectionRow row;
    row.folder = archive.folder;
    row.name = archive.name;
    row.listed = archive.listed;
    // The stamp is that of the archive as opened for this walk; HashArchiveRows compares it to
    // tell whether the archive is still the same.
    row.packed = PackedRow{walk->Kind(), member, StampOf(walk->File().Opened())};
    row.modifiedNs = row.packed->archive.modifiedNs;
    // Holds for every early way out below; only a dump whose hashes are not in the cache goes back
    // to HeaderRead.
    row.stage = RowStage::Done;
    // A refused member is not read, but keeps a row that tells the reason.
    if (member.refusal) {
        row.failure = std::make_exception_ptr(FileError(*member.refusal, walk->Path()));
        return row;
    }
    const ImageLocation location{walk->Path(), member, walk};
    try {
        ReadCartridgeImage(location, image);
        row.facts = DescribeCartridge(image);
        if (!IsDumpImage(*row.facts))
            return row;
        row.stage = RowStage::HeaderRead;
        if (const auto kept = KeptHashesOf(cache, location, row.facts->order)) {
            row.hashes = kept->hashes;
            row.hashesFromCache = true;
            row.stage = RowStage::Done;
        }
    } catch (const std::exception&) {
        row.failure = std::current_exception();
        row.stage = RowStage::Done;
    }
    IdentifyRow(row, index);
    return row;
}

} // namespace

std::string RowPath(const CollectionRow& row) { return JoinDirectoryAndName(row.folder, row.name); }

std::string RowName(const CollectionRow& row)
{
    return row.packed ? MemberName(row.name, row.packed->member.path) : row.name;
}

std::string RowFullName(const CollectionRow& row) { return JoinDirectoryAndName(row.folder, RowName(row)); }

ImageLocation RowLocation(const CollectionRow& row)
{
    ImageLocation location = FileLocation(RowPath(row));
    if (row.packed)
        location.member = row.packed->member;
    return location;
}

// A file read by the pair reading showed neither a known first word nor a known boot code, so
// nothing marks it as a dump and it is not hashed.
bool IsDumpImage(const CartridgeFacts& facts) { return !facts.archive && facts.orderFrom != OrderFrom::PairReading; }

void ReadRowHeader(CollectionRow& row, const std::string& path, CartridgeImage& image)
{
    try {
        ReadCartridgeImage(path, image);
        row.facts = DescribeCartridge(image);
        row.modifiedNs = image.modifiedNs;
        row.stage = IsDumpImage(*row.facts) ? RowStage::HeaderRead : RowStage::Done;
    } catch (const std::exception&) {
        row.failure = std::current_exception();
        row.stage = RowStage::Done;
    }
}

// Gives at least one row: those of the packed images, or the archive's own when it holds none,
// fails or is cancelled before the first.
std::vector<CollectionRow> ReadArchiveRows(const CollectionRow& archive, HashCache* cache, const DumpIndex* index,
                                           CartridgeImage& image, const std::function<bool()>& cancelled)
{
    std::vector<CollectionRow> rows;
    CollectionRow own = archive;
    own.stage = RowStage::Done;
    try {
        const std::shared_ptr<ArchiveWalk> walk = ArchiveWalk::Start(RowPath(archive));
        while (const ArchiveMember* member = walk->Next()) {
            if (Asked(cancelled)) {
                if (rows.empty()) {
                    own.stage = RowStage::Listed; // not read: left by the Cancel
                    rows.push_back(own);
                }
                return rows;
            }
            if (member->image)
                rows.push_back(MemberRow(archive, walk, *member, cache, index, image));
        }
        if (!rows.empty())
            return rows;
        own.noImage = true;
    } catch (const std::exception&) {
        own.failure = std::current_exception();
    }
    // Comes here without an image or after a failure. Images read before the failure keep their
    // rows, and the archive's own row follows them with the cause.
    rows.push_back(std::move(own));
    return rows;
}

void HashRow(CollectionRow& row, const std::string& path, HashCache* cache, const DumpIndex* index,
             const std::function<bool()>& cancelled)
{
    if (!row.facts || !IsDumpImage(*row.facts))
        return;
    try {
        const auto known = HashesOf(cache, path, row.facts->order, cancelled);
        // The row keeps its stage, so it does not pass for hashed.
        if (!known)
            return;
        row.hashes = known->hashes;
        row.hashesFromCache = known->fromCache;
        row.identity = Identify(index, known->hashes);
    } catch (const std::exception&) {
        row.failure = std::current_exception();
    }
    row.stage = RowStage::Done;
}

// Hashes all rows of one archive in a single walk and hands each to done with its index in rows.
// Every row must have packed and facts set, since both are read here without a test.
void HashArchiveRows(std::vector<CollectionRow> rows, HashCache* cache, const DumpIndex* index,
                     const std::function<bool()>& cancelled,
                     const std::function<void(std::size_t, CollectionRow)>& done)
{
    if (rows.empty())
        return;
    std::vector<bool> reached(rows.size(), false);
    const auto finish = [&](std::size_t k) {
        reached[k] = true;
        rows[k].stage = RowStage::Done;
        IdentifyRow(rows[k], index);
        // The row is moved away, so reached must keep it from being finished a second time.
        done(k, std::move(rows[k]));
    };
    // The reason for rows the walk never meets, because the stamp differs or the member is gone;
    // an exception from the walk replaces it.
    std::exception_ptr stopped = std::make_exception_ptr(FileError(FileCause::ArchiveChanged, RowPath(rows.front())));
    try {
        const std::shared_ptr<ArchiveWalk> walk = ArchiveWalk::Start(RowPath(rows.front()));
        const bool asListed = StampOf(walk->File().Opened()) == rows.front().packed->archive;
        while (const ArchiveMember* member = asListed ? walk->Next() : nullptr) {
            if (Asked(cancelled))
                return;
            // Entry number and path must both agree, so a path that occurs twice in an archive
            // still finds its own row.
            const auto wanted = std::find_if(rows.begin(), rows.end(), [&](const CollectionRow& row) {
                const ArchiveMember& listed = row.packed->member;
                return listed.entry == member->entry && listed.path == member->path;
            });
            const auto k = static_cast<std::size_t>(wanted - rows.begin());
            if (wanted == rows.end() || reached[k])
                continue;
            CollectionRow& row = *wanted;
            try {
                const auto known =
                    HashesOf(cache, ImageLocation{walk->Path(), *member, walk}, row.facts->order, cancelled);
                // Rows not yet finished are not handed to done at all.
                if (!known)
                    return;
                row.hashes = known->hashes;
                row.hashesFromCache = known->fromCache;
            } catch (const std::exception&) {
                // Concerns this row alone; the walk goes on to the next member.
                row.failure = std::current_exception();
            }
            finish(k);
        }
    } catch (const std::exception&) {
        stopped = std::current_exception();
    }
    // Asked once more, so that a walk cut short by a cancel does not mark the remaining rows as
    // failed.
    if (Asked(cancelled))
        return;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!reached[k]) {
            rows[k].failure = stopped;
            finish(k);
        }
    }
}

DumpIdentity Identify(const DumpIndex* index, const DumpHashes& hashes)
{
    if (!index)
        return {};
    return IdentityOf(index->Match(hashes), false);
}

void IdentifyRow(CollectionRow& row, const DumpIndex* index)
{
    // Cleared first, so that a second run with another index leaves no old answer behind.
    row.identity.reset();
    if (row.failure || !row.facts || !IsDumpImage(*row.facts))
        return;
    if (row.hashes) {
        row.identity = Identify(index, *row.hashes);
        return;
    }
    const ArchiveMember* member = row.packed ? &row.packed->member : nullptr;
    const std::optional<DumpForm> form = StoredForm(row.facts->order);
    // A stated CRC-32 covers the bytes as stored, so it helps only with a known size and a form
    // the index can match; a little-endian image has to wait for its hashes.
    if (!member || !member->statedCrc || !member->size || !form || !index)
        return;
    const std::vector<DumpMatch> matches = index->MatchStatedCrc(*member->size, *member->statedCrc, *form);
    // No match leaves the identity unset here, whereas a search by hashes would set one without a
    // status.
    if (!matches.empty())
        row.identity = IdentityOf(matches, true);
}

void SortInListingOrder(std::vector<CollectionRow>& rows)
{
    const auto key = [](const CollectionRow& row) {
        // Images of one archive share listed and follow by entry. The archive's own row counts as
        // SIZE_MAX and so comes after them: (3, 0), (3, 2), (3, SIZE_MAX), then (4, 0).
        return std::tuple(row.listed, row.packed ? row.packed->member.entry : SIZE_MAX);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CollectionRow& a, const CollectionRow& b) { return key(a) < key(b); });
}

} // namespace core
