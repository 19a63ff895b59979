// A link in a sticky, world-writable directory is followed only when it is
// the follower's own or the directory owner's, as the kernel's
// fs.protected_symlinks has it, whatever that switch says on this machine:
// at the end of a name and in its folder part, at every hop of a chain.

#include "texts/FailureTexts.h"
#include "core/files/CheckedFile.h"
#include "core/files/DirectoryListing.h"
#include "core/files/LinkResolution.h"
#include "core/files/PathRules.h"
#include "core/files/ReplacementFile.h"
#include "core/hashes/HashCache.h"
#include "core/places/XdgPlaces.h"

#include "../common/OtherUser.h"
#include "testkit/ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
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
    const struct {
        ::mode_t dir;
        uid_t link;
        bool follows;
    } cases[] = {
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
        EXPECT_EQ(core::MayFollowLink(directory, link, me), c.follows)
            << std::oct << c.dir << " " << std::dec << c.link;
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
    const struct {
        const char* what;
        std::function<void()> act;
    } uses[] = {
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
            EXPECT_EQ(texts::FailureCause(error).toStdString(), "Access denied.");
        }
    }
    EXPECT_EQ(testkit::ReadFile(place.victim), "victim's bytes");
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
        EXPECT_EQ(testkit::ReadFile(place.victim), "new");
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.shared), {}), 2);
        ASSERT_EQ(::truncate(place.victim.c_str(), 0), 0);
    }
}

// A folder of the victim's, and another user's links to it in the shared
// directory, waiting for the names a script will write: the link in the
// middle of a name, as its first part, leading nowhere yet, and at the end
// of chains that begin with links of the user's own.
struct PlantedFolder : SharedDirectory {
    std::string games = victimDir + "/games";
    std::string saved;

    PlantedFolder()
    {
        std::filesystem::create_directory(games);
        saved = dir.Write("home/games/saved.i64", "saved game");
        dir.Write("home/games/.saved.i64.cartwerk-abcd1234", "what a killed output of the victim's left");
        Link("d", games, testusers::Someone);
        Link("gone", games + "/not-yet", testusers::Someone);
        Link("ours", "d", ::geteuid());                                   // ours, to the planted one
        Link("end.i64", "d/saved.i64", ::geteuid());                      // ours, its text through the planted one
        std::filesystem::create_symlink(shared + "/d", dir.Path("mine")); // ours, outside the shared directory
    }
    // What the victim's folder holds, name by name.
    std::vector<std::string> Games() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(games))
            names.push_back(entry.path().lexically_relative(games).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Where the current directory is for a relative name, and back after.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory) : was_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~InDirectory() { std::filesystem::current_path(was_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path was_;
};

TEST(LinkResolution, APlantedLinkAnywhereOnTheWayIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    const PlantedFolder place;
    const InDirectory inShared(place.shared); // for the name that begins with the link
    // Whether the planted link is met only once the link at the name's end is followed.
    const struct {
        const char* where;
        std::string name;
        bool pastTheEnd;
    } names[] = {
        {"in the middle", place.shared + "/d/saved.i64", false},
        {"the first part", "d/saved.i64", false},
        {"leading nowhere", place.shared + "/gone/saved.i64", false},
        {"after the user's own link outside", place.dir.Path("mine") + "/saved.i64", false},
        {"after the user's own link beside it", place.shared + "/ours/saved.i64", false},
        {"before a climb back out of it", place.shared + "/d/../games/saved.i64", false},
        {"in the text of the user's own link at the end", place.shared + "/end.i64", true},
    };
    // What each use names in its failure: the name, or the folder it was making.
    const auto madeIn = [](const std::string& name) { return core::DirectoryPart(name) + "/made/here"; };
    const struct {
        const char* what;
        std::function<void(const std::string&)> act;
        bool followsTheEnd;
        std::function<std::string(const std::string&)> names;
    } uses[] = {
        {"an output (Convert, an export)",
         [](const std::string& name) {
             auto out = core::ReplacementFile::Create(name);
             out.File().WriteExact("new", 3);
             out.Commit();
         },
         true,
         {}},
        {"an image changed in place (Change, Fix Checksum)",
         [](const std::string& name) { core::CheckedFile::OpenExisting(name).WriteExact("new", 3); },
         true,
         {}},
        {"an input", [](const std::string& name) { core::CheckedFile::OpenForReading(name); }, true, {}},
        {"the folder of a rename", [](const std::string& name) { core::ResolveFolder(name); }, false, {}},
        {"a folder made (the databases', the cache's)",
         [&](const std::string& name) { core::MakeDirectories(madeIn(name)); }, false, madeIn},
        {"a name handed to a library (the cache, the settings)",
         [](const std::string& name) { core::PathWithoutLinks(name); },
         true,
         {}},
    };
    for (const auto& name : names) {
        for (const auto& use : uses) {
            if (name.pastTheEnd && !use.followsTheEnd)
                continue;
            SCOPED_TRACE(std::string(use.what) + ", the planted link " + name.where);
            try {
                use.act(name.name);
                ADD_FAILURE() << "followed";
            } catch (const core::FileError& error) {
                EXPECT_EQ(error.cause(), FileCause::AccessDenied);
                if (use.names) // the part on the way that could not be made
                    EXPECT_EQ(use.names(name.name).rfind(error.fileName(), 0), 0u) << error.fileName();
                else
                    EXPECT_EQ(error.fileName(), name.name);
            }
        }
    }
    // The hash cache there lives in memory, and a listing there clears the
    // victim's folder of nothing.
    {
        core::HashCache cache(place.shared + "/d/cartwerk/hashes.sqlite");
        EXPECT_EQ(cache.HowOpened(), core::HashCache::Opening::MemoryOnly) << cache.Why();
    }
    EXPECT_EQ(core::ListOrdinaryFiles(place.shared + "/d"), std::vector<std::string>{"saved.i64"});
    EXPECT_EQ(place.Games(), (std::vector<std::string>{".saved.i64.cartwerk-abcd1234", "saved.i64"}));
    EXPECT_EQ(testkit::ReadFile(place.saved), "saved game");
}

// A chain that begins with the user's own link is checked at every hop, not
// only the first: the second may be another user's, planted in a shared
// directory, at the end of the name or in its folder part.
TEST(LinkResolution, EveryHopOfAChainIsChecked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    const PlantedFolder place;
    const std::string planted = place.Link("GAME.v64", place.saved, testusers::Someone);
    const std::string toPlanted = place.dir.Path("out.v64");
    std::filesystem::create_symlink(planted, toPlanted);
    const struct {
        const char* what;
        std::string name;
    } chains[] = {
        {"to a planted link at the end", toPlanted},
        {"to a planted link to a folder", place.dir.Path("mine") + "/saved.i64"},
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.what);
        try {
            auto out = core::ReplacementFile::Create(chain.name);
            out.File().WriteExact("new", 3);
            out.Commit();
            ADD_FAILURE() << "followed";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), FileCause::AccessDenied);
        }
    }
    EXPECT_EQ(testkit::ReadFile(place.saved), "saved game");
    EXPECT_TRUE(std::filesystem::is_symlink(toPlanted));
}

