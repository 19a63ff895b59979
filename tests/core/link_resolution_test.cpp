// A link in a sticky, world-writable directory is followed only when it is
// the follower's own or the directory owner's, as the kernel's
// fs.protected_symlinks has it, whatever that switch says on this machine.

#include "core/files/CheckedFile.h"
#include "core/files/LinkResolution.h"
#include "core/files/ReplacementFile.h"

#include "../common/OtherUser.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using core::FileCause;

TEST(LinkResolution, TheSharedDirectoryRule)
{
    const uid_t me = 1000;
    const uid_t other = 1001;
    const uid_t dirOwner = 1002;
    const struct { ::mode_t dir; uid_t link; bool follows; } cases[] = {
        {01777, other, false},   // /tmp: anyone may plant a link
        {01777, me, true},       // our own link
        {01777, dirOwner, true}, // the directory's owner's
        {01775, other, true},    // sticky, but not writable by everyone
        {00777, other, true},    // writable by everyone, but anyone may delete anything there anyway
        {01770, other, true},
    };
    for (const auto& c : cases) {
        struct stat directory {};
        struct stat link {};
        directory.st_mode = S_IFDIR | c.dir;
        directory.st_uid = dirOwner;
        link.st_mode = S_IFLNK | 0777;
        link.st_uid = c.link;
        EXPECT_EQ(core::MayFollowLink(directory, link, me), c.follows) << std::oct << c.dir << " " << std::dec << c.link;
    }
}

// A /tmp of its own: another user's link to a file of ours, to a new name in
// a directory of ours, and to us from a link of our own.
struct SharedDirectory {
    TempDir dir;
    std::string shared = dir.Path("tmp");
    std::string victim = dir.Write("victim.i64", "victim's bytes");
    std::string victimDir = dir.Path("home");

    SharedDirectory()
    {
        std::filesystem::create_directory(shared);
        std::filesystem::create_directory(victimDir);
        ::chmod(shared.c_str(), 01777);
    }
    std::string Link(const char* name, const std::string& to, uid_t owner) const
    {
        const std::string link = shared + "/" + name;
        std::filesystem::create_symlink(to, link);
        if (::lchown(link.c_str(), owner, owner) != 0)
            throw std::runtime_error("lchown");
        return link;
    }
};

TEST(LinkResolution, APlantedLinkIsRefusedAndNothingIsWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    const SharedDirectory place;
    const std::string planted = place.Link("GAME.i64", place.victim, testusers::Someone);
    const std::string dangling = place.Link("strings.txt", place.victimDir + "/new.txt", testusers::Someone);
    const struct { const char* what; std::function<void()> act; } uses[] = {
        {"an output", [&] { core::ReplacementFile::Create(planted); }},
        {"an output through a link that leads nowhere", [&] { core::ReplacementFile::Create(dangling); }},
        {"an image opened for Change", [&] { core::CheckedFile::OpenExisting(planted); }},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.what);
        try {
            use.act();
            ADD_FAILURE() << "followed";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), FileCause::AccessDenied);
            EXPECT_EQ(std::string(error.what()).substr(0, 14), "Access denied.");
        }
    }
    EXPECT_EQ(TempDir::Read(place.victim), "victim's bytes");
    EXPECT_FALSE(std::filesystem::exists(place.victimDir + "/new.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// Links that the rule allows lead where they point, as before: the file
// they lead to is replaced, in its own directory.
TEST(LinkResolution, AnAllowedLinkReplacesTheFileItLeadsTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    const SharedDirectory place;
    ::chown(place.shared.c_str(), testusers::Someone, testusers::Someone);
    const std::string ours = place.Link("ours.i64", place.victim, ::geteuid());
    const std::string ownersLink = place.Link("owners.i64", "ours.i64", testusers::Someone); // a link to a link
    for (const std::string& link : {ours, ownersLink}) {
        SCOPED_TRACE(link);
        auto out = core::ReplacementFile::Create(link);
        out.File().WriteExact("new", 3);
        out.Commit();
        EXPECT_EQ(TempDir::Read(place.victim), "new");
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.shared), {}), 2);
        ASSERT_EQ(::truncate(place.victim.c_str(), 0), 0);
    }
}

} // namespace
