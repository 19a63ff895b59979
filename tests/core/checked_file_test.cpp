#include "core/CheckedFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using core::CheckedFile;
using core::FileCause;

template <typename Call>
FileCause CauseOf(Call&& call)
{
    try {
        call();
    } catch (const core::FileError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no failure";
    return FileCause::Other;
}

TEST(CheckedFile, OpenFailuresCarryTheirCauseAndTheFileName)
{
    TempDir dir;
    const std::string missing = dir.Path("missing.v64");
    try {
        CheckedFile::OpenExisting(missing);
        FAIL();
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), FileCause::NotFound);
        EXPECT_EQ(error.fileName(), missing);
        EXPECT_NE(std::string(error.what()).find("File not found"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
    }
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(dir.Path("no/such/dir/x")); }), FileCause::PathNotFound);
    EXPECT_EQ(CauseOf([&] { CheckedFile::Create(dir.Path("no/such/dir/x")); }), FileCause::PathNotFound);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(dir.Path("")); }), FileCause::AccessDenied); // a directory
    EXPECT_EQ(CauseOf([] { CheckedFile::OpenExisting(""); }), FileCause::NoFileSelected);
    EXPECT_EQ(CauseOf([] { CheckedFile::Create(""); }), FileCause::NoOutputName);
}

// Every open asks for write access, so a file its user may only read
// cannot be opened at all. Root may write anything, so as root the check
// runs in a child that has given up its rights.
TEST(CheckedFile, AReadOnlyFileCannotBeOpened)
{
    TempDir dir;
    const std::string path = dir.Write("ro.v64", "data");
    std::filesystem::permissions(std::filesystem::path(path).parent_path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_read
                                     | std::filesystem::perms::others_exec);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    if (::geteuid() != 0) {
        EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(path); }), FileCause::AccessDenied);
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 3;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            try {
                CheckedFile::OpenExisting(path);
                code = 1;
            } catch (const core::FileError& error) {
                code = error.cause() == FileCause::AccessDenied ? 0 : 2;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: another cause, 3: could not drop rights";
}

TEST(CheckedFile, AnOpenFileCannotBeOpenedOrCreatedAgain)
{
    TempDir dir;
    const std::string path = dir.Write("held.v64", "keep every byte");
    auto held = CheckedFile::OpenExisting(path);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(path); }), FileCause::Sharing);
    EXPECT_EQ(CauseOf([&] { CheckedFile::Create(path); }), FileCause::Sharing);
    EXPECT_EQ(TempDir::Read(path), "keep every byte");
    held.Close();
    EXPECT_NO_THROW(CheckedFile::OpenExisting(path));
}

TEST(CheckedFile, TheFileIsReleasedWhenItGoesOutOfScope)
{
    TempDir dir;
    const std::string path = dir.Write("f", "x");
    try {
        auto file = CheckedFile::OpenExisting(path);
        char two[2];
        file.ReadExact(two, 2); // throws ShortRead
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), FileCause::ShortRead);
    }
    EXPECT_NO_THROW(CheckedFile::OpenExisting(path));
}

TEST(CheckedFile, ReadsCountWritesSeeksAndSizes)
{
    TempDir dir;
    const std::string path = dir.Path("new.bin");
    {
        auto out = CheckedFile::Create(path);
        out.WriteExact("0123456789", 10);
        EXPECT_EQ(out.Size(), 10u);
        out.Close();
    }
    {
        auto again = CheckedFile::Create(path); // an existing file is cut to 0
        EXPECT_EQ(again.Size(), 0u);
        again.WriteExact("abcdef", 6);
    }
    auto in = CheckedFile::OpenExisting(path);
    char buffer[16] = {};
    in.Seek(2);
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 4u); // fewer at the end is no failure
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
    in.Close();
}

// A pipe would stall the program at its first full buffer; it is refused.
TEST(CheckedFile, APipeIsNoFile)
{
    TempDir dir;
    const std::string fifo = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(fifo); }), FileCause::AccessDenied);
    EXPECT_EQ(CauseOf([&] { CheckedFile::Create(fifo); }), FileCause::AccessDenied);
}

TEST(CheckedFile, AShortWriteHasItsOwnCause)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP();
    auto full = CheckedFile::OpenExisting("/dev/full");
    EXPECT_EQ(CauseOf([&] { full.WriteExact("x", 1); }), FileCause::ShortWrite);
}

} // namespace
