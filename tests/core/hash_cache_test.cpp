// The hash cache's file: kept from one run to the next, never trusted where
// it is damaged, another program's, locked, in a place that cannot be
// written or in one another user could write, and shared by threads and by
// programs, also one that is killed.

#include "core/hashes/HashCache.h"

#include "../common/LockHolder.h"
#include "TempDir.h"
#include "../common/OtherUser.h"
#include "../common/ScopedMount.h"
#include "../common/ScopedVariable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using core::ByteOrder;
using Opening = core::HashCache::Opening;
using namespace std::chrono_literals;

// Only the inode and the two times vary with the row; device and size are shared, so rows stand
// for different files of one device. Row 7 has inode 1007, and the SQL further down picks a row
// out by that number.
core::FileStamp StampFor(unsigned i)
{
    return {0x801, 1000u + i, 8u << 20, 1'700'000'000'000'000'000 + i, 1'700'000'000'500'000'000 + i};
}

// The hashes are reckoned from the row number alone, so a test can work out again what a row must
// hold instead of keeping what it stored.
core::DumpHashes HashesFor(unsigned i)
{
    core::DumpHashes hashes;
    hashes.size = 8u << 20;
    // The two bases keep the forms apart: row 5 gets C0000005 and 0C000005, so big-endian and
    // byte-swapped values stored or read the wrong way round would not compare equal.
    hashes.bigEndian.crc32 = 0xC0000000u + i;
    hashes.byteSwapped.crc32 = 0x0C000000u + i;
    for (std::size_t k = 0; k < hashes.bigEndian.md5.size(); ++k) {
        // The cast wraps at 256: row 5 starts its big-endian MD5 at 35 and its byte-swapped one at
        // 55, while row 40 starts at 280 - 256 = 24. Rows 256 apart therefore share these bytes,
        // and it is the CRC-32 that still tells them apart.
        hashes.bigEndian.md5[k] = static_cast<std::uint8_t>(i * 7 + k);
        hashes.byteSwapped.md5[k] = static_cast<std::uint8_t>(i * 11 + k);
    }
    for (std::size_t k = 0; k < hashes.bigEndian.sha1.size(); ++k) {
        hashes.bigEndian.sha1[k] = static_cast<std::uint8_t>(i * 13 + k);
        hashes.byteSwapped.sha1[k] = static_cast<std::uint8_t>(i * 17 + k);
    }
    return hashes;
}

// The range is half open, 0 to 100 being rows 0..99, and the order is big-endian throughout;
// FoundRows asks in the same order, without which it would find none of them.
void StoreRows(core::HashCache& cache, unsigned from, unsigned to)
{
    for (unsigned i = from; i < to; ++i)
        cache.Store(StampFor(i), ByteOrder::BigEndian, HashesFor(i));
}

// How many of the rows are found, and that none is found wrong.
unsigned FoundRows(core::HashCache& cache, unsigned from, unsigned to)
{
    // A missing row is just not counted, so callers compare the count with what they expect. A
    // wrong row fails the test through EXPECT_EQ but is still counted, and the search goes on.
    unsigned found = 0;
    for (unsigned i = from; i < to; ++i) {
        const auto hashes = cache.Find(StampFor(i), ByteOrder::BigEndian);
        if (hashes) {
            EXPECT_EQ(*hashes, HashesFor(i)) << "row " << i;
            ++found;
        }
    }
    return found;
}

// A cache with rows 0..99 in it, closed.
std::string FilledCache(const TempDir& dir)
{
    // Nothing here makes the folder "cache"; the cache has to make it itself to report Created.
    // The cache object ends with this function, so a caller gets the path of a file this helper no
    // longer holds open.
    const std::string path = dir.Path("cache/hashes.sqlite");
    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Created) << cache.Why();
    StoreRows(cache, 0, 100);
    return path;
}

