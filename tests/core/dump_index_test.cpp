// Matching a file's hashes against the loaded databases: by each hash, in
// each form, only where nothing the entry lists disagrees, best first.

#include "core/database/DumpIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::DumpForm;
using core::MatchedHash;

// Distinct hashes for each (seed, form), of every kind.
core::FormHashes Hashes(unsigned seed, DumpForm form)
{
    // The base is twice the seed, plus one for the byte-swapped form: seed 1 gives 2 and 3, seed 2
    // gives 4 and 5. Seeds up to 127 therefore never share a value. For seed 1 in big-endian form
    // the CRC-32 is 0x21234, each MD5 byte is 2 and each SHA-1 byte is 102.
    core::FormHashes hashes;
    const auto base = static_cast<std::uint8_t>(seed * 2 + (form == DumpForm::ByteSwapped ? 1 : 0));
    hashes.crc32 = 0x10000u * base + 0x1234u;
    hashes.md5.fill(base);
    hashes.sha1.fill(static_cast<std::uint8_t>(base + 100));
    return hashes;
}

// A file's hashes in both forms, made from one seed. The default size is the same 8 MiB as in
// Entry, so sizes agree unless a test sets another.
core::DumpHashes File(unsigned seed, std::uint64_t size = 8u << 20)
{
    return {size, Hashes(seed, DumpForm::BigEndian), Hashes(seed, DumpForm::ByteSwapped)};
}

// Bits that are combined to say which fields an entry lists.
enum Lists { ListsSha1 = 1, ListsMd5 = 2, ListsCrc = 4, ListsSize = 8 };

// A field whose bit is not set stays empty, which means that the database says nothing about it,
// not that it disagrees. The size argument has no effect without ListsSize.
core::DumpEntry Entry(const std::string& name, const core::FormHashes& hashes, int lists, std::uint64_t size = 8u << 20)
{
    core::DumpEntry entry;
    entry.name = name;
    entry.key = name;
    if (lists & ListsSha1)
        entry.sha1 = hashes.sha1;
    if (lists & ListsMd5)
        entry.md5 = hashes.md5;
    if (lists & ListsCrc)
        entry.crc32 = hashes.crc32;
    if (lists & ListsSize)
        entry.size = size;
    return entry;
}

// Leaves the count in info.entries alone; the index has to report the right one after Add.
core::DumpDatabase Database(const std::string& path, DumpForm form, std::vector<core::DumpEntry> entries)
{
    core::DumpDatabase database;
    database.info.path = path;
    database.info.kind = core::DatabaseKind::LogiqxDat;
    database.info.form = form;
    database.entries = std::move(entries);
    return database;
}

TEST(DumpIndex, MatchesByEachHashInTheFormOfItsDatabase)
{
    struct Case {
        const char* what;
        DumpForm form;
        int lists;
        MatchedHash hash;
    };
    // Each row lists just enough for one kind of match, and the fourth lists everything to see
    // that SHA-1 is the hash reported.
    const Case cases[] = {
        {"SHA-1 of the big-endian form", DumpForm::BigEndian, ListsSha1, MatchedHash::BySha1},
        {"MD5 of the big-endian form", DumpForm::BigEndian, ListsMd5, MatchedHash::ByMd5},
        {"CRC-32 and size of the big-endian form", DumpForm::BigEndian, ListsCrc | ListsSize,
         MatchedHash::ByCrc32AndSize},
        {"everything, the strongest named", DumpForm::BigEndian, ListsSha1 | ListsMd5 | ListsCrc | ListsSize,
         MatchedHash::BySha1},
        {"SHA-1 of the byte-swapped form", DumpForm::ByteSwapped, ListsSha1, MatchedHash::BySha1},
        {"MD5 of the byte-swapped form", DumpForm::ByteSwapped, ListsMd5 | ListsSize, MatchedHash::ByMd5},
        {"CRC-32 and size of the byte-swapped form", DumpForm::ByteSwapped, ListsCrc | ListsSize,
         MatchedHash::ByCrc32AndSize},
    };
    for (const Case& c : cases) {
        core::DumpIndex index;
        // "Other" lists the same fields with other values and stands first, so a match by position
        // instead of by value would return the wrong name.
        index.Add(Database("set.dat", c.form,
                           {Entry("Other", Hashes(2, c.form), c.lists), Entry("Game", Hashes(1, c.form), c.lists)}));
        const auto matches = index.Match(File(1));
        ASSERT_EQ(matches.size(), 1u) << c.what;
        EXPECT_EQ(matches[0].entry->name, "Game") << c.what;
        EXPECT_EQ(matches[0].form, c.form) << c.what;
        EXPECT_EQ(matches[0].hash, c.hash) << c.what;
        EXPECT_EQ(matches[0].database->path, "set.dat") << c.what;

        // The same hashes in the other form are another file's.
        const DumpForm other = c.form == DumpForm::BigEndian ? DumpForm::ByteSwapped : DumpForm::BigEndian;
        core::DumpHashes swappedRoles = File(1);
        swappedRoles.bigEndian = Hashes(1, other);
        swappedRoles.byteSwapped = Hashes(1, other);
        EXPECT_TRUE(index.Match(swappedRoles).empty()) << c.what;
    }
}

