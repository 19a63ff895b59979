// Where the databases are, which files are read, and loading them all into
// one index while a damaged one is left out and named.

#include "core/database/DatabaseError.h"
#include "texts/FailureTexts.h"
#include "core/database/DatabaseFiles.h"
#include "core/database/DatabaseInput.h"
#include "core/files/FileError.h"
#include "core/places/XdgPlaces.h"

#include "DatFixtures.h"
#include "TempDir.h"
#include "../common/ScopedMount.h"
#include "../common/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// The sentence that says why a file was left out.
std::string Reason(const core::DatabaseFailure& failure) { return texts::FailureCause(failure.failure).toStdString(); }

// The ini and the dat below both list this one MD5, so a single lookup has to find an entry in
// each of them.
const std::string Md5 = "0123456789abcdef0123456789abcdef";

TEST(DatabasePlaces, FollowTheXdgVariablesAndTheirDefaults)
{
    // The defaults are built from HOME, so it stays fixed for the whole test while the inner
    // scopes change the XDG variables.
    const ScopedVariable home("HOME", "/home/someone");
    {
        const ScopedVariable data("XDG_DATA_HOME", "/elsewhere/data");
        const ScopedVariable cache("XDG_CACHE_HOME", "/elsewhere/cache");
        EXPECT_EQ(core::UserDatabaseFolder(), "/elsewhere/data/cartwerk/databases");
        EXPECT_EQ(core::CacheHome(), "/elsewhere/cache");
    }
    // A null pointer, an empty text and a relative path must all lead to the defaults under HOME.
    // The XDG specification treats an empty variable like an unset one and has relative paths
    // ignored.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        const ScopedVariable data("XDG_DATA_HOME", unusable);
        const ScopedVariable cache("XDG_CACHE_HOME", unusable);
        EXPECT_EQ(core::UserDatabaseFolder(), "/home/someone/.local/share/cartwerk/databases");
        EXPECT_EQ(core::CacheHome(), "/home/someone/.cache");
    }
}

TEST(DatabasePlaces, TheUsersFolderIsMadeForTheUserAlone)
{
    const TempDir dir;
    const ScopedVariable data("XDG_DATA_HOME", dir.Path("data").c_str());
    EXPECT_EQ(core::MakeUserDatabaseFolder(), dir.Path("data/cartwerk/databases"));
    // Each level is checked by itself, because a missing parent made along the way must be as
    // private as the last folder.
    for (const char* made : {"data", "data/cartwerk", "data/cartwerk/databases"}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.Path(made).c_str(), &st), 0) << made;
        // The mask drops the file type and the special bits from st_mode, leaving the nine
        // permission bits to compare with 0700.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_NO_THROW(core::MakeUserDatabaseFolder()) << "one that exists is fine";

    // Where the folder cannot be made: a file in its way, a read-only medium.
    const auto refused = [](const std::string& dataHome, core::FileCause cause, const std::string& part) {
        // Tries to make the folder below dataHome and expects a FileError with the given cause.
        // Its fileName must be the first part of the path that could not be made, not the whole
        // path asked for.
        const ScopedVariable place("XDG_DATA_HOME", dataHome.c_str());
        try {
            core::MakeUserDatabaseFolder();
            ADD_FAILURE() << "made in " << dataHome;
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), cause) << dataHome;
            EXPECT_EQ(error.fileName(), part);
        }
    };
    // An ordinary file stands where the data home should be, so "cartwerk" cannot be made inside
    // it and is the part named.
    dir.Write("blocked", "");
    refused(dir.Path("blocked"), core::FileCause::PathNotFound, dir.Path("blocked/cartwerk"));
    std::filesystem::create_directories(dir.Path("medium"));
    std::string whyNot;
    // The bind mount shows "medium" again at "ro" without write access. Where the system does not
    // allow such a mount, whyNot goes into the skip message and only the last refusal stays
    // untested.
    const auto readOnly = ScopedMount::ReadOnlyBind(dir.Path("medium"), dir.Path("ro"), whyNot);
    if (!readOnly)
        GTEST_SKIP() << "a read-only medium: " << whyNot;
    refused(dir.Path("ro"), core::FileCause::AccessDenied, dir.Path("ro/cartwerk"));
    // Looks at the writable side of the mount, to show that the refused attempt left nothing
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path("medium")));
}