// lstat looks at the name itself and not through a link, which lets a test tell a link from the
// regular file that took its place. For a name that is not there the zeroed struct gives mode 0,
// which matches none of the expected modes.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// Works on the file through plain SQLite, past HashCache, so a row changed here keeps the check it
// was stored with. sqlite3_open makes a file that does not exist, which the case of another
// program's database relies on.
void RunSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error stays null when the statement succeeds, and sqlite3_free does nothing with null, so no
    // branch is needed.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(HashCache, SurvivesAReopenAndKeepsItsFileToTheUser)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    EXPECT_EQ(ModeOf(path) & 0777, 0600u);
    EXPECT_EQ(ModeOf(dir.Path("cache")) & 0777, 0700u);

    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
    EXPECT_EQ(FoundRows(cache, 0, 100), 100u);

    // A row holds only for the same stamp, every part of it, and order.
    const core::FileStamp kept = StampFor(5);
    // Each copy differs from row 5 in one part, so a lookup that left that part out would find the
    // row. Raising the inode gives 1006, which row 6 has too, but row 6's times are a nanosecond
    // later, so that must miss as well.
    for (core::FileStamp other : {kept, kept, kept, kept, kept}) {
        static int part = 0;
        switch (part++) {
        case 0: other.device += 1; break;
        case 1: other.inode += 1; break;
        case 2: other.size += 1; break;
        case 3: other.modifiedNs += 1; break;
        default: other.changedNs += 1; break;
        }
        EXPECT_FALSE(cache.Find(other, ByteOrder::BigEndian)) << "part " << part - 1;
    }
    EXPECT_FALSE(cache.Find(kept, ByteOrder::ByteSwapped));
    // A new row for the same file takes the old one's place.
    core::FileStamp changed = kept;
    // Device and inode stay the same and only the change time moves, as for a file touched since.
    // Hashes of row 500 are stored under it so that the next lookup cannot be satisfied by the old
    // row 5.
    changed.changedNs += 10;
    cache.Store(changed, ByteOrder::BigEndian, HashesFor(500));
    EXPECT_EQ(cache.Find(changed, ByteOrder::BigEndian), HashesFor(500));
    EXPECT_FALSE(cache.Find(kept, ByteOrder::BigEndian));
}

// All these members lie in one archive, stamped like file row 0, and differ by entry, name and
// stated CRC-32: member 3 is entry 3, "set/game 3.z64", ABCD0003.
core::HashCache::MemberKey MemberKeyFor(unsigned i)
{
    return {StampFor(0), i, "set/game " + std::to_string(i) + ".z64", 8u << 20, 0xABCD0000u + i};
}