TEST(DumpIndex, AnythingTheEntryListsThatDisagreesUndoesTheMatch)
{
    // Each entry below has something that fits the file and would find it, but also a reason to be
    // turned down.
    const core::FormHashes game = Hashes(1, DumpForm::BigEndian);
    core::DumpEntry wrongSha1 = Entry("md5 right, sha1 wrong", game, ListsMd5 | ListsSha1);
    // No hash made here from seed 1 has this byte, so the SHA-1 surely disagrees while the MD5
    // still fits.
    wrongSha1.sha1->fill(0xEE);
    core::DumpEntry wrongMd5 = Entry("crc right, md5 wrong", game, ListsCrc | ListsSize | ListsMd5);
    wrongMd5.md5->fill(0xEE);
    core::DumpEntry wrongSize = Entry("crc right, size wrong", game, ListsCrc | ListsSize, 4u << 20);
    // Nothing in this entry disagrees, but a CRC-32 has only 32 bits and is not accepted without a
    // size beside it.
    core::DumpEntry crcAlone = Entry("crc without size", game, ListsCrc);
    core::DumpEntry md5WrongSize = Entry("md5 right, size wrong", game, ListsMd5 | ListsSize, 4u << 20);
    core::DumpIndex index;
    index.Add(Database("d.dat", DumpForm::BigEndian, {wrongSha1, wrongMd5, wrongSize, crcAlone, md5WrongSize}));
    // The result should be empty; an entry that does get through is reported by its name, which
    // tells the broken rule.
    for (const core::DumpMatch& match : index.Match(File(1)))
        ADD_FAILURE() << "matched: " << match.entry->name;
}

TEST(DumpIndex, TheStrongestHashFirstThenTheOrderOfTheDatabasesAndEntries)
{
    const core::FormHashes big = Hashes(1, DumpForm::BigEndian);
    const core::FormHashes swapped = Hashes(1, DumpForm::ByteSwapped);
    // Twins with the same MD5 in one database: only their order in it can decide which comes
    // first.
    core::DumpDatabase ini = Database("mupen64plus.ini", DumpForm::BigEndian,
                                      {Entry("ini entry", big, ListsMd5), Entry("ini twin", big, ListsMd5)});
    ini.info.kind = core::DatabaseKind::MupenIni;
    core::DumpIndex index;
    index.Add(std::move(ini));
    // Added before the databases that list a SHA-1, so the weakest match has to move behind later
    // ones.
    index.Add(Database("crc.dat", DumpForm::BigEndian, {Entry("crc entry", big, ListsCrc | ListsSize)}));
    // Lists its hashes in the byte-swapped form and comes before big.dat. Both match by SHA-1, so
    // it stays ahead: the form plays no part in the order.
    index.Add(Database("swapped.dat", DumpForm::ByteSwapped,
                       {Entry("swapped entry", swapped, ListsSha1 | ListsMd5 | ListsCrc)}));
    index.Add(Database("big.dat", DumpForm::BigEndian,
                       {Entry("big entry", big, ListsSha1 | ListsMd5 | ListsCrc | ListsSize)}));

    std::vector<std::string> names;
    for (const core::DumpMatch& match : index.Match(File(1)))
        names.push_back(match.entry->name.str() + " " + match.database->path);
    // The databases were added as ini, crc, swapped, big. SHA-1 puts swapped and big first, MD5
    // then brings the two ini entries, and CRC-32 with size comes last.
    const std::vector<std::string> expected = {"swapped entry swapped.dat", "big entry big.dat",
                                               "ini entry mupen64plus.ini", "ini twin mupen64plus.ini",
                                               "crc entry crc.dat"};
    EXPECT_EQ(names, expected) << "each entry once, though found by several hashes";
    EXPECT_EQ(index.EntryCount(), 5u);
    EXPECT_EQ(index.DatabaseCount(), 4u);
    // Databases are numbered in the order they were added, so number 2 is swapped.dat with its
    // single entry.
    EXPECT_EQ(index.Database(2).entries, 1u);
    EXPECT_TRUE(index.Match(File(3)).empty());
}

