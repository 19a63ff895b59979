#pragma once

#include "core/database/DumpEntry.h"
#include "core/database/DumpHashes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace core {

// The hash that knew a file, strongest first.
enum class MatchedHash { BySha1, ByMd5, ByCrc32AndSize };

// One entry that a file's hashes match: the entry, its database, the form
// of the file whose hashes matched (the database's form) and the strongest
// hash the entry lists, all of which agree.
struct DumpMatch {
    const DumpEntry* entry = nullptr;
    const DatabaseInfo* database = nullptr;
    DumpForm form = DumpForm::BigEndian;
    MatchedHash hash = MatchedHash::ByMd5;
};

// Every loaded database's entries, known by MD5, by SHA-1 and by CRC-32
// with the size, each in its database's form. A match and what it points
// to stay valid as long as the index lives, also while more is added.
class DumpIndex {
public:
    // Takes one database in, after those added before.
    void Add(DumpDatabase database);

    // Every entry the file's hashes match, best first: by the strongest hash
    // that matched, then in the order the databases were added and their
    // entries listed. An entry is matched by a hash of the file's form that
    // its database lists (the big-endian form's for an ini or a BigEndian
    // DAT, the byte-swapped form's for a ByteSwapped DAT) only when nothing
    // else it lists (the size, another hash) differs: a CRC-32 alone, with
    // the size, is a weak match, and one MD5 that disagrees undoes it.
    std::vector<DumpMatch> Match(const DumpHashes& hashes) const;
    // The entries of a database of that form that list a CRC-32 and a size
    // and whose two are these, whatever else they list: what the CRC-32 an
    // archive states for a file it holds (in the form the file is stored
    // in) tells before the file is read. A weak match until the file's own
    // hashes confirm it. In the order Match gives.
    std::vector<DumpMatch> MatchStatedCrc(std::uint64_t size, std::uint32_t crc32, DumpForm form) const;

    std::size_t DatabaseCount() const { return databases_.size(); }
    const DatabaseInfo& Database(std::size_t index) const { return databases_[index].info; }
    std::size_t EntryCount() const { return entryCount_; }
    // Every entry of one database, in its file's order.
    const std::vector<DumpEntry>& Entries(std::size_t database) const { return databases_[database].entries; }

private:
    struct Ref {
        std::uint32_t database;
        std::uint32_t entry;
        auto operator<=>(const Ref&) const = default;
    };
    struct SizedCrc {
        std::uint64_t size;
        std::uint32_t crc32;
        auto operator<=>(const SizedCrc&) const = default;
    };
    template <typename Key>
    using Keys = std::vector<std::pair<Key, Ref>>;
    struct FormKeys {
        Keys<Sha1> sha1;
        Keys<Md5> md5;
        Keys<SizedCrc> crc32;
    };
    struct Loaded {
        DatabaseInfo info;
        std::vector<DumpEntry> entries;
    };

    [[nodiscard]] bool Agrees(const DumpEntry& entry, const DumpHashes& hashes, DumpForm form) const;

    std::deque<Loaded> databases_; // a deque: what matches point to never moves
    FormKeys keys_[2];             // by DumpForm
    std::size_t entryCount_ = 0;
};

} // namespace core