TEST(HashCache, AMemberIsKnownByItsArchiveAsItWasAndItsPlaceNameSizeAndCrc)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    core::HashCache cache(path);
    for (unsigned i = 0; i < 10; ++i)
        cache.StoreMember(MemberKeyFor(i), ByteOrder::BigEndian, HashesFor(i));
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(cache.FindMember(MemberKeyFor(i), ByteOrder::BigEndian), HashesFor(i)) << i;
    // The archive's stamp equals that of file row 0, so member rows that shared a key with file
    // rows would have overwritten or hidden that one.
    EXPECT_EQ(FoundRows(cache, 0, 100), 100u) << "the files' rows are their own";

    using Key = core::HashCache::MemberKey;
    // Each change touches one part of member 3's key. Some land on a value that another member
    // has: the next entry is 4, and ABCD0003 with its last bit flipped is ABCD0002, member 2's.
    // Finding such a neighbour's row would be just as wrong.
    const struct {
        const char* what;
        void (*change)(Key&);
    } others[] = {
        {"another archive", [](Key& key) { key.archive.inode += 1; }},
        {"the archive grown", [](Key& key) { key.archive.size += 1; }},
        {"the archive written since", [](Key& key) { key.archive.changedNs += 1; }},
        {"its modification time set", [](Key& key) { key.archive.modifiedNs += 1; }},
        {"another place", [](Key& key) { key.entry += 1; }},
        {"another name", [](Key& key) { key.path += " "; }},
        {"another size", [](Key& key) { key.size -= 1; }},
        {"another stated CRC-32", [](Key& key) { *key.statedCrc ^= 1; }},
        {"no stated CRC-32", [](Key& key) { key.statedCrc.reset(); }},
    };
    for (const auto& other : others) {
        // The key is made anew for each case, so that changes do not add up and a miss is owed to
        // one part alone.
        Key key = MemberKeyFor(3);
        other.change(key);
        EXPECT_FALSE(cache.FindMember(key, ByteOrder::BigEndian)) << other.what;
    }
    EXPECT_FALSE(cache.FindMember(MemberKeyFor(3), ByteOrder::ByteSwapped));
    // An archive without stated sums is known all the same.
    Key unsummed = MemberKeyFor(20);
    // This member belongs to a different archive, so its row has to outlive the rewriting of the
    // first archive below; it is one of the two rows counted at the end.
    unsummed.archive = StampFor(1);
    unsummed.statedCrc.reset();
    cache.StoreMember(unsummed, ByteOrder::ByteSwapped, HashesFor(20));
    EXPECT_EQ(cache.FindMember(unsummed, ByteOrder::ByteSwapped), HashesFor(20));

    // A row changed behind its check is never used.
    RunSql(path, "UPDATE member_hashes SET swapped_sha1 = zeroblob(20) WHERE entry = 4");
    // The row was changed through a second connection while this cache was open. It is still in
    // the table, but its SHA-1 no longer fits its check, so the lookup must come back empty and
    // not hand out the zeroed hash.
    EXPECT_FALSE(cache.FindMember(MemberKeyFor(4), ByteOrder::BigEndian));
    // A new state of the archive lets go of the rows of the old one.
    Key rewritten = MemberKeyFor(5);
    rewritten.archive.changedNs += 1000;
    cache.StoreMember(rewritten, ByteOrder::BigEndian, HashesFor(5));
    EXPECT_EQ(cache.FindMember(rewritten, ByteOrder::BigEndian), HashesFor(5));
    // Starting at -1 keeps a failed query from passing as a count, since the callback would then
    // never set it.
    std::int64_t rows = -1;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, "SELECT count(*) FROM member_hashes",
        [](void* out, int, char** values, char**) {
            *static_cast<std::int64_t*>(out) = std::atoll(values[0]);
            // Zero tells sqlite3_exec to carry on; any other value would abort the query.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    // Ten members of the first archive and the one without a sum make 11 rows. Storing the
    // rewritten state drops the ten and adds one, which leaves 2.
    EXPECT_EQ(rows, 2) << "the rewritten archive's one row, and the other archive's";
}

TEST(HashCache, AFileOfTheLayoutBeforeMembersKeepsItsRowsAndTakesMembers)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    // Takes the file back to layout 1: no member table, and the version number to match. The
    // opening below must report Opened, so such a file is brought up to date in place and not set
    // aside.
    RunSql(path, "DROP TABLE member_hashes; PRAGMA user_version = 1");
    {
        core::HashCache cache(path);
        EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
        EXPECT_EQ(FoundRows(cache, 0, 100), 100u);
        cache.StoreMember(MemberKeyFor(1), ByteOrder::BigEndian, HashesFor(1));
    }
    // The first cache is closed by now, so this one can find the member only if the new table and
    // its row reached the file.
    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
    EXPECT_EQ(cache.FindMember(MemberKeyFor(1), ByteOrder::BigEndian), HashesFor(1));
}

