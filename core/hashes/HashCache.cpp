/*
 * Keeps image hashes in two SQLite tables, one for plain files and one for images inside archives,
 * and hands a row back only when everything it was stored under still matches. Opening ends in a
 * usable file, a fresh one after the old is set aside, or a database in memory. Lookups and stores
 * take the mutex, bind one of the prepared statements and run it through Look or Write, which
 * rebuild the file when SQLite reports damage. A rebuild finalizes the statements and closes the
 * connection, so a statement pointer fetched before such a call must not be used after it.
 */
#include "core/hashes/HashCache.h"

#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/places/XdgPlaces.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

namespace core {

namespace {

constexpr int ApplicationId = 0x43574B48; // "CWKH": tells our file from another program's
// Layout 2 added the images inside archives; a file of layout 1 gets their
// table and keeps its rows.
constexpr int LayoutVersion = 2;
// The one older layout that OpenFile upgrades in place. A file of ours with another number, 3 for
// example, is set aside as outdated.
constexpr int LayoutBeforeMembers = 1;

// Device and inode alone are the key, so a file has one row at most: storing it under another
// reading order or a newer stamp replaces the row. StoreRow names no columns, so the order here
// must stay in step with its parameters, and a changed column needs a new LayoutVersion, since IF
// NOT EXISTS leaves an existing table as it is.
constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS dump_hashes("
                               " device INTEGER NOT NULL, inode INTEGER NOT NULL,"
                               " size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL,"
                               " byte_order INTEGER NOT NULL,"
                               " big_crc32 INTEGER NOT NULL, big_md5 BLOB NOT NULL, big_sha1 BLOB NOT NULL,"
                               " swapped_crc32 INTEGER NOT NULL, swapped_md5 BLOB NOT NULL, swapped_sha1 BLOB NOT NULL,"
                               " row_check INTEGER NOT NULL,"
                               " PRIMARY KEY(device, inode)) WITHOUT ROWID";

// stated_crc is -1 where the archive states none.
constexpr const char* MemberSchema =
    "CREATE TABLE IF NOT EXISTS member_hashes("
    " device INTEGER NOT NULL, inode INTEGER NOT NULL,"
    " size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL,"
    " entry INTEGER NOT NULL, member BLOB NOT NULL, member_size INTEGER NOT NULL, stated_crc INTEGER NOT NULL,"
    " byte_order INTEGER NOT NULL,"
    " big_crc32 INTEGER NOT NULL, big_md5 BLOB NOT NULL, big_sha1 BLOB NOT NULL,"
    " swapped_crc32 INTEGER NOT NULL, swapped_md5 BLOB NOT NULL, swapped_sha1 BLOB NOT NULL,"
    " row_check INTEGER NOT NULL,"
    " PRIMARY KEY(device, inode, entry, member)) WITHOUT ROWID";

// Find reads the result by position: 0 to 2 are the size and times, 3 the reading order, 4 to 9
// the hashes, 10 the row check. Moving a column here means changing those numbers.
constexpr const char* FindRow =
    "SELECT size, modified_ns, changed_ns, byte_order, big_crc32, big_md5, big_sha1,"
    " swapped_crc32, swapped_md5, swapped_sha1, row_check FROM dump_hashes WHERE device = ?1 AND inode = ?2";
// Thirteen parameters in the table's column order: 1 to 5 the stamp, 6 the reading order, 7 to 12
// the hashes, 13 the row check.
constexpr const char* StoreRow =
    "INSERT OR REPLACE INTO dump_hashes VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";

// Positions FindMember relies on: 0 to 2 the archive's size and times, 3 the member's size, 4 the
// stated CRC, 5 the reading order, 6 to 11 the hashes, 12 the row check.
constexpr const char* FindMemberRow =
    "SELECT size, modified_ns, changed_ns, member_size, stated_crc, byte_order, big_crc32, big_md5, big_sha1,"
    " swapped_crc32, swapped_md5, swapped_sha1, row_check FROM member_hashes"
    " WHERE device = ?1 AND inode = ?2 AND entry = ?3 AND member = ?4";
// Seventeen parameters in table order: 1 to 5 the archive's stamp, 6 to 9 the entry, name, size
// and stated CRC, 10 the reading order, 11 to 16 the hashes, 17 the row check.
constexpr const char* StoreMemberRow = "INSERT OR REPLACE INTO member_hashes VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                       "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)";
// The rows of the archive's earlier states: its file was rewritten since.
constexpr const char* DropStaleMembers = "DELETE FROM member_hashes WHERE device = ?1 AND inode = ?2 AND (size <> ?3 "
                                         "OR modified_ns <> ?4 OR changed_ns <> ?5)";

// What a row's own check runs over: everything it holds, in a fixed
// layout, so that a row damaged in a way SQLite cannot see is never used.
class RowBytes {
public:
    // Appends the lowest width bytes, least significant first, so the check comes out the same on
    // hosts of either byte order. For example, 0x0102 at width 4 gives 02 01 00 00. Higher bytes
    // are dropped, so width must fit the value.
    void Put(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i, value >>= 8)
            bytes_.push_back(static_cast<unsigned char>(value));
    }
    // Five fields of eight bytes, 40 in all. Changing their order or widths makes the check of
    // every row already stored fail, so those rows would no longer be found.
    void Put(const FileStamp& stamp)
    {
        Put(stamp.device, 8);
        Put(stamp.inode, 8);
        Put(stamp.size, 8);
        Put(static_cast<std::uint64_t>(stamp.modifiedNs), 8);
        Put(static_cast<std::uint64_t>(stamp.changedNs), 8);
    }
    // The length goes first so that a name of varying length cannot run into the fields after it
    // and give the same bytes as another key.
    void Put(std::string_view text)
    {
        Put(text.size(), 8);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void Put(ByteOrder order, const DumpHashes& hashes)
    {
        Put(static_cast<std::uint64_t>(order), 1);
        for (const FormHashes* form : {&hashes.bigEndian, &hashes.byteSwapped}) {
            Put(form->crc32, 4);
            bytes_.insert(bytes_.end(), form->md5.begin(), form->md5.end());
            bytes_.insert(bytes_.end(), form->sha1.begin(), form->sha1.end());
        }
    }
    // The inner call with a null buffer returns zlib's starting value, from which the outer one
    // runs over the collected bytes.
    std::uint32_t Check() const
    {
        return static_cast<std::uint32_t>(::crc32_z(::crc32_z(0, nullptr, 0), bytes_.data(), bytes_.size()));
    }

private:
    std::vector<unsigned char> bytes_;
};

std::uint32_t RowCheck(const FileStamp& stamp, ByteOrder order, const DumpHashes& hashes)
{
    RowBytes bytes;
    bytes.Put(stamp);
    bytes.Put(order, hashes);
    return bytes.Check();
}

// A CRC of 0 is a valid one, so "none stated" needs a value outside 0 to 4294967295; -1 fits the
// signed 64-bit column and meets no real CRC.
std::int64_t StatedCrcColumn(const std::optional<std::uint32_t>& crc)
{
    return crc ? static_cast<std::int64_t>(*crc) : -1;
}

// Takes in the key as well as the hashes, so damage to the entry, name, size or stated CRC fails
// the check too. The fields must be put in the same order when a row is stored and when it is
// looked up; both go through here.
std::uint32_t RowCheck(const HashCache::MemberKey& key, ByteOrder order, const DumpHashes& hashes)
{
    RowBytes bytes;
    bytes.Put(key.archive);
    bytes.Put(key.entry, 8);
    bytes.Put(key.path);
    bytes.Put(key.size, 8);
    bytes.Put(static_cast<std::uint64_t>(StatedCrcColumn(key.statedCrc)), 8);
    bytes.Put(order, hashes);
    return bytes.Check();
}

// SQLite integers are signed 64-bit, so the bits are carried over unchanged: 0xFFFFFFFFFFFFFFFF is
// stored as -1. Casting the column back to unsigned, as KeptStamp does for the size, gives the
// first value again.
std::int64_t Signed(std::uint64_t value)
{
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Copies at once, because SQLite's pointer holds only until the statement is stepped, reset or
// finalized. A null or a blob of another length is refused before the copy, so the array is never
// filled in part.
template <typename Array>
bool ColumnInto(sqlite3_stmt* statement, int column, Array& array)
{
    const void* blob = sqlite3_column_blob(statement, column);
    if (!blob || sqlite3_column_bytes(statement, column) != static_cast<int>(array.size()))
        return false;
    std::memcpy(array.data(), blob, array.size());
    return true;
}

// The hashes of both forms from six columns from first on: each form's
// CRC-32, MD5 and SHA-1; false where a blob has the wrong length.
bool HashColumnsInto(sqlite3_stmt* statement, int first, DumpHashes& hashes)
{
    hashes.bigEndian.crc32 = static_cast<std::uint32_t>(sqlite3_column_int64(statement, first));
    hashes.byteSwapped.crc32 = static_cast<std::uint32_t>(sqlite3_column_int64(statement, first + 3));
    return ColumnInto(statement, first + 1, hashes.bigEndian.md5)
           && ColumnInto(statement, first + 2, hashes.bigEndian.sha1)
           && ColumnInto(statement, first + 4, hashes.byteSwapped.md5)
           && ColumnInto(statement, first + 5, hashes.byteSwapped.sha1);
}

// Binds six parameters from first on, in the order HashColumnsInto reads them. SQLITE_STATIC makes
// SQLite keep the pointers without copying, so hashes must live until the statement has run and
// its bindings are cleared, which Write does.
void BindHashColumns(sqlite3_stmt* statement, int first, const DumpHashes& hashes)
{
    int column = first;
    for (const FormHashes* form : {&hashes.bigEndian, &hashes.byteSwapped}) {
        sqlite3_bind_int64(statement, column++, form->crc32);
        sqlite3_bind_blob(statement, column++, form->md5.data(), static_cast<int>(form->md5.size()), SQLITE_STATIC);
        sqlite3_bind_blob(statement, column++, form->sha1.data(), static_cast<int>(form->sha1.size()), SQLITE_STATIC);
    }
}

// Which file a row is of: its device and inode in the first two columns.
void BindFile(sqlite3_stmt* statement, const FileStamp& stamp)
{
    sqlite3_bind_int64(statement, 1, Signed(stamp.device));
    sqlite3_bind_int64(statement, 2, Signed(stamp.inode));
}

// The whole stamp in the first five columns.
void BindStamp(sqlite3_stmt* statement, const FileStamp& stamp)
{
    BindFile(statement, stamp);
    sqlite3_bind_int64(statement, 3, Signed(stamp.size));
    sqlite3_bind_int64(statement, 4, stamp.modifiedNs);
    sqlite3_bind_int64(statement, 5, stamp.changedNs);
}

// The stamp a found row keeps: its size and times in its first three
// columns, of the file it was found by.
FileStamp KeptStamp(sqlite3_stmt* row, const FileStamp& file)
{
    return {file.device, file.inode, static_cast<std::uint64_t>(sqlite3_column_int64(row, 0)),
            sqlite3_column_int64(row, 1), sqlite3_column_int64(row, 2)};
}

// The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT, 517,
// is 5 + 2 * 256 and so still counts as SQLITE_BUSY, 5.
bool IsBusy(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

// Owns the prepared statements of one connection. They must be finalized before that connection is
// closed, which is why Close resets them first.
struct HashCache::Statements {
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* store = nullptr;
    sqlite3_stmt* findMember = nullptr;
    sqlite3_stmt* storeMember = nullptr;
    sqlite3_stmt* dropStale = nullptr;
    ~Statements()
    {
        for (sqlite3_stmt* statement : {find, store, findMember, storeMember, dropStale})
            sqlite3_finalize(statement);
    }
    // Prepares every statement; the first failure's code.
    int Prepare(sqlite3* db)
    {
        // Stops at the first failure and leaves the later pointers null. The destructor copes with
        // that, as finalizing a null statement does nothing, and the lookups and stores test their
        // pointer before use.
        const std::pair<sqlite3_stmt**, const char*> all[] = {{&find, FindRow},
                                                              {&store, StoreRow},
                                                              {&findMember, FindMemberRow},
                                                              {&storeMember, StoreMemberRow},
                                                              {&dropStale, DropStaleMembers}};
        for (const auto& [statement, sql] : all) {
            if (const int code = sqlite3_prepare_v2(db, sql, -1, statement, nullptr); code != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }
};

HashCache::HashCache(std::string path, std::chrono::milliseconds busyWait) : path_(std::move(path)), busyWait_(busyWait)
{
    const Fault fault = OpenFile();
    if (fault == Fault::None)
        return;
    // A failed OpenFile may leave a half-used connection behind. It has to go before the file is
    // renamed or another database takes its place in db_.
    Close();
    // A new file would meet the same trouble in the same place, so nothing is renamed here; the
    // remaining faults are the file's own and go on to SetAside.
    if (fault == Fault::Place || fault == Fault::Untrusted) {
        OpenInMemory();
        if (fault == Fault::Untrusted)
            opening_ = Opening::Untrusted;
        return;
    }
    const std::string why = why_;
    SetAside();
    // One more try only. If the file could not be moved away, the same fault turns up again here
    // and the cache goes on in memory, with why_ telling of this second failure.
    if (OpenFile() != Fault::None) {
        Close();
        OpenInMemory();
        return;
    }
    // OpenFile has just recorded the new file as Created; the caller is told instead what was
    // wrong with the old one.
    why_ = why;
    opening_ = fault == Fault::Locked     ? Opening::RebuiltLocked
               : fault == Fault::Outdated ? Opening::RebuiltOutdated
                                          : Opening::RebuiltDamaged;
}

HashCache::~HashCache() { Close(); }

std::string HashCache::DefaultPath() { return CacheHome() + "/cartwerk/hashes.sqlite"; }

HashCache::Fault HashCache::OpenFile()
{
    // Turns an SQLite code into a fault and notes the message. It must run before any further call
    // on db_, which would replace that message. Codes that mean neither a lock nor damage are put
    // down to the place.
    const auto failed = [&](int code) {
        why_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsBusy(code) ? Fault::Locked : IsDamage(code) ? Fault::Damaged : Fault::Place;
    };
    const std::size_t slash = path_.rfind('/');
    // A bare "hashes.sqlite" gives ".", "/hashes.sqlite" gives "/", and "/a/b.sqlite" gives "/a".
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
        // With no slash in the path, slash is npos and slash + 1 wraps to 0, so the whole path is
        // taken as the file name.
        name = PathWithoutLinks(folder) + "/" + path_.substr(slash + 1);
    } catch (const FileError& error) {
        why_ = error.what();
        return Fault::Place;
    }
    // Made here, so that it (and the journals SQLite makes beside it, which
    // take its mode) is the user's alone, whatever the umask.
    const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The descriptor was needed only to make the file; SQLite opens it by name below and takes a
    // file of no bytes for an empty database. EEXIST is the usual case of a later run.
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
    // opened_ is noted before this, so that a file which fails to open or to pass the checks below
    // can still be recognised by SetAside.
    int code = sqlite3_open_v2(
        name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    if (code != SQLITE_OK)
        return failed(code);
    sqlite3_extended_result_codes(db_, 1);
    // Set ahead of the first read, so that each statement from here on waits for another program's
    // lock before it reports busy.
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));

    std::int64_t application = 0;
    std::int64_t layout = 0;
    std::int64_t objects = 0;
    // SQLite reads the file lazily, so one that is no database at all usually shows itself here
    // and not at the open above.
    if ((code = Number("PRAGMA application_id", application)) != SQLITE_OK
        || (code = Number("PRAGMA user_version", layout)) != SQLITE_OK
        || (code = Number("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return failed(code);
    // No id and no tables means a file just made or never laid out. With no id but three tables,
    // say, it is someone else's, and the next test turns it away.
    const bool empty = application == 0 && objects == 0;
    if (!empty && application != ApplicationId) {
        why_ = "another program's database";
        return Fault::Damaged;
    }
    if (!empty && layout != LayoutVersion && layout != LayoutBeforeMembers) {
        why_ = "a cache of layout " + std::to_string(layout);
        return Fault::Outdated;
    }
    if (!empty) {
        std::string verdict;
        // The argument stops the check at the first problem; a sound file answers with the single
        // row "ok". It looks at SQLite's own structures, while wrong values inside a row are left
        // to the row check.
        if ((code = Text("PRAGMA quick_check(1)", verdict)) != SQLITE_OK)
            return failed(code);
        if (verdict != "ok") {
            why_ = verdict;
            return Fault::Damaged;
        }
    }
    // In write-ahead mode, NORMAL may lose the latest writes on a power cut but does not corrupt
    // the file, a fair price for hashes that can be worked out again.
    if ((code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))
        != SQLITE_OK)
        return failed(code);
    // A new file is laid out, one of the layout before members gets their
    // table; an old one has its write lock taken and given back, which tells
    // a file that someone holds.
    const std::string version = "; PRAGMA user_version=" + std::to_string(LayoutVersion) + "; COMMIT";
    // Tables, application id and version go in as one transaction, so a run cut short leaves the
    // file empty and not half laid out. Should two programs both find it empty, the second waits
    // for the lock, and IF NOT EXISTS lets it pass over the tables already made.
    const std::string layOut = std::string("BEGIN IMMEDIATE; ") + Schema + "; " + MemberSchema
                               + "; PRAGMA application_id=" + std::to_string(ApplicationId) + version;
    const std::string addMembers = std::string("BEGIN IMMEDIATE; ") + MemberSchema + version;
    const char* start = empty                           ? layOut.c_str()
                        : layout == LayoutBeforeMembers ? addMembers.c_str()
                                                        : "BEGIN IMMEDIATE; ROLLBACK";
    // Execution stops at the failing statement, which can leave the transaction open, hence the
    // ROLLBACK. The fault is taken first, because the ROLLBACK would overwrite the error message.
    if ((code = sqlite3_exec(db_, start, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        const Fault fault = failed(code);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fault;
    }
    statements_ = std::make_unique<Statements>();
    // Needs the tables in place. A table with missing columns or another number of them fails here
    // with SQLITE_ERROR, which IsDamage counts as damage, so the file is rebuilt.
    if ((code = statements_->Prepare(db_)) != SQLITE_OK)
        return failed(code);
    opening_ = empty ? Opening::Created : Opening::Opened;
    return Fault::None;
}

// Returns SQLITE_OK only when a row was read. A statement without rows returns SQLITE_DONE and
// leaves value untouched, which callers treat as a failure.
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

int HashCache::Text(const char* sql, std::string& value)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        // The text belongs to the statement and is gone once it is finalized, so it is copied into
        // value first; an SQL null becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value = text ? text : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Expects db_ to be closed already, as the handle is overwritten. The same tables are made, so the
// same statements serve. Errors are not passed on: statements that could not be prepared stay
// null, and then lookups find nothing and stores do nothing.
void HashCache::OpenInMemory()
{
    const std::string failure = why_;
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    statements_ = std::make_unique<Statements>();
    if (db_) {
        sqlite3_exec(db_, Schema, nullptr, nullptr, nullptr);
        sqlite3_exec(db_, MemberSchema, nullptr, nullptr, nullptr);
        statements_->Prepare(db_);
    }
    opening_ = Opening::MemoryOnly;
    why_ = failure;
}

void HashCache::Close()
{
    // Statements go before their connection; otherwise sqlite3_close_v2 would keep it open until
    // the last of them was finalized. Clearing db_ makes a second Close harmless.
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void HashCache::SetAside()
{
    // Only the file found at fault: another program may have put a new one
    // in its place meanwhile.
    struct stat now {};
    // Also ends here when nothing is left at the name. Call Close first, so that SQLite no longer
    // has the file open while it is renamed.
    if (::lstat(path_.c_str(), &now) != 0 || !SameFile(now, opened_))
        return;
    // One set-aside copy is kept: a rename replaces an earlier one of that name.
    const std::string aside = path_ + ".damaged";
    ::rename(path_.c_str(), aside.c_str());
    // A journal left beside a new file would be played into it.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        ::rename((path_ + journal).c_str(), (aside + journal).c_str());
}

// Runs with mutex_ held by the caller. The rows of the old file are not carried over; the new one
// starts empty.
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
    // Set last, since a failing OpenFile writes its own reason into why_, and the damage that led
    // here is the one to report.
    why_ = why;
}

std::optional<DumpHashes> HashCache::Look(sqlite3_stmt* find,
                                          const std::function<std::optional<DumpHashes>(sqlite3_stmt*)>& rowOf)
{
    // SQLITE_DONE means no row. A busy file gives an empty result as well, so the caller simply
    // hashes the image again.
    const int code = sqlite3_step(find);
    std::optional<DumpHashes> found;
    if (code == SQLITE_ROW)
        found = rowOf(find);
    // The reset ends the read, so that it does not hold back the write-ahead log, and clearing
    // drops pointers into the caller's key. Both must come before Rebuild, which finalizes this
    // statement.
    sqlite3_reset(find);
    sqlite3_clear_bindings(find);
    if (code != SQLITE_ROW && code != SQLITE_DONE && IsDamage(code))
        Rebuild(sqlite3_errstr(code));
    return found;
}

std::optional<DumpHashes> HashCache::Find(const FileStamp& stamp, ByteOrder order)
{
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* find = statements_ ? statements_->find : nullptr;
    if (!find)
        return std::nullopt;
    BindFile(find, stamp);
    return Look(find, [&](sqlite3_stmt* row) -> std::optional<DumpHashes> {
        const FileStamp kept = KeptStamp(row, stamp);
        DumpHashes hashes;
        hashes.size = kept.size;
        // HashColumnsInto comes first because RowCheck needs the hashes it fills in. A file
        // touched since, with only its modification time changed, fails at kept == stamp; its row
        // stays until Store replaces it.
        if (HashColumnsInto(row, 4, hashes) && kept == stamp && sqlite3_column_int64(row, 3) == static_cast<int>(order)
            && static_cast<std::uint32_t>(sqlite3_column_int64(row, 10)) == RowCheck(stamp, order, hashes))
            return hashes;
        return std::nullopt;
    });
}

void HashCache::Store(const FileStamp& stamp, ByteOrder order, const DumpHashes& hashes)
{
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* store = statements_ ? statements_->store : nullptr;
    // The row has no size column for the hashes apart from the stamp's, and Find gives that one
    // back, so hashes of another size cannot be kept.
    if (!store || hashes.size != stamp.size)
        return;
    BindStamp(store, stamp);
    sqlite3_bind_int64(store, 6, static_cast<int>(order));
    BindHashColumns(store, 7, hashes);
    sqlite3_bind_int64(store, 13, RowCheck(stamp, order, hashes));
    Write(store);
}

// Runs a statement already bound, with mutex_ held. After damage the write is not repeated in the
// new file, and the statement passed in no longer exists.
void HashCache::Write(sqlite3_stmt* statement)
{
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A busy, full or read-only file keeps what it has: the hashes are
    // worked out again next time. A damaged one is made anew.
    if (code != SQLITE_DONE && IsDamage(code))
        Rebuild(sqlite3_errstr(code));
}

std::optional<DumpHashes> HashCache::FindMember(const MemberKey& key, ByteOrder order)
{
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* find = statements_ ? statements_->findMember : nullptr;
    if (!find)
        return std::nullopt;
    BindFile(find, key.archive);
    sqlite3_bind_int64(find, 3, Signed(key.entry));
    // Bound without a copy, so key.path must outlive the lookup; Look clears the binding before it
    // returns. The name is compared as raw bytes, whatever its encoding.
    sqlite3_bind_blob(find, 4, key.path.data(), static_cast<int>(key.path.size()), SQLITE_STATIC);
    return Look(find, [&](sqlite3_stmt* row) -> std::optional<DumpHashes> {
        DumpHashes hashes;
        hashes.size = static_cast<std::uint64_t>(sqlite3_column_int64(row, 3));
        // Entry and name found the row; the rest is compared here. An archive rewritten under the
        // same inode has another stamp and so yields nothing, even before StoreMember drops its
        // old rows.
        if (HashColumnsInto(row, 6, hashes) && KeptStamp(row, key.archive) == key.archive && hashes.size == key.size
            && sqlite3_column_int64(row, 4) == StatedCrcColumn(key.statedCrc)
            && sqlite3_column_int64(row, 5) == static_cast<int>(order)
            && static_cast<std::uint32_t>(sqlite3_column_int64(row, 12)) == RowCheck(key, order, hashes))
            return hashes;
        return std::nullopt;
    });
}

void HashCache::StoreMember(const MemberKey& key, ByteOrder order, const DumpHashes& hashes)
{
    const std::lock_guard lock(mutex_);
    if (!statements_ || !statements_->storeMember || !statements_->dropStale || hashes.size != key.size)
        return;
    // The first five parameters of DropStaleMembers are numbered like the stamp's columns, so
    // BindStamp serves both. Rows of the archive's present state stay, so its members can be
    // stored one after another.
    BindStamp(statements_->dropStale, key.archive);
    Write(statements_->dropStale);
    // Fetched only after the Write above, which may have rebuilt the file and finalized the
    // earlier statements. The delete and the insert are separate transactions; if the delete fails
    // for a lock, the insert is still tried, and stale rows left behind fail the stamp comparison
    // in FindMember.
    sqlite3_stmt* store = statements_ ? statements_->storeMember : nullptr; // a rebuild makes them anew
    if (!store)
        return;
    BindStamp(store, key.archive);
    sqlite3_bind_int64(store, 6, Signed(key.entry));
    sqlite3_bind_blob(store, 7, key.path.data(), static_cast<int>(key.path.size()), SQLITE_STATIC);
    sqlite3_bind_int64(store, 8, Signed(key.size));
    sqlite3_bind_int64(store, 9, StatedCrcColumn(key.statedCrc));
    sqlite3_bind_int64(store, 10, static_cast<int>(order));
    BindHashColumns(store, 11, hashes);
    sqlite3_bind_int64(store, 17, RowCheck(key, order, hashes));
    Write(store);
}

} // namespace core