TEST(DumpIndex, AStatedCrcKnowsTheEntriesOfItsFormThatListItWithTheSize)
{
    // What a zip states of a file before it is read: its CRC-32 and size in
    // the form it is stored in. Whatever else an entry lists is not asked
    // yet; the file's own hashes decide later.
    const core::FormHashes big = Hashes(1, DumpForm::BigEndian);
    const core::FormHashes swapped = Hashes(1, DumpForm::ByteSwapped);
    // Of the four entries in big.dat only this one lists both the stated CRC-32 and the stated
    // size. The next has another size, the third has none and the last has no CRC-32.
    core::DumpEntry everything = Entry("listing everything", big, ListsSha1 | ListsMd5 | ListsCrc | ListsSize);
    core::DumpEntry otherSize = Entry("another size", big, ListsCrc | ListsSize, 4u << 20);
    core::DumpEntry noSize = Entry("no size", big, ListsCrc);
    core::DumpEntry md5Only = Entry("md5 only", big, ListsMd5 | ListsSize);
    core::DumpIndex index;
    index.Add(Database("big.dat", DumpForm::BigEndian, {everything, otherSize, noSize, md5Only}));
    index.Add(Database("swapped.dat", DumpForm::ByteSwapped, {Entry("swapped", swapped, ListsCrc | ListsSize)}));
    index.Add(Database("again.dat", DumpForm::BigEndian, {Entry("second", big, ListsCrc | ListsSize)}));

    // Collects the names in the order returned and checks on the way that each match is reported
    // as one by CRC-32 and size.
    const auto names = [](const std::vector<core::DumpMatch>& matches) {
        std::vector<std::string> named;
        for (const core::DumpMatch& match : matches) {
            EXPECT_EQ(match.hash, MatchedHash::ByCrc32AndSize);
            named.push_back(match.entry->name.str());
        }
        return named;
    };
    // Two databases know this file, and their entries come in the order in which the databases
    // were added.
    EXPECT_EQ(names(index.MatchStatedCrc(8u << 20, big.crc32, DumpForm::BigEndian)),
              (std::vector<std::string>{"listing everything", "second"}));
    EXPECT_EQ(names(index.MatchStatedCrc(8u << 20, swapped.crc32, DumpForm::ByteSwapped)),
              std::vector<std::string>{"swapped"});
    // The right CRC-32 and size, but stated for the other form: entries of big-endian databases
    // must not answer.
    EXPECT_TRUE(index.MatchStatedCrc(8u << 20, big.crc32, DumpForm::ByteSwapped).empty());
    // The shift binds before the or, so this is 8 MiB plus one byte, and a size that is off by one
    // is enough to refuse.
    EXPECT_TRUE(index.MatchStatedCrc(8u << 20 | 1, big.crc32, DumpForm::BigEndian).empty());
    // Entries gives the whole database, including those that a stated CRC-32 cannot find.
    EXPECT_EQ(index.Entries(0).size(), 4u);
    EXPECT_EQ(index.Entries(1).front().name, "swapped");
}

TEST(DumpIndex, AMatchStaysValidWhileMoreIsAdded)
{
    core::DumpIndex index;
    index.Add(Database("first.dat", DumpForm::BigEndian, {Entry("first", Hashes(1, DumpForm::BigEndian), ListsMd5)}));
    // A match points to its entry and its database inside the index. Adding 64 databases of 100
    // entries must not move what these pointers lead to; storage that relocates its elements as it
    // grows would leave them dangling.
    const auto before = index.Match(File(1));
    ASSERT_EQ(before.size(), 1u);
    for (unsigned i = 0; i < 64; ++i) {
        std::vector<core::DumpEntry> entries;
        // Seeds 2 to 101, so none of these entries has the hashes of "first", which come from seed
        // 1.
        for (unsigned k = 0; k < 100; ++k)
            entries.push_back(Entry("more", Hashes(2 + k, DumpForm::BigEndian), ListsMd5));
        index.Add(Database("more.dat", DumpForm::BigEndian, std::move(entries)));
    }
    EXPECT_EQ(before[0].entry->name, "first");
    EXPECT_EQ(before[0].database->path, "first.dat");
    // The entry carries the number of its database in the index, 0 for the first one added.
    EXPECT_EQ(before[0].entry->database, 0u);
    // Seed 5 is the entry with k = 3 in each added database, which makes one match for each of the
    // 64.
    EXPECT_EQ(index.Match(File(5)).size(), 64u);
}

} // namespace
