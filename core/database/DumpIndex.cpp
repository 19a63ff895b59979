/*
 * Keeps sorted lists of hash and reference for each form and answers queries by binary search in
 * them. Add appends a database's keys and merges them in before it returns, since both queries
 * rely on the order. Match gathers candidates from three lists, drops those that Agrees turns down
 * and joins duplicates; MatchStatedCrc looks in the CRC-32 list alone and compares nothing more.
 */
#include "core/database/DumpIndex.h"

#include <algorithm>

namespace core {

namespace {

// Needs the first oldSize keys to be sorted already; it sorts only the new ones and merges the two
// runs.
template <typename Keys>
void MergeIn(Keys& keys, std::size_t oldSize)
{
    const auto middle = keys.begin() + static_cast<std::ptrdiff_t>(oldSize);
    std::sort(middle, keys.end());
    std::inplace_merge(keys.begin(), middle, keys.end());
}

// The search compares the key alone, so it lands on the first of several equal keys, whatever
// their references, and the loop then hands over each of them.
template <typename Keys, typename Key, typename Found>
void Lookup(const Keys& keys, const Key& key, Found found)
{
    auto at = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const auto& element, const Key& wanted) { return element.first < wanted; });
    for (; at != keys.end() && at->first == key; ++at)
        found(at->second);
}

// Match calls this only once Agrees has held, so the hash named here did match, even where the
// entry was found by a weaker one.
MatchedHash StrongestListed(const DumpEntry& entry)
{
    return entry.sha1 ? MatchedHash::BySha1 : entry.md5 ? MatchedHash::ByMd5 : MatchedHash::ByCrc32AndSize;
}

} // namespace

void DumpIndex::Add(DumpDatabase database)
{
    // The index this database gets when it is pushed at the end; its entries and references carry
    // it before then.
    const auto number = static_cast<std::uint32_t>(databases_.size());
    FormKeys& keys = keys_[static_cast<int>(database.info.form)];
    const std::size_t sha1Before = keys.sha1.size();
    const std::size_t md5Before = keys.md5.size();
    const std::size_t crcBefore = keys.crc32.size();
    for (std::size_t i = 0; i < database.entries.size(); ++i) {
        DumpEntry& entry = database.entries[i];
        entry.database = number;
        const Ref ref{number, static_cast<std::uint32_t>(i)};
        if (entry.sha1)
            keys.sha1.emplace_back(*entry.sha1, ref);
        if (entry.md5)
            keys.md5.emplace_back(*entry.md5, ref);
        // Without a size the CRC-32 is not indexed, and only an MD5 or SHA-1 can find the entry.
        if (entry.crc32 && entry.size)
            keys.crc32.emplace_back(SizedCrc{*entry.size, *entry.crc32}, ref);
    }
    MergeIn(keys.sha1, sha1Before);
    MergeIn(keys.md5, md5Before);
    MergeIn(keys.crc32, crcBefore);
    // Counted here because the move below takes the entries away.
    entryCount_ += database.entries.size();
    database.info.entries = database.entries.size();
    databases_.push_back(Loaded{std::move(database.info), std::move(database.entries)});
}

// A value the entry does not list counts as agreeing, so this narrows down entries already found
// by a key and is no search by itself.
bool DumpIndex::Agrees(const DumpEntry& entry, const DumpHashes& hashes, DumpForm form) const
{
    const FormHashes& file = hashes.Of(form);
    return (!entry.size || *entry.size == hashes.size) && (!entry.crc32 || *entry.crc32 == file.crc32)
           && (!entry.md5 || *entry.md5 == file.md5) && (!entry.sha1 || *entry.sha1 == file.sha1);
}

std::vector<DumpMatch> DumpIndex::Match(const DumpHashes& hashes) const
{
    // The order of the members is the order of the results: hash strength, then database, then
    // entry.
    struct Found {
        MatchedHash hash;
        Ref ref;
        DumpForm form;
        auto operator<=>(const Found&) const = default;
    };
    std::vector<Found> found;
    for (const DumpForm form : {DumpForm::BigEndian, DumpForm::ByteSwapped}) {
        const FormKeys& keys = keys_[static_cast<int>(form)];
        const FormHashes& file = hashes.Of(form);
        const auto consider = [&](Ref ref) {
            const DumpEntry& entry = databases_[ref.database].entries[ref.entry];
            if (Agrees(entry, hashes, form))
                found.push_back({StrongestListed(entry), ref, form});
        };
        Lookup(keys.sha1, file.sha1, consider);
        Lookup(keys.md5, file.md5, consider);
        Lookup(keys.crc32, SizedCrc{hashes.size, file.crc32}, consider);
    }
    // An entry found by each of its hashes is one match.
    std::sort(found.begin(), found.end());
    // An entry found through three lists gives three equal elements, because its hash comes from
    // the entry and not from the list. Only neighbours are joined, hence the sort before.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<DumpMatch> matches;
    matches.reserve(found.size());
    for (const Found& f : found) {
        const Loaded& loaded = databases_[f.ref.database];
        matches.push_back({&loaded.entries[f.ref.entry], &loaded.info, f.form, f.hash});
    }
    return matches;
}

std::vector<DumpMatch> DumpIndex::MatchStatedCrc(std::uint64_t size, std::uint32_t crc32, DumpForm form) const
{
    std::vector<Ref> found;
    Lookup(keys_[static_cast<int>(form)].crc32, SizedCrc{size, crc32}, [&](Ref ref) { found.push_back(ref); });
    std::sort(found.begin(), found.end());
    std::vector<DumpMatch> matches;
    matches.reserve(found.size());
    for (const Ref ref : found) {
        const Loaded& loaded = databases_[ref.database];
        // Reported as the weak match even where the entry lists a SHA-1, as nothing else was
        // compared.
        matches.push_back({&loaded.entries[ref.entry], &loaded.info, form, MatchedHash::ByCrc32AndSize});
    }
    return matches;
}

} // namespace core