TEST(DatabaseFiles, TheSystemsIniFirstThenTheFoldersDatabasesByName)
{
    const TempDir dir;
    const std::string system = dir.Write("system.ini", "");
    // A directory with a database's extension: the listing has to go by the kind of file as well
    // as by the name.
    std::filesystem::create_directories(dir.Path("databases/sub.dat"));
    for (const char* name : {"b.dat", "A.XML", "c.ini", "notes.txt", ".hidden.dat", "d.Dat", "noextension"})
        dir.Write(std::string("databases/") + name, "");
    ::symlink(dir.Path("databases/b.dat").c_str(), dir.Path("databases/link.dat").c_str());
    ::symlink(dir.Path("nowhere.dat").c_str(), dir.Path("databases/dangling.dat").c_str());
    ::mkfifo(dir.Path("databases/pipe.dat").c_str(), 0600);

    const std::string folder = dir.Path("databases");
    // Extensions count in either case, and a link to an ordinary file is listed under its own
    // name. Left out are the directory, the dangling link, the pipe, the hidden file and the names
    // with another extension or none. The system's ini leads although its name would sort last.
    const std::vector<std::string> expected = {
        system, folder + "/A.XML", folder + "/b.dat", folder + "/c.ini", folder + "/d.Dat", folder + "/link.dat"};
    EXPECT_EQ(core::ListDatabaseFiles(system, folder), expected);
    // A missing system ini is left out without an error, so the folder's first database moves to
    // the front.
    EXPECT_EQ(core::ListDatabaseFiles(dir.Path("absent.ini"), folder).front(), folder + "/A.XML");
    EXPECT_EQ(core::ListDatabaseFiles(folder, folder).front(), folder + "/A.XML") << "a directory is no system ini";
    // A missing folder is no error either; what remains is the system's ini alone.
    EXPECT_EQ(core::ListDatabaseFiles(system, dir.Path("absent")), std::vector<std::string>{system});
}

TEST(DatabaseFiles, LoadingSkipsADamagedFileAndNamesItWithItsCause)
{
    const TempDir dir;
    // RefMD5 points to an MD5 that no section here has. That costs the file only a notice: it is
    // loaded all the same, as the checks on index and notices show.
    const std::string ini =
        dir.Write("good.ini", "[" + Md5 + "]\nGoodName=From The Ini (U) [!]\nRefMD5=" + std::string(32, 'F') + "\n");
    const std::string brokenIni = dir.Write("broken.ini", "[" + Md5 + "]\nPlayers=several\n");
    const std::string dat = dir.Write(
        "good.DAT", datfixtures::Datafile(datfixtures::Header("Nintendo - Nintendo 64 (ByteSwapped)")
                                          + datfixtures::Game("From The Dat (Europe)", "md5=\"" + Md5 + "\"")));
    // The game element is still open when datafile is closed, which gives the parser its
    // mismatched tag.
    const std::string brokenDat = dir.Write("broken.xml", "<datafile><game name=\"x\"></datafile>");
    const std::string missing = dir.Path("missing.dat");

    // Good and bad files alternate, so positions in the list and in the results differ: files 0
    // and 3 become databases 0 and 1, while files 1, 2 and 4 become failures 0, 1 and 2.
    const core::LoadedDatabases loaded = core::LoadDatabases({ini, brokenIni, missing, dat, brokenDat});
    ASSERT_EQ(loaded.index.DatabaseCount(), 2u);
    EXPECT_EQ(loaded.index.Database(0).path, ini);
    EXPECT_EQ(loaded.index.Database(0).kind, core::DatabaseKind::MupenIni);
    EXPECT_EQ(loaded.index.Database(1).path, dat);
    EXPECT_EQ(loaded.index.Database(1).form, core::DumpForm::ByteSwapped);

    ASSERT_EQ(loaded.failures.size(), 3u);
    EXPECT_EQ(loaded.failures[0].fileName, brokenIni);
    EXPECT_EQ(Reason(loaded.failures[0]), "Line 2 holds a value its key cannot have: \"Players=several\".");
    EXPECT_EQ(loaded.failures[1].fileName, missing);
    EXPECT_EQ(Reason(loaded.failures[1]), "File not found.");
    EXPECT_EQ(loaded.failures[2].fileName, brokenDat);
    // rfind with position 0 only tests how the text begins; whatever follows the parser's message
    // is left open.
    EXPECT_EQ(Reason(loaded.failures[2]).rfind("Line 1: the XML is damaged (mismatched tag)", 0), 0u)
        << Reason(loaded.failures[2]);

    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_EQ(loaded.notices[0].fileName, ini);
    EXPECT_EQ(loaded.notices[0].notice.kind, core::DatabaseNotice::Kind::MissingReference);

    // Both are found by the same MD5, each in its own form.
    core::DumpHashes hashes;
    // Both forms get the same MD5, which the forms of a real file would not have. The ini is then
    // found through the big-endian hashes and the dat through the byte-swapped ones. Both match by
    // MD5, so the order of loading decides which comes first.
    hashes.bigEndian.md5 = *core::Md5FromHex(Md5);
    hashes.byteSwapped.md5 = *core::Md5FromHex(Md5);
    const auto matches = loaded.index.Match(hashes);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].entry->name, "From The Ini (U) [!]");
    EXPECT_EQ(matches[0].form, core::DumpForm::BigEndian);
    EXPECT_EQ(matches[1].entry->name, "From The Dat (Europe)");
    EXPECT_EQ(matches[1].form, core::DumpForm::ByteSwapped);
}