TEST(HashCache, TheDefaultPathIsInTheUsersCacheFolder)
{
    const char* old = std::getenv("XDG_CACHE_HOME");
    // The value is copied before setenv, which may overwrite or free the string that getenv
    // pointed to. Afterwards old is only tested for null, to tell a variable that was unset from
    // one that was empty.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(core::HashCache::DefaultPath(), "/somewhere/cache/cartwerk/hashes.sqlite");
    old ? ::setenv("XDG_CACHE_HOME", saved.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
}

struct Corruption {
    const char* what;
    void (*apply)(const std::string& path);
    // Anything but Opened also means that the test expects the old file beside the new one, under
    // the name with ".damaged" added.
    Opening opening;
    unsigned survivors; // rows of the old file still found
};

void Overwrite(const std::string& path, std::uint64_t offset, const std::string& bytes)
{
    // Opening for both reading and writing keeps the rest of the file; with out alone the stream
    // would cut it to nothing first.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(HashCache, ADamagedFileIsSetAsideNeverTrusted)
{
    const Corruption corruptions[] = {
        {"overwritten with text",
         [](const std::string& path) { testkit::WriteFile(path, "these are not the hashes you want\n"); },
         Opening::RebuiltDamaged, 0},
        {"its header overwritten", [](const std::string& path) { Overwrite(path, 0, std::string(100, '\x55')); },
         Opening::RebuiltDamaged, 0},
        {"pages in the middle overwritten",
         [](const std::string& path) { Overwrite(path, 4096, std::string(8192, '\x55')); }, Opening::RebuiltDamaged, 0},
        {"cut to half",
         [](const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); },
         Opening::RebuiltDamaged, 0},
        {"a row's hash changed behind its check",
         [](const std::string& path) {
             // Inode 1007 is row 7. To SQLite the file is still sound, so it opens as usual and
             // only that row is refused: 100 - 1 = 99 survivors.
             RunSql(path, "UPDATE dump_hashes SET big_md5 = zeroblob(16) WHERE inode = 1007");
         },
         Opening::Opened, 99},
        {"a row's hash cut short",
         [](const std::string& path) { RunSql(path, "UPDATE dump_hashes SET big_sha1 = x'00' WHERE inode = 1007"); },
         Opening::Opened, 99},
        {"another program's database",
         [](const std::string& path) {
             // The file is removed first so that SQLite starts an empty database, with no trace of
             // the cache's own tables or marks in it.
             std::filesystem::remove(path);
             RunSql(path, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine'); PRAGMA application_id = 7");
         },
         Opening::RebuiltDamaged, 0},
        {"an older layout", [](const std::string& path) { RunSql(path, "PRAGMA user_version = 99"); },
         Opening::RebuiltOutdated, 0},
        {"our table of another shape",
         [](const std::string& path) {
             // Only the table is replaced; the file's application id and layout version stay as
             // the cache wrote them. The columns themselves have to be looked at for this to be
             // noticed.
             RunSql(path, "DROP TABLE dump_hashes; CREATE TABLE dump_hashes(device, inode)");
         },
         Opening::RebuiltDamaged, 0},
    };
    for (const Corruption& c : corruptions) {
        // A fresh folder for each case, so that a ".damaged" file left by one cannot satisfy the
        // check of the next.
        const TempDir dir;
        const std::string path = FilledCache(dir);
        c.apply(path);
        // Read after the damage and before the cache opens the file, because what is set aside
        // must equal the damaged bytes, not the sound ones.
        const std::string damagedBytes = testkit::ReadFile(path);
        core::HashCache cache(path, 500ms);
        EXPECT_EQ(cache.HowOpened(), c.opening) << c.what << ": " << cache.Why();
        EXPECT_EQ(FoundRows(cache, 0, 100), c.survivors) << c.what;
        if (c.opening != Opening::Opened) {
            EXPECT_FALSE(cache.Why().empty()) << c.what;
            EXPECT_EQ(testkit::ReadFile(path + ".damaged"), damagedBytes) << c.what << ": set aside as it was";
        }
        // The cache goes on working, in a file, and from one run to the next.
        StoreRows(cache, 200, 210);
        EXPECT_EQ(FoundRows(cache, 200, 210), 10u) << c.what;
        // Opened while the first cache is still in use. Opened, and not Created, shows that the
        // replacement is a real file on disk that a second cache accepts.
        EXPECT_EQ(core::HashCache(path).HowOpened(), Opening::Opened) << c.what;
    }
}

TEST(HashCache, AFileSomeoneHoldsLockedIsSetAsideAfterTheWait)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    const std::string before = testkit::ReadFile(path);
    const testlocks::LockHolder holder(path, testlocks::LockKind::Record, true);
    ASSERT_TRUE(holder.Held());
    const auto start = std::chrono::steady_clock::now();
    core::HashCache cache(path, 300ms);
    // The bound is far above the 300 ms the cache is told to wait, so a slow machine passes and
    // only a wait that ignores the limit fails.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(cache.HowOpened(), Opening::RebuiltLocked) << cache.Why();
    StoreRows(cache, 0, 10);
    EXPECT_EQ(FoundRows(cache, 0, 10), 10u);
    EXPECT_EQ(testkit::ReadFile(path + ".damaged"), before) << "the held file is set aside untouched";
}

TEST(HashCache, ALinkAtItsNameIsNeverFollowed)
{
    const TempDir dir;
    std::filesystem::create_directories(dir.Path("cache"));
    // An empty file is a valid empty database to SQLite, so a cache that followed the link would
    // write its tables into it. The mode 0644 would likewise show whether the cache had narrowed
    // the target to the user alone.
    const std::string precious = dir.Write("precious.txt", "");
    ::chmod(precious.c_str(), 0644);
    const std::string path = dir.Path("cache/hashes.sqlite");
    ASSERT_EQ(::symlink(precious.c_str(), path.c_str()), 0);
    {
        core::HashCache cache(path);
        EXPECT_EQ(cache.HowOpened(), Opening::RebuiltDamaged) << cache.Why();
        StoreRows(cache, 0, 10);
        EXPECT_EQ(FoundRows(cache, 0, 10), 10u);
    }
    EXPECT_EQ(testkit::ReadFile(precious), "");
    EXPECT_EQ(ModeOf(precious) & 07777, 0644u);
    // ModeOf does not follow links, so these two lines show that the link itself was moved aside
    // and a regular file now stands at the name.
    EXPECT_TRUE(S_ISREG(ModeOf(path)));
    EXPECT_TRUE(S_ISLNK(ModeOf(path + ".damaged")));

    // A link above it is the user's own choice of place, and is followed.
    std::filesystem::create_directories(dir.Path("elsewhere"));
    ::symlink(dir.Path("elsewhere").c_str(), dir.Path("linked").c_str());
    core::HashCache linked(dir.Path("linked/hashes.sqlite"));
    EXPECT_EQ(linked.HowOpened(), Opening::Created) << linked.Why();
    EXPECT_TRUE(std::filesystem::exists(dir.Path("elsewhere/hashes.sqlite")));
}

TEST(HashCache, APlaceAnotherUserCouldWriteIsNeverTrusted)
{
    // The cache home and the cartwerk folder in it, as the program keeps
    // them, with rows in the file that another user could have forged.
    const TempDir dir;
    const std::string home = dir.Path("home");
    const ScopedVariable cacheHome("XDG_CACHE_HOME", home.c_str());
    const std::string folder = home + "/cartwerk";
    const std::string path = folder + "/hashes.sqlite";
    const bool root = ::geteuid() == 0;
    // lchown changes a link and never its target. That matters below, where the link points at
    // /etc/passwd and the test runs as root: chown would give that file away. A group of -1 leaves
    // the group as it is.
    const auto own = [](const std::string& where, uid_t owner) {
        return ::lchown(where.c_str(), owner, static_cast<gid_t>(-1)) == 0;
    };
    const auto mode = [](const std::string& where, mode_t bits) { return ::chmod(where.c_str(), bits) == 0; };
    const struct {
        const char* what;
        // The faults capture the paths and helpers around them, so they need std::function; a
        // plain function pointer takes only lambdas without captures.
        std::function<bool()> fault; // false: it could not be made here
        std::string doubted;
        core::PlaceDoubt doubt;
        bool needsRoot;
    } cases[] = {
        {"the file another user's", [&] { return own(path, testusers::Someone); }, path, core::PlaceDoubt::OtherOwner,
         true},
        {"the file its group may write", [&] { return mode(path, 0620); }, path, core::PlaceDoubt::WritableByOthers,
         false},
        {"the file everyone may write", [&] { return mode(path, 0606); }, path, core::PlaceDoubt::WritableByOthers,
         false},
        {"a log beside it another user's",
         [&] {
             // The parts run in order and stop at the first that fails: the cache file must have
             // content, then an empty log is put beside it, and only then is the log given to the
             // other user.
             return testkit::ReadFile(path).size() > 0 && testkit::TryWriteFile(path + "-wal", "")
                    && own(path + "-wal", testusers::Someone);
         },
         path + "-wal", core::PlaceDoubt::OtherOwner, true},
        {"a link at its name another user's",
         [&] {
             return std::filesystem::remove(path) && ::symlink("/etc/passwd", path.c_str()) == 0
                    && own(path, testusers::Someone);
         },
         path, core::PlaceDoubt::OtherOwner, true},
        {"the folder another user's", [&] { return own(folder, testusers::Someone); }, folder,
         core::PlaceDoubt::OtherOwner, true},
        {"the folder its group may write", [&] { return mode(folder, 0770); }, folder,
         core::PlaceDoubt::WritableByOthers, false},
        {"the folder sticky, as /tmp is", [&] { return mode(folder, 01777); }, folder,
         core::PlaceDoubt::WritableByOthers, false},
        {"the cache home everyone may write", [&] { return mode(home, 0777); }, home,
         core::PlaceDoubt::WritableByOthers, false},
        {"the cache home another user's", [&] { return own(home, testusers::Someone); }, home,
         core::PlaceDoubt::OtherOwner, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the owners, modes and links of the case before, so that each case begins
        // with a file the cache reports as Created.
        std::filesystem::remove_all(home);
        {
            core::HashCache cache(path);
            ASSERT_EQ(cache.HowOpened(), Opening::Created) << cache.Why();
            StoreRows(cache, 0, 20);
        }
        // Giving a file to another user takes root, so without it these cases are passed over one
        // by one and the ones that only change modes still run.
        if (c.needsRoot && !root)
            continue;
        ASSERT_TRUE(c.fault());
        // Where the name is a link this reads through it, so the comparison afterwards also covers
        // the link's target.
        const std::string before = testkit::ReadFile(path);
        {
            core::HashCache cache(path);
            EXPECT_EQ(cache.HowOpened(), Opening::Untrusted) << cache.Why();
            ASSERT_TRUE(cache.Doubt());
            EXPECT_EQ(cache.Doubt()->path, c.doubted);
            EXPECT_EQ(cache.Doubt()->doubt, c.doubt);
            EXPECT_EQ(FoundRows(cache, 0, 20), 0u); // not one of its rows
            StoreRows(cache, 100, 110);
            EXPECT_EQ(FoundRows(cache, 100, 110), 10u); // in memory, for this run
        }
        // Left as it was: it is not the program's to set aside.
        EXPECT_EQ(testkit::ReadFile(path), before);
        // symlink_status looks at the name itself; a plain exists would follow a link set aside
        // there and miss one whose target is gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged")));
    }

    // What is the user's own is used: readable by others, a folder above the
    // cache home that anyone may write (as /tmp), the user's own link to it.
    std::filesystem::remove_all(home);
    {
        core::HashCache cache(path);
        StoreRows(cache, 0, 20);
    }
    ASSERT_TRUE(mode(path, 0644) && mode(folder, 0755) && mode(home, 0755) && mode(dir.Path(""), 01777));
    {
        core::HashCache cache(path);
        EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
        EXPECT_EQ(FoundRows(cache, 0, 20), 20u);
    }
    ASSERT_EQ(::symlink(home.c_str(), dir.Path("linked").c_str()), 0);
    const ScopedVariable linkedHome("XDG_CACHE_HOME", dir.Path("linked").c_str());
    // The path now runs through the link, while the rows were stored through the real folder;
    // finding all 20 shows that both lead to the same file.
    core::HashCache linked(dir.Path("linked/cartwerk/hashes.sqlite"));
    EXPECT_EQ(linked.HowOpened(), Opening::Opened) << linked.Why();
    EXPECT_EQ(FoundRows(linked, 0, 20), 20u);
    ASSERT_TRUE(mode(dir.Path(""), 0700));
}

TEST(HashCache, WhereNoFileCanBeMadeItLivesInMemory)
{
    const TempDir dir;
    dir.Write("blocked", "a file where the folder should be");
    // A regular file stands where a folder is needed, so making the folder fails even for root,
    // whom permission bits would not stop.
    core::HashCache blocked(dir.Path("blocked/cartwerk/hashes.sqlite"));
    EXPECT_EQ(blocked.HowOpened(), Opening::MemoryOnly);
    EXPECT_NE(blocked.Why().find("blocked"), std::string::npos) << blocked.Why();
    StoreRows(blocked, 0, 10);
    EXPECT_EQ(FoundRows(blocked, 0, 10), 10u);
    EXPECT_EQ(testkit::ReadFile(dir.Path("blocked")), "a file where the folder should be");

    // A read-only medium, with a cache on it: used for nothing, kept as it is.
    const std::string path = FilledCache(dir);
    const std::string before = testkit::ReadFile(path);
    std::string whyNot;
    const auto readOnly = ScopedMount::ReadOnlyBind(dir.Path("cache"), dir.Path("ro"), whyNot);
    if (!readOnly)
        GTEST_SKIP() << "a read-only medium: " << whyNot;
    {
        core::HashCache cache(dir.Path("ro/hashes.sqlite"));
        EXPECT_EQ(cache.HowOpened(), Opening::MemoryOnly) << cache.Why();
        StoreRows(cache, 0, 5);
        EXPECT_EQ(FoundRows(cache, 0, 5), 5u);
    }
    EXPECT_EQ(testkit::ReadFile(path), before);
}

TEST(HashCache, AFullDiskLosesNoRowAndDamagesNothing)
{
    const TempDir dir;
    std::string whyNot;
    // A tmpfs is by default writable by everyone and sticky, like /tmp, and the cache would refuse
    // such a folder as Untrusted; hence the mode 0700.
    const auto small = ScopedMount::Tmpfs(dir.Path("small"), 1u << 20, whyNot, "0700");
    if (!small)
        GTEST_SKIP() << "a full file system: " << whyNot;
    const std::string path = dir.Path("small/hashes.sqlite");
    {
        core::HashCache cache(path);
        ASSERT_EQ(cache.HowOpened(), Opening::Created) << cache.Why();
        StoreRows(cache, 0, 100);
    }
    // Fill what is left, then use the cache on the full disk.
    {
        std::ofstream filler(dir.Path("small/filler"), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    // The second round opens whatever the first left behind on the full disk.
    for (int run = 0; run < 2; ++run) {
        core::HashCache cache(path);
        // Which state the cache falls back to on a full disk is left open; what it must not do is
        // take a lack of space for damage or for a lock and set a good file aside.
        EXPECT_NE(cache.HowOpened(), Opening::RebuiltDamaged) << cache.Why();
        EXPECT_NE(cache.HowOpened(), Opening::RebuiltLocked) << cache.Why();
        StoreRows(cache, 1000, 3000); // far more than fits: each write fails alone
        FoundRows(cache, 0, 100);     // whatever is found is right
    }
    std::filesystem::remove(dir.Path("small/filler"));
    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
    EXPECT_EQ(FoundRows(cache, 0, 100), 100u);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST(HashCache, ThreadsShareOneCache)
{
    const TempDir dir;
    core::HashCache cache(dir.Path("hashes.sqlite"));
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < 8; ++t) {
        // t is captured by value, because the loop goes on changing it while the threads run.
        threads.emplace_back([&cache, t] {
            for (unsigned i = 0; i < 300; ++i) {
                // Every thread has a range to itself, thread 3 writing 3000..3299; the highest is
                // 7299, well below the shared rows from 90000.
                const unsigned own = t * 1000 + i;
                cache.Store(StampFor(own), ByteOrder::BigEndian, HashesFor(own));
                const unsigned shared = 90000 + i % 50; // written by every thread
                cache.Store(StampFor(shared), ByteOrder::BigEndian, HashesFor(shared));
                EXPECT_EQ(cache.Find(StampFor(own), ByteOrder::BigEndian), HashesFor(own));
                const auto other = cache.Find(StampFor(shared), ByteOrder::BigEndian);
                // A shared row may be missed while others are writing it, but a row that is found
                // must be whole.
                EXPECT_TRUE(!other || *other == HashesFor(shared));
            }
        });
    }
    // Destroying a jthread joins it, so all writing has ended before the rows are counted.
    threads.clear();
    for (unsigned t = 0; t < 8; ++t)
        EXPECT_EQ(FoundRows(cache, t * 1000, t * 1000 + 300), 300u);
    EXPECT_EQ(FoundRows(cache, 90000, 90050), 50u);
}

// A second program on the same file, in a process of its own.
pid_t Writer(const std::string& path, unsigned from, unsigned to)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The cache is opened after the fork, since an SQLite connection must not be carried into
        // a child process. The child leaves by _exit, which runs no destructors, so it cannot
        // remove the parent's TempDir; its status is 0 only if it worked on the file itself.
        core::HashCache cache(path);
        StoreRows(cache, from, to);
        ::_exit(cache.HowOpened() == Opening::Opened || cache.HowOpened() == Opening::Created ? 0 : 1);
    }
    return child;
}

TEST(HashCache, TwoProgramsWriteTheSameFile)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    const pid_t first = Writer(path, 1000, 1400);
    const pid_t second = Writer(path, 2000, 2400);
    {
        core::HashCache cache(path);
        // The parent writes while both children may be writing. The three ranges do not overlap,
        // so a row lost by any one of them shows in the sum: 100 + 3 * 400 = 1300.
        StoreRows(cache, 3000, 3400);
    }
    for (const pid_t child : {first, second}) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
    EXPECT_EQ(FoundRows(cache, 0, 100) + FoundRows(cache, 1000, 1400) + FoundRows(cache, 2000, 2400)
                  + FoundRows(cache, 3000, 3400),
              1300u);
}

TEST(HashCache, AProgramKilledWhileWritingLeavesAFileThatHolds)
{
    const TempDir dir;
    const std::string path = FilledCache(dir);
    const pid_t child = ::fork();
    if (child == 0) {
        core::HashCache cache(path);
        // The loop has no end, so the child never runs on into the rest of the test; only the
        // SIGKILL stops it, at whatever point of a write it has reached.
        for (unsigned i = 1000;; ++i)
            cache.Store(StampFor(i), ByteOrder::BigEndian, HashesFor(i));
    }
    std::this_thread::sleep_for(300ms);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so the file is opened only once its writer is gone.
    core::HashCache cache(path);
    EXPECT_EQ(cache.HowOpened(), Opening::Opened) << cache.Why();
    EXPECT_EQ(FoundRows(cache, 0, 100), 100u);
    // How far the child got depends on the machine, so one row is enough; 200000 merely limits the
    // search.
    EXPECT_GT(FoundRows(cache, 1000, 200000), 0u) << "what the killed program wrote is kept";
}

} // namespace
