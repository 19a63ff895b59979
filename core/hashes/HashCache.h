#pragma once

#include "core/database/DumpHashes.h"
#include "core/files/FileStamp.h"
#include "core/image/ByteOrder.h"
#include "core/places/XdgPlaces.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>

struct sqlite3;
struct sqlite3_stmt;

namespace core {

// The hashes of images read before, kept in an SQLite file from one run to
// the next, so that a folder scanned again reads no unchanged image. A row
// is found by the file's device and inode and holds only when the rest of
// its stamp (size, modification and change time) and the reading order are
// the same, and when its own check (a CRC-32 over the row) holds: a cache is
// never trusted beyond what it can show. No file names are kept, but for
// the images packed inside an archive, which are known by the archive's
// stamp and their own place, name, size and stated CRC-32 in it (see
// MemberKey).
//
// Opening never fails: a file that is damaged, another program's, of
// another layout or locked by someone for longer than busyWait is set aside
// (renamed to NAME.damaged, with its journal files) and a new one made;
// where no file can be made (a read-only or full place), the cache lives in
// memory for this run. So it does where the file is not the user's own to
// trust, as ssh judges its files: where it, a journal beside it, its
// folder or a folder above that up to the user's cache home belongs to
// another user or may be written by others, who could have put in rows
// that make a bad dump pass for a good one; that file is then left as it
// is. Every call is safe from several threads at once, and several
// programs may share the file (SQLite's write-ahead log, each write
// a transaction of its own). A write that fails (a full disk, a lock held too
// long) is left out; the hashes are worked out again next time.
class HashCache {
public:
    enum class Opening {
        Opened,          // the file as it was
        Created,         // a new file where there was none
        RebuiltDamaged,  // the file was damaged, not an SQLite database or another program's
        RebuiltOutdated, // the file was of another layout
        RebuiltLocked,   // someone held the file locked for longer than busyWait
        MemoryOnly,      // no file could be opened or made
        Untrusted,       // the file or its place is not the user's own: in memory (see Doubt)
    };

    explicit HashCache(std::string path, std::chrono::milliseconds busyWait = std::chrono::milliseconds(2000));
    ~HashCache();
    HashCache(const HashCache&) = delete;
    HashCache& operator=(const HashCache&) = delete;

    // $XDG_CACHE_HOME/cartwerk/hashes.sqlite (~/.cache/cartwerk/...).
    static std::string DefaultPath();

    Opening HowOpened() const { return opening_; }
    // Why the file was rebuilt or the cache lives in memory, in SQLite's
    // words; empty otherwise.
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }
    // What was not the user's own, when the cache is Untrusted.
    const std::optional<core::Doubt>& Doubt() const { return doubt_; }

    // The hashes kept for a file of that stamp read in that order, if any.
    [[nodiscard]] std::optional<DumpHashes> Find(const FileStamp& stamp, ByteOrder order);
    // Keeps them, in place of whatever was kept for the same file.
    void Store(const FileStamp& stamp, ByteOrder order, const DumpHashes& hashes);

    // A file inside an archive: the archive as it was when the file was
    // read (an archive that changed is another one, whatever it holds), and
    // the file's place among its entries, its name as listed, its size and
    // the CRC-32 its archive states for it, where it states one.
    struct MemberKey {
        FileStamp archive;
        std::uint64_t entry = 0;
        std::string path;
        std::uint64_t size = 0;
        std::optional<std::uint32_t> statedCrc;
    };
    std::optional<DumpHashes> FindMember(const MemberKey& key, ByteOrder order);
    // Keeps them, and lets go of every row of an earlier state of that archive.
    void StoreMember(const MemberKey& key, ByteOrder order, const DumpHashes& hashes);

private:
    struct Statements;
    enum class Fault { None, Damaged, Outdated, Locked, Place, Untrusted };

    // Opens the file at path_, or says what is wrong with it (in why_).
    Fault OpenFile();
    void OpenInMemory();
    void Close();
    // The first column of the first row of a statement.
    int Number(const char* sql, std::int64_t& value);
    int Text(const char* sql, std::string& value);
    // Sets the file aside after damage found while it was in use, and opens
    // a new one (or goes on in memory).
    void Rebuild(const std::string& why);
    // Runs a statement that writes, and mends the file where it is damaged.
    void Write(sqlite3_stmt* statement);
    // Runs a bound lookup: what rowOf makes of the row it finds, if any;
    // mends the file where it is damaged.
    std::optional<DumpHashes> Look(sqlite3_stmt* find,
                                   const std::function<std::optional<DumpHashes>(sqlite3_stmt*)>& rowOf);
    // Renames the file that was opened, and its journals, to NAME.damaged.
    void SetAside();

    std::string path_;
    std::chrono::milliseconds busyWait_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    Opening opening_ = Opening::Opened;
    std::string why_;
    std::optional<core::Doubt> doubt_;
    struct stat opened_ {}; // which file was opened, so that only that one is set aside
};

} // namespace core
