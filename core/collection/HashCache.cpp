/*
 * Keeps the hashes of dump files in an SQLite table, so that a file whose stamp has not changed
 * need not be hashed again. The constructor tries OpenFile, and the Fault it gives decides what
 * follows: a damaged, outdated or locked file is set aside for a new one, while an unusable or
 * doubtful place leaves a database in memory. Find and Store then share two prepared statements
 * under one mutex, and either calls Rebuild when SQLite reports damage. SQLite's errors reach the
 * caller as a miss or a store not made, not as exceptions.
 */
#include "core/collection/HashCache.h"

#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/places/XdgPlaces.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

namespace core {

namespace {

constexpr int ApplicationId = 0x43574B48; // "CWKH": tells our file from another program's
// Kept in the file's user_version. A change to the columns needs a new number here, since the
// schema is run only on an empty file and an old table would otherwise stay as it is.
constexpr int LayoutVersion = 1;

// The key is device and inode, so a file has one row at most, and a changed file's new hashes take
// the place of its old ones.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS dump_hashes("
    " device INTEGER NOT NULL, inode INTEGER NOT NULL,"
    " size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL,"
    " byte_order INTEGER NOT NULL,"
    " big_crc32 INTEGER NOT NULL, big_md5 BLOB NOT NULL, big_sha1 BLOB NOT NULL,"
    " swapped_crc32 INTEGER NOT NULL, swapped_md5 BLOB NOT NULL, swapped_sha1 BLOB NOT NULL,"
    " row_check INTEGER NOT NULL,"
    " PRIMARY KEY(device, inode)) WITHOUT ROWID";

// Find reads these columns by number, counted from 0: size is 0, byte_order 3, row_check 10. A
// column put in between shifts the ones after it.
constexpr const char* FindRow =
    "SELECT size, modified_ns, changed_ns, byte_order, big_crc32, big_md5, big_sha1,"
    " swapped_crc32, swapped_md5, swapped_sha1, row_check FROM dump_hashes WHERE device = ?1 AND inode = ?2";
// The values go in by the table's own column order, ?1 for device to ?13 for row_check.
constexpr const char* StoreRow = "INSERT OR REPLACE INTO dump_hashes VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";

// The row's own check: a CRC-32 over everything it holds, in a fixed
// layout, so that a row damaged in a way SQLite cannot see is never used.
std::uint32_t RowCheck(const FileStamp& stamp, ByteOrder order, const DumpHashes& hashes)
{
    // Five stamp numbers of 8 bytes, one byte for the order, then a CRC-32, an MD5 and a SHA-1 for
    // each of two forms: 40 + 1 + 80 = 121 bytes. Whatever is put below must be counted here, or
    // the writes run past the end.
    unsigned char bytes[5 * 8 + 1 + 2 * (4 + 16 + 20)];
    std::size_t at = 0;
    // Lowest byte first on every machine: put(0x0102, 2) writes 02, then 01.
    const auto put = [&](std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i, value >>= 8)
            bytes[at++] = static_cast<unsigned char>(value);
    };
    const auto putBytes = [&](const auto& array) {
        std::memcpy(bytes + at, array.data(), array.size());
        at += array.size();
    };
    put(stamp.device, 8);
    put(stamp.inode, 8);
    put(stamp.size, 8);
    put(static_cast<std::uint64_t>(stamp.modifiedNs), 8);
    put(static_cast<std::uint64_t>(stamp.changedNs), 8);
    put(static_cast<std::uint64_t>(order), 1);
    // The big-endian form goes first. Another order would give other checks, and the rows already
    // stored would no longer be found.
    for (const FormHashes* form : {&hashes.bigEndian, &hashes.byteSwapped}) {
        put(form->crc32, 4);
        putBytes(form->md5);
        putBytes(form->sha1);
    }
    return static_cast<std::uint32_t>(::crc32_z(::crc32_z(0, nullptr, 0), bytes, at));
}

// SQLite's integers are signed, so the bits are kept rather than the value: 2^64 - 1 is stored as
// -1, and the cast back in Find gives 2^64 - 1 again.
std::int64_t Signed(std::uint64_t value)
{
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Copies a blob only when it is exactly as long as the array; a NULL or a blob of another length
// gives false and leaves the array as it was.
template <typename Array>
bool ColumnInto(sqlite3_stmt* statement, int column, Array& array)
{
    const void* blob = sqlite3_column_blob(statement, column);
    if (!blob || sqlite3_column_bytes(statement, column) != static_cast<int>(array.size()))
        return false;
    std::memcpy(array.data(), blob, array.size());
    return true;
}

// Extended codes carry the plain code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xFF is 5, which is SQLITE_BUSY.
bool IsBusy(int code)
{
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

// The failures that a new file mends; the others (a full disk, a read-only
// place, no memory) are the place's, and would fail the new file too.
bool IsDamage(int code)
{
    switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN: // a link at the name (never followed), or a file we may not read
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_ERROR: // a table of another shape
        return true;
    default: return false;
    }
}

// Both numbers are needed, as an inode number is unique only within its device.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// Owns both statements. Finalizing a null one does nothing, so a pair of which only the first was
// prepared can be dropped too.
struct HashCache::Statements {
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* store = nullptr;
    ~Statements()
    {
        sqlite3_finalize(find);
        sqlite3_finalize(store);
    }
};

HashCache::HashCache(std::string path, std::chrono::milliseconds busyWait)
    : path_(std::move(path)), busyWait_(busyWait)
{
    const Fault fault = OpenFile();
    if (fault == Fault::None)
        return;
    // OpenFile may fail with the connection already open; it has to go before the file is renamed
    // or db_ is written again.
    Close();
    // A new file in the same place would meet the same trouble, so nothing there is moved.
    // Untrusted is set after OpenInMemory, which sets MemoryOnly itself.
    if (fault == Fault::Place || fault == Fault::Untrusted) {
        OpenInMemory();
        if (fault == Fault::Untrusted)
            opening_ = Opening::Untrusted;
        return;
    }
    const std::string why = why_;
    SetAside();
    // Tried once more only: if the new file fails as well, the cache lives in memory, with the
    // second failure as its reason.
    if (OpenFile() != Fault::None) {
        Close();
        OpenInMemory();
        return;
    }
    why_ = why;
    // Replaces the Created that OpenFile has just set, so that the user of the class can tell a
    // rebuilt cache from a first one.
    opening_ = fault == Fault::Locked ? Opening::RebuiltLocked
             : fault == Fault::Outdated ? Opening::RebuiltOutdated : Opening::RebuiltDamaged;
}

HashCache::~HashCache()
{
    Close();
}

std::string HashCache::DefaultPath()
{
    return CacheHome() + "/cartwerk/hashes.sqlite";
}

// Goes from the outside in: the folder, who may write to it, the file and its journals, then what
// the database says of itself, and last the statements. A fault may leave db_ and statements_ set,
// so the caller must call Close before anything else.
HashCache::Fault HashCache::OpenFile()
{
    // The connection's message is the fuller one, but db_ is null when SQLite could not even
    // allocate it; then the code's general text serves.
    const auto failed = [&](int code) {
        why_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsBusy(code) ? Fault::Locked : IsDamage(code) ? Fault::Damaged : Fault::Place;
    };
    // "/a/b/x.sqlite" gives "/a/b", "/x.sqlite" gives "/", and "x.sqlite" gives ".".
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    try {
        MakeDirectories(folder);
    } catch (const FileError& error) {
        why_ = error.what();
        return Fault::Place;
    }
    const auto untrusted = [&](const core::Doubt& doubt) {
        doubt_ = doubt;
        why_ = doubt.path + (doubt.doubt == PlaceDoubt::OtherOwner ? ": another user's" : ": others may write to it");
        return Fault::Untrusted;
    };
    if (const auto doubt = DoubtAboutFolders(folder, CacheHome()))
        return untrusted(*doubt);
    // SQLite refuses a link at any part of the name it opens when told not
    // to follow one; a link at the cache's own name is what must not be
    // followed (another program's file would be taken for ours), one above
    // it (~/.cache on another disk) is the user's choice, unless another
    // user planted it (see LinkResolution.h).
    std::string name;
    try {
        // Only the folder is resolved; the last part stays as given, so that a link there is still
        // seen. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
        name = PathWithoutLinks(folder) + "/" + path_.substr(slash + 1);
    } catch (const FileError& error) {
        why_ = error.what();
        return Fault::Place;
    }
    // Made here, so that it (and the journals SQLite makes beside it, which
    // take its mode) is the user's alone, whatever the umask.
    const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The descriptor is needed only to create the file. One that exists already is the ordinary
    // case and goes on to the checks below.
    if (made >= 0)
        ::close(made);
    else if (errno != EEXIST) {
        why_ = std::strerror(errno);
        return Fault::Place;
    }
    // The journals too: SQLite plays a write-ahead log into the file.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (const auto doubt = DoubtAboutFile(path_ + suffix))
            return untrusted(*doubt);
    }
    ::lstat(path_.c_str(), &opened_);
    int code = sqlite3_open_v2(name.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX,
                               nullptr);
    if (code != SQLITE_OK)
        return failed(code);
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first query, so that this one too waits for another process's lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));

    std::int64_t application = 0;
    std::int64_t layout = 0;
    std::int64_t objects = 0;
    if ((code = Number("PRAGMA application_id", application)) != SQLITE_OK
        || (code = Number("PRAGMA user_version", layout)) != SQLITE_OK
        || (code = Number("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return failed(code);
    // A file just made has no id and no tables. One with tables but no id is another program's,
    // and is not taken for empty.
    const bool empty = application == 0 && objects == 0;
    // Reported as damaged so that the constructor moves the file aside rather than writes into it.
    if (!empty && application != ApplicationId) {
        why_ = "another program's database";
        return Fault::Damaged;
    }
    if (!empty && layout != LayoutVersion) {
        why_ = "a cache of layout " + std::to_string(layout);
        return Fault::Outdated;
    }
    if (!empty) {
        std::string verdict;
        // The argument stops the check at the first problem, which is enough to give the file up.
        // A sound file answers with the single row "ok".
        if ((code = Text("PRAGMA quick_check(1)", verdict)) != SQLITE_OK)
            return failed(code);
        if (verdict != "ok") {
            why_ = verdict;
            return Fault::Damaged;
        }
    }
    // Comes after the checks because switching to WAL writes to the file, which must be known as
    // ours by then.
    if ((code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))
        != SQLITE_OK)
        return failed(code);
    // A new file is laid out; an old one has its write lock taken and given
    // back, which tells a file that someone holds.
    const std::string layOut = std::string("BEGIN IMMEDIATE; ") + Schema + "; PRAGMA application_id="
                             + std::to_string(ApplicationId) + "; PRAGMA user_version=" + std::to_string(LayoutVersion)
                             + "; COMMIT";
    // One transaction, so that another process sees the file either empty or fully laid out. If
    // two find it empty at once, the second waits at BEGIN IMMEDIATE and then repeats the layout
    // without harm, thanks to IF NOT EXISTS.
    if ((code = sqlite3_exec(db_, empty ? layOut.c_str() : "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr))
        != SQLITE_OK) {
        // The message is taken first, since the ROLLBACK would replace it. The ROLLBACK ends a
        // transaction that a statement failing halfway has left open.
        const Fault fault = failed(code);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fault;
    }
    // Preparing needs the table to exist, and doubles as a test of its shape: a missing column
    // fails here with SQLITE_ERROR, which counts as damage.
    statements_ = std::make_unique<Statements>();
    if ((code = sqlite3_prepare_v2(db_, FindRow, -1, &statements_->find, nullptr)) != SQLITE_OK
        || (code = sqlite3_prepare_v2(db_, StoreRow, -1, &statements_->store, nullptr)) != SQLITE_OK)
        return failed(code);
    opening_ = empty ? Opening::Created : Opening::Opened;
    return Fault::None;
}

// Puts the first column of the first row into value and returns SQLITE_OK. Without a row it
// returns SQLITE_DONE and leaves value alone, which OpenFile takes as a failure.
int HashCache::Number(const char* sql, std::int64_t& value)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Works as Number does, but copies the text before the statement is finalized, because SQLite
// frees it then.
int HashCache::Text(const char* sql, std::string& value)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value = text ? text : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// The database is private to this connection and gone when it closes. Should even this fail, the
// statements stay null, and Find and Store do nothing.
void HashCache::OpenInMemory()
{
    const std::string failure = why_;
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    statements_ = std::make_unique<Statements>();
    if (db_) {
        sqlite3_exec(db_, Schema, nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, FindRow, -1, &statements_->find, nullptr);
        sqlite3_prepare_v2(db_, StoreRow, -1, &statements_->store, nullptr);
    }
    opening_ = Opening::MemoryOnly;
    why_ = failure;
}

// The statements go first, while their connection is still open. With db_ back at null, a second
// call does nothing.
void HashCache::Close()
{
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void HashCache::SetAside()
{
    // Only the file found at fault: another program may have put a new one
    // in its place meanwhile.
    struct stat now {};
    // opened_ is from the last OpenFile. A rename keeps the inode, and it replaces an earlier
    // ".damaged" file, so one at most is kept.
    if (::lstat(path_.c_str(), &now) != 0 || !SameFile(now, opened_))
        return;
    const std::string aside = path_ + ".damaged";
    ::rename(path_.c_str(), aside.c_str());
    // A journal left beside a new file would be played into it.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        ::rename((path_ + journal).c_str(), (aside + journal).c_str());
}

// Runs with the mutex already held by Find or Store, so it must not lock it. Close finalizes the
// statements, so the caller's own statement pointer is dead afterwards. The reason is set last,
// because the calls before may write their own.
void HashCache::Rebuild(const std::string& why)
{
    Close();
    SetAside();
    if (OpenFile() == Fault::None) {
        opening_ = Opening::RebuiltDamaged;
    } else {
        Close();
        OpenInMemory();
    }
    why_ = why;
}

std::optional<DumpHashes> HashCache::Find(const FileStamp& stamp, ByteOrder order)
{
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* find = statements_ ? statements_->find : nullptr;
    if (!find)
        return std::nullopt;
    sqlite3_bind_int64(find, 1, Signed(stamp.device));
    sqlite3_bind_int64(find, 2, Signed(stamp.inode));
    const int code = sqlite3_step(find);
    std::optional<DumpHashes> found;
    if (code == SQLITE_ROW) {
        // Device and inode come from the question, as the row was found by them; the other three
        // are the row's, and show whether the file has changed since.
        const FileStamp kept{stamp.device, stamp.inode, static_cast<std::uint64_t>(sqlite3_column_int64(find, 0)),
                             sqlite3_column_int64(find, 1), sqlite3_column_int64(find, 2)};
        const auto keptOrder = sqlite3_column_int64(find, 3);
        DumpHashes hashes;
        hashes.size = kept.size;
        hashes.bigEndian.crc32 = static_cast<std::uint32_t>(sqlite3_column_int64(find, 4));
        hashes.byteSwapped.crc32 = static_cast<std::uint32_t>(sqlite3_column_int64(find, 7));
        const bool whole = ColumnInto(find, 5, hashes.bigEndian.md5) && ColumnInto(find, 6, hashes.bigEndian.sha1)
                        && ColumnInto(find, 8, hashes.byteSwapped.md5) && ColumnInto(find, 9, hashes.byteSwapped.sha1);
        const auto check = static_cast<std::uint32_t>(sqlite3_column_int64(find, 10));
        // A row that fails one of these tests is a plain miss, and the next Store for the file
        // replaces it.
        if (whole && kept == stamp && keptOrder == static_cast<int>(order) && check == RowCheck(stamp, order, hashes))
            found = hashes;
    }
    // Until it is reset, the statement keeps its read of the file open. It must also come before
    // Rebuild, which finalizes it.
    sqlite3_reset(find);
    sqlite3_clear_bindings(find);
    if (code != SQLITE_ROW && code != SQLITE_DONE && IsDamage(code))
        Rebuild(sqlite3_errstr(code));
    return found;
}

void HashCache::Store(const FileStamp& stamp, ByteOrder order, const DumpHashes& hashes)
{
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* store = statements_ ? statements_->store : nullptr;
    // Hashes over another number of bytes than the stamp states belong to other content and are
    // not kept.
    if (!store || hashes.size != stamp.size)
        return;
    sqlite3_bind_int64(store, 1, Signed(stamp.device));
    sqlite3_bind_int64(store, 2, Signed(stamp.inode));
    sqlite3_bind_int64(store, 3, Signed(stamp.size));
    sqlite3_bind_int64(store, 4, stamp.modifiedNs);
    sqlite3_bind_int64(store, 5, stamp.changedNs);
    sqlite3_bind_int64(store, 6, static_cast<int>(order));
    // The loop fills 7 to 9 with the big-endian form and 10 to 12 with the byte-swapped one, which
    // leaves 13 for the check.
    int column = 7;
    for (const FormHashes* form : {&hashes.bigEndian, &hashes.byteSwapped}) {
        sqlite3_bind_int64(store, column++, form->crc32);
        // SQLITE_STATIC makes no copy: the digests must stay in place until the step is done, and
        // the bindings are cleared before hashes can go out of scope.
        sqlite3_bind_blob(store, column++, form->md5.data(), static_cast<int>(form->md5.size()), SQLITE_STATIC);
        sqlite3_bind_blob(store, column++, form->sha1.data(), static_cast<int>(form->sha1.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int64(store, 13, RowCheck(stamp, order, hashes));
    const int code = sqlite3_step(store);
    sqlite3_reset(store);
    sqlite3_clear_bindings(store);
    // A busy, full or read-only file keeps what it has: the hashes are
    // worked out again next time. A damaged one is made anew.
    if (code != SQLITE_DONE && IsDamage(code))
        Rebuild(sqlite3_errstr(code));
}

} // namespace core
