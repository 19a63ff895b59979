// Hidden copies that killed outputs left go at the next write or listing in
// their directory; nothing else does, and no copy a running program holds.

#include "core/files/DirectoryListing.h"
#include "core/files/LeftOvers.h"
#include "core/files/ReplacementFile.h"

#include "../common/LockHolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

TEST(LeftOvers, OnlyOurPatternIsALeftOverName)
{
    // The pattern is a dot, the entry's name, ".cartwerk-" and eight small letters or digits. With
    // an empty name that makes 1 + 10 + 8 = 19 characters, the shortest name accepted.
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".GAME.i64.cartwerk-abcd1234", true},
        {"..cartwerk-0000zzzz", true},          // a name cut to nothing
        {".GAME.i64.cartwerk-abcd123", false},  // seven letters
        {".GAME.i64.cartwerk-ABCD1234", false}, // never capitals
        {".GAME.i64.cartwerk-abcd12345", false},
        {"GAME.i64.cartwerk-abcd1234", false}, // not hidden
        {".GAME.i64.cartwerk_abcd1234", false},
        {".cartwerk-abcd1234", false}, // too short for the pattern
        {"GAME.i64", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::IsLeftOverName(c.name), c.ours) << c.name;
}

TEST(LeftOvers, TheHiddenNameFitsTheDirectoryAndKeepsWholeCharacters)
{
    const std::string ae = "\xC3\xA4"; // a two-byte UTF-8 character
    std::string long255;
    // 127 two-byte characters make 254 bytes; the 'x' brings the name to 255.
    while (long255.size() < 254)
        long255 += ae;
    long255 += 'x';
    // With a limit of 255, 236 bytes remain for the entry's name, so 237 is the first length that
    // must be cut.
    for (const std::string& entry : {std::string("GAME.i64"), std::string(237, 'n'), std::string(255, 'n'), long255}) {
        for (const std::size_t nameMax : {std::size_t{255}, std::size_t{143}}) {
            const std::string hidden = core::TemporaryNameFor(entry, nameMax);
            SCOPED_TRACE(hidden);
            EXPECT_LE(hidden.size(), nameMax);
            EXPECT_TRUE(core::IsLeftOverName(hidden));
            // Strips the leading dot and the 18-byte suffix, 19 bytes together, leaving the part
            // taken from the entry.
            const std::string kept = hidden.substr(1, hidden.size() - 19);
            EXPECT_EQ(entry.compare(0, kept.size(), kept), 0);
            // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte left out is one
            // of these, the cut split a character.
            EXPECT_TRUE(kept.size() == entry.size() || (static_cast<unsigned char>(entry[kept.size()]) & 0xC0) != 0x80)
                << "cut inside a character";
        }
    }
}

// A directory as a killed output leaves it, beside what must stay.
struct Neighbourhood {
    TempDir dir;
    std::vector<std::string> leftOvers;
    std::vector<std::string> staying;

    Neighbourhood()
    {
        leftOvers = {dir.Write(".GAME.i64.cartwerk-abcd1234", "partial"),
                     dir.Write(".OTHER.i64.cartwerk-0123zzzz", "whole")};
        // The order matters: the constructor and the test address these entries by index. Those
        // made with Path are only names until the lines below create them.
        staying = {dir.Write(".GAME.i64.cartwerk-held0000", "being written"),
                   dir.Write(".GAME.i64.cartwerk-held1111", "being written"),
                   dir.Path(".GAME.i64.cartwerk-hard2222"), // another name of kept.bin
                   dir.Write("kept.bin", "user's"),
                   dir.Write(".GAME.i64.cartwerk-ABCD1234", "another program's"),
                   dir.Write("GAME.i64", "the output's old bytes"),
                   dir.Path(".dir.cartwerk-dddd0000"),
                   dir.Path(".pipe.cartwerk-pppp0000")};
        // kept.bin must already exist here, as a hard link needs its target.
        std::filesystem::create_hard_link(staying[3], staying[2]);
        // The directory, like the pipe after it, has a name that fits the pattern but is no
        // regular file, so it must stay.
        std::filesystem::create_directory(staying[6]);
        ::mkfifo(staying[7].c_str(), 0600);
    }
};

TEST(LeftOvers, AWriteOrAListingInTheDirectoryRemovesThemAndNothingElse)
{
    const struct {
        const char* who;
        std::function<void(const TempDir&)> visit;
    } visitors[] = {
        {"a listing", [](const TempDir& dir) { core::ListOrdinaryFiles(dir.Path("")); }},
        {"an output",
         [](const TempDir& dir) {
             auto out = core::ReplacementFile::Create(dir.Path("new.i64"));
             out.File().WriteExact("x", 1);
             out.Commit();
         }},
    };
    for (const auto& visitor : visitors) {
        SCOPED_TRACE(visitor.who);
        // Built anew for each visitor, because the first visit removes the left-overs the second
        // needs.
        const Neighbourhood place;
        // The two holders use different kinds of lock, since a clean-up that tested for one kind
        // might overlook the other. Both last until the end of the loop body, past the checks.
        const testlocks::LockHolder running(place.staying[0], testlocks::LockKind::OpenFileDescription);
        const testlocks::LockHolder flocked(place.staying[1], testlocks::LockKind::Flock);
        // Unlocked, these two files would be real left-overs and their removal would be correct,
        // so the test stops here if a lock failed.
        ASSERT_TRUE(running.Held() && flocked.Held());
        visitor.visit(place.dir);
        for (const std::string& path : place.leftOvers)
            EXPECT_FALSE(std::filesystem::exists(path)) << path;
        // symlink_status looks at the entry itself and follows no link.
        for (const std::string& path : place.staying)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << path;
        EXPECT_EQ(testkit::ReadFile(place.staying[2]), "user's");
    }
}

// An output that is being written is locked all the while, also between
// its naming and its rename, and another output's clean-up leaves it.
TEST(LeftOvers, AnOutputBeingWrittenIsNoLeftOver)
{
    TempDir dir;
    // This output has its hidden name from the start, so the clean-ups set off by the second
    // output and by the listing can both see it.
    auto first = core::ReplacementFile::CreateNamed(dir.Path("GAME.i64"));
    first.File().WriteExact("first", 5);
    auto second = core::ReplacementFile::Create(dir.Path("GAME.i64"));
    core::ListOrdinaryFiles(dir.Path(""));
    second.File().WriteExact("second", 6);
    second.Commit();
    // Committed last, so its bytes must replace "second". Had a clean-up taken the hidden file,
    // the target could not end up holding "first".
    first.Commit();
    EXPECT_EQ(testkit::ReadFile(dir.Path("GAME.i64")), "first");
}

} // namespace