TEST(DatabaseFiles, AFileBeyondTheLimitsIsNotReadAndIsNamedWithItsReason)
{
    const TempDir dir;
    const std::string huge = dir.Write("huge.dat", "<datafile>");
    // Extends the file to one byte over 256 MiB, 268435457 bytes, as a hole that takes hardly any
    // disk space. Its unclosed element would be damaged XML if parsed, so the reason expected
    // below also shows that the size is checked first.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>((std::uint64_t{256} << 20) + 1)), 0);
    // One byte more than an entry's name may have, so it is the shortest name that is refused.
    const std::string tooLong(core::MaxEntryNameBytes + 1, 'N');
    const std::string dat = dir.Write("long.dat", "<datafile>\n<game name=\"" + tooLong
                                                      + "\"><rom size=\"1\" crc=\"1\"/></game>\n</datafile>\n");
    const std::string ini =
        dir.Write("long.ini", "; a comment\n[" + std::string(32, 'A') + "]\nGoodName=" + tooLong + "\n");
    const std::string good = dir.Write("good.ini", "[" + std::string(32, 'B') + "]\nGoodName=Fine (U)\n");
    const core::LoadedDatabases loaded = core::LoadDatabases({huge, dat, ini, good});
    ASSERT_EQ(loaded.failures.size(), 3u);
    // The reason quotes only the first 60 bytes of the name and then three dots, so a huge name
    // cannot flood the message.
    const std::string shown = "\"" + std::string(60, 'N') + "...\"";
    EXPECT_EQ(loaded.failures[0].fileName, huge);
    EXPECT_EQ(Reason(loaded.failures[0]), "The file is larger than any dump database; it was not read.");
    EXPECT_EQ(loaded.failures[1].fileName, dat);
    EXPECT_EQ(Reason(loaded.failures[1]),
              "Line 2 holds a name longer than any dump's: " + shown + "; the file was not read.");
    EXPECT_EQ(loaded.failures[2].fileName, ini);
    EXPECT_EQ(Reason(loaded.failures[2]),
              "Line 3 holds a name longer than any dump's: " + shown + "; the file was not read.");
    EXPECT_EQ(loaded.index.EntryCount(), 1u); // the others are read all the same
    // Only the wording is checked here, without a file that really lists too many dumps.
    EXPECT_EQ(texts::DatabaseCauseText(core::DatabaseCause::TooManyEntries, 0, {}).toStdString(),
              "The file lists more dumps than any dump database; it was not read.");
}

} // namespace