// The links the rule allows lead on the way as at the end: the user's own
// and the shared directory's owner's, also one after the other.
TEST(LinkResolution, TheUsersAndTheOwnersLinksLeadOnTheWay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    const SharedDirectory place;
    ASSERT_EQ(::chown(place.shared.c_str(), testusers::Someone, testusers::Someone), 0);
    const std::string folder = place.victimDir + "/own";
    std::filesystem::create_directory(folder);
    place.Link("myd", folder, ::geteuid());
    place.Link("ownersd", folder, testusers::Someone);
    place.Link("chain", "ownersd", ::geteuid());
    std::filesystem::create_symlink(place.shared + "/myd", place.dir.Path("mine"));
    for (const std::string& name : {place.shared + "/myd/out.i64", place.shared + "/ownersd/out.i64",
                                    place.shared + "/chain/out.i64", place.dir.Path("mine") + "/out.i64"}) {
        SCOPED_TRACE(name);
        auto out = core::ReplacementFile::Create(name);
        out.File().WriteExact("new", 3);
        out.Commit();
        EXPECT_EQ(testkit::ReadFile(folder + "/out.i64"), "new");
        EXPECT_NO_THROW(core::CheckedFile::OpenExisting(name));
        std::filesystem::remove(folder + "/out.i64");
    }
}

// What realpath -m prints for a path: its links followed, missing parts kept.
std::string RealpathOf(const std::string& path)
{
    std::string printed = testkit::RunProgram({"realpath", "-m", "--", path}).out;
    if (!printed.empty() && printed.back() == '\n')
        printed.pop_back();
    return printed;
}

// The name a library is handed leads where the kernel would lead it: as
// realpath -m writes it, relative names from the current directory.
TEST(LinkResolution, APathWithoutLinksIsWhatRealpathPrints)
{
    const TempDir dir;
    std::filesystem::create_directories(dir.Path("real/deep"));
    dir.Write("real/deep/file", "");
    std::filesystem::create_symlink(dir.Path("real"), dir.Path("absolute"));
    std::filesystem::create_symlink("real/deep", dir.Path("relative"));
    std::filesystem::create_symlink("../deep/file", dir.Path("real/deep/tofile"));
    std::filesystem::create_symlink("relative", dir.Path("chain"));
    std::filesystem::create_symlink("nowhere/yet", dir.Path("dangling"));
    const InDirectory inDir(dir.Path(""));
    const std::string paths[] = {
        dir.Path("absolute/deep/file"),
        dir.Path("relative/file"),
        dir.Path("chain/../deep/./file"), // ".." from where the link leads
        dir.Path("relative/tofile"),      // a link at the end
        dir.Path("absolute//deep/missing/more"),
        dir.Path("dangling/below"),
        dir.Path("real/deep/file/"),
        "chain/file",
        "relative/../../x",
        "/",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::filesystem::path ours = core::PathWithoutLinks(path);
        EXPECT_EQ((std::filesystem::current_path() / ours).lexically_normal().string(), RealpathOf(path));
        EXPECT_EQ(ours.is_relative(), path.front() != '/');
    }
}

} // namespace
