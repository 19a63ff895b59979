// Outputs replace the file of their name whole or not at all, and a name
// that leads to the open input, in any spelling, fails before a single byte
// of the input is lost.

#include "core/files/ReplacementFile.h"

#include "../common/LockHolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using core::CheckedFile;
using core::FileCause;
using core::ReplacementFile;

// Makes the current directory the given one for its lifetime.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~InDirectory() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

FileCause CreateFails(const std::string& name)
{
    try {
        ReplacementFile::Create(name);
    } catch (const core::FileError& error) {
        return error.cause();
    }
    return FileCause::Other;
}

TEST(ReplacementFile, EveryNameForTheOpenInputFailsWithSharingAndTheInputKeepsItsBytes)
{
    TempDir dir;
    const std::string bytes(100000, 'k');
    const std::filesystem::path root = std::filesystem::path(dir.Path("roms"));
    std::filesystem::create_directories(root / "sub");
    const std::string input = dir.Write("roms/GAME.V64", bytes);
    std::filesystem::create_symlink(input, root / "link.v64");
    std::filesystem::create_symlink(root, dir.Path("roms-link"));
    std::filesystem::create_hard_link(input, root / "hard.v64");

    auto held = CheckedFile::OpenExisting(input);
    const std::string forms[] = {
        input,
        (root / "." / "GAME.V64").string(),
        (root / "sub" / ".." / "GAME.V64").string(),
        (root / ".." / "roms" / "GAME.V64").string(),
        (root / "link.v64").string(),
        dir.Path("roms-link") + "/GAME.V64",
        (root / "hard.v64").string(),
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        EXPECT_EQ(CreateFails(form), FileCause::Sharing);
        EXPECT_EQ(std::filesystem::file_size(input), bytes.size());
    }
    {
        // A name relative to the current directory, as the file browser keeps it.
        InDirectory here(root.string());
        EXPECT_EQ(CreateFails("GAME.V64"), FileCause::Sharing);
        EXPECT_EQ(CreateFails("./sub/../GAME.V64"), FileCause::Sharing);
    }

    // None of the failed attempts let go of the input's lock: another
    // process still cannot take the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            CheckedFile::OpenExisting(input);
            ::_exit(1);
        } catch (const core::FileError& error) {
            ::_exit(error.cause() == FileCause::Sharing ? 0 : 2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "1: opened, 2: another cause";

    // And the input itself reads as before.
    held.Seek(0);
    std::string back(bytes.size(), '\0');
    held.ReadExact(back.data(), back.size());
    EXPECT_TRUE(back == bytes);
    held.Close();
    EXPECT_TRUE(TempDir::Read(input) == bytes);
}

std::vector<std::string> Entries(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

::mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Until Commit the old file is untouched and the new bytes have no name;
// without Commit they vanish. Both ways of keeping them apart.
TEST(ReplacementFile, TheOldFileStaysWholeUntilCommitAndWithoutIt)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "hidden named file" : "unnamed file");
        TempDir dir;
        const std::string out = dir.Write("GAME.i64", "old bytes");
        const auto create = [named](const std::string& name) {
            return named ? ReplacementFile::CreateNamed(name) : ReplacementFile::Create(name);
        };
        {
            auto replacement = create(out);
            replacement.File().WriteExact("new", 3);
            EXPECT_EQ(TempDir::Read(out), "old bytes");
            EXPECT_EQ(Entries(dir).size(), named ? 2u : 1u);
        } // no Commit: a failure, say
        EXPECT_EQ(TempDir::Read(out), "old bytes");
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"GAME.i64"});

        auto replacement = create(out);
        replacement.File().Reserve(1 << 20); // room only: the length stays what is written
        replacement.File().WriteExact("new bytes!", 10);
        replacement.Commit();
        EXPECT_EQ(TempDir::Read(out), "new bytes!");
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"GAME.i64"});
    }
}

TEST(ReplacementFile, ALinkedOutputReplacesTheFileItLeadsToAndKeepsItsMode)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("real"));
    const std::string real = dir.Write("real/GAME.i64", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    std::filesystem::create_symlink("real/GAME.i64", dir.Path("link.i64"));
    std::filesystem::create_symlink(dir.Path("real/new.i64"), dir.Path("dangling.i64"));

    auto replacement = ReplacementFile::Create(dir.Path("link.i64"));
    replacement.File().WriteExact("new", 3);
    replacement.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.i64")));
    EXPECT_EQ(TempDir::Read(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);

    auto created = ReplacementFile::Create(dir.Path("dangling.i64"));
    created.File().WriteExact("fresh", 5);
    created.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("dangling.i64")));
    EXPECT_EQ(TempDir::Read(dir.Path("real/new.i64")), "fresh");
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir.Path("real/new.i64")), 0666u & ~mask);
}

// An existing output that may not be written, or that another program
// holds, is refused before anything is written.
TEST(ReplacementFile, AnExistingOutputThatMayNotBeWrittenIsRefused)
{
    TempDir dir;
    const std::string readOnly = dir.Write("ro.i64", "keep");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(CreateFails(readOnly), FileCause::AccessDenied);
    EXPECT_EQ(TempDir::Read(readOnly), "keep");

    const std::string held = dir.Write("held.i64", "keep");
    {
        const testlocks::LockHolder other(held, testlocks::LockKind::Flock);
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(CreateFails(held), FileCause::Sharing);
    }
    EXPECT_EQ(TempDir::Read(held), "keep");
    EXPECT_EQ(CreateFails(dir.Path("")), FileCause::AccessDenied); // a directory
    if (std::filesystem::exists("/dev/null")) {
        EXPECT_EQ(CreateFails("/dev/null"), FileCause::AccessDenied); // no device is replaced
    }
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"held.i64", "ro.i64"}));
}

// A hidden file that a killed program left is removed by the next output of
// that name; one that a running program holds is not.
TEST(ReplacementFile, LeftOversOfAKilledProgramAreRemoved)
{
    TempDir dir;
    const std::string stale = dir.Write(".GAME.i64.cartwerk-abcd1234", "partial");
    const std::string busy = dir.Write(".GAME.i64.cartwerk-busy0000", "writing");
    const std::string other = dir.Write(".OTHER.i64.cartwerk-abcd1234", "another name's");
    EXPECT_TRUE(ReplacementFile::IsLeftOverFor(".GAME.i64.cartwerk-abcd1234", "GAME.i64"));
    EXPECT_FALSE(ReplacementFile::IsLeftOverFor(".GAME.i64.cartwerk-abcd", "GAME.i64"));
    EXPECT_FALSE(ReplacementFile::IsLeftOverFor("GAME.i64", "GAME.i64"));

    const testlocks::LockHolder running(busy, testlocks::LockKind::OpenFileDescription);
    ASSERT_TRUE(running.Held());
    auto replacement = ReplacementFile::Create(dir.Path("GAME.i64"));
    replacement.File().WriteExact("x", 1);
    replacement.Commit();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(busy));
    EXPECT_TRUE(std::filesystem::exists(other));
}

} // namespace
