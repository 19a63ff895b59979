// An output name that leads to the open input, in any spelling, must fail
// before a single byte of the input is lost.

#include "core/CheckedFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using core::CheckedFile;
using core::FileCause;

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
        CheckedFile::Create(name);
    } catch (const core::FileError& error) {
        return error.cause();
    }
    return FileCause::Other;
}

TEST(SafeCreate, EveryNameForTheOpenInputFailsWithSharingAndTheInputKeepsItsBytes)
{
    TempDir dir;
    const std::string bytes(100000, 'k');
    const std::filesystem::path root = std::filesystem::path(dir.Path("roms"));
    std::filesystem::create_directories(root / "sub");
    const std::string input = (root / "GAME.V64").string();
    {
        std::ofstream(input, std::ios::binary) << bytes;
    }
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

TEST(SafeCreate, ANewOutputBesideTheInputIsCreatedEmpty)
{
    TempDir dir;
    const std::string input = dir.Write("GAME.V64", "abcd");
    auto held = CheckedFile::OpenExisting(input);
    auto output = CheckedFile::Create(dir.Path("GAME.i64"));
    EXPECT_EQ(output.Size(), 0u);
    output.Reserve(1 << 20); // room only: the length stays what is written
    output.WriteExact("ba", 2);
    EXPECT_EQ(output.Size(), 2u);
    output.Close();
    EXPECT_EQ(TempDir::Read(dir.Path("GAME.i64")), "ba");
    EXPECT_EQ(TempDir::Read(input), "abcd");
}

} // namespace
