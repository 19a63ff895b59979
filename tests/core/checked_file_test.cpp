#include "core/files/CheckedFile.h"
#include "texts/FailureTexts.h"
#include "core/files/FileLocks.h"
#include "core/files/ReplacementFile.h"

#include "../common/LockHolder.h"
#include "../common/OpenWatch.h"
#include "DeviceSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
        EXPECT_NE(texts::FailureMessage(error).toStdString().find("File not found"), std::string::npos);
        EXPECT_NE(texts::FailureMessage(error).toStdString().find(missing), std::string::npos);
    }
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(dir.Path("no/such/dir/x")); }), FileCause::PathNotFound);
    EXPECT_EQ(CauseOf([&] { core::ReplacementFile::Create(dir.Path("no/such/dir/x")); }), FileCause::PathNotFound);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(dir.Path("")); }), FileCause::IsDirectory);
    EXPECT_EQ(CauseOf([] { CheckedFile::OpenExisting(""); }), FileCause::NoInputName);
    EXPECT_EQ(CauseOf([] { core::ReplacementFile::Create(""); }), FileCause::NoOutputName);
}

// Every open asks for write access, and the file's mode decides it: a file
// without any write permission bit is refused whoever runs the program,
// root too, who could write it anyway.
TEST(CheckedFile, AFileWithoutWriteBitsIsRefusedEvenForRoot)
{
    TempDir dir;
    const struct {
        ::mode_t mode;
        bool opens;
    } cases[] = {
        {0444, false}, {0555, false}, {0400, false}, {0644, true}, {0600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string path = dir.Write("mode.v64", "data");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.opens)
            EXPECT_NO_THROW(CheckedFile::OpenExisting(path));
        else
            EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(path); }), FileCause::AccessDenied);
        EXPECT_EQ(testkit::ReadFile(path), "data");
        ::chmod(path.c_str(), 0644);
    }
}

// Another program's lock of any kind is the sharing failure.
TEST(CheckedFile, ALockOfAnyKindInAnotherProgramIsSharing)
{
    TempDir dir;
    const std::string path = dir.Write("held.v64", "data");
    for (const auto kind :
         {testlocks::LockKind::Flock, testlocks::LockKind::Record, testlocks::LockKind::OpenFileDescription}) {
        SCOPED_TRACE(testlocks::Describe(kind));
        {
            const testlocks::LockHolder other(path, kind);
            ASSERT_TRUE(other.Held());
            EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(path); }), FileCause::Sharing);
        }
        EXPECT_NO_THROW(CheckedFile::OpenExisting(path)) << "once it lets go";
    }
}

// Opened only to be read (the command line's search), a file needs no write
// permission and shares with other readers, but a program that holds it
// locked for writing keeps the reader out, and nothing but a regular file
// is opened.
TEST(CheckedFile, OpenForReadingSharesWithReadersOnly)
{
    TempDir dir;
    const std::string path = dir.Write("shared.z64", "data");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    {
        auto file = CheckedFile::OpenForReading(path);
        char bytes[4];
        file.ReadExact(bytes, 4);
        EXPECT_EQ(std::string(bytes, 4), "data");
        EXPECT_THROW(file.WriteExact("x", 1), core::FileError); // open for reading only
    }
    for (const auto kind :
         {testlocks::LockKind::Flock, testlocks::LockKind::Record, testlocks::LockKind::OpenFileDescription}) {
        SCOPED_TRACE(testlocks::Describe(kind));
        ::chmod(path.c_str(), 0644);
        {
            const testlocks::LockHolder reader(path, kind);
            ASSERT_TRUE(reader.Held());
            EXPECT_NO_THROW(CheckedFile::OpenForReading(path));
        }
        {
            const testlocks::LockHolder writer(path, kind, true);
            ASSERT_TRUE(writer.Held());
            EXPECT_EQ(CauseOf([&] { CheckedFile::OpenForReading(path); }), FileCause::Sharing);
        }
    }
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0666), 0);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenForReading(dir.Path("pipe")); }), FileCause::AccessDenied);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenForReading(dir.Path("missing")); }), FileCause::NotFound);
    // An output of this program onto a file it reads fails before it writes.
    auto reading = CheckedFile::OpenForReading(path);
    EXPECT_EQ(CauseOf([&] { core::ReplacementFile::Create(path); }), FileCause::Sharing);
}

// On NFS and SMB/CIFS the kernel turns flock into a record lock, so there
// our own two locks would refuse each other: the record lock alone is taken.
TEST(FileLocks, FlockCountsAsARecordLockOnNetworkFileSystems)
{
    const struct {
        std::uint32_t magic;
        bool record;
    } cases[] = {
        {0x6969, true},      // NFS
        {0x517B, true},      // SMB
        {0xFF534D42, true},  // CIFS
        {0xFE534D42, true},  // SMB2
        {0xEF53, false},     // ext2/3/4
        {0x01021994, false}, // tmpfs
        {0x58465342, false}, // XFS
        {0x65735546, false}, // FUSE
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::FlockIsRecordLock(c.magic), c.record) << std::hex << c.magic;
}

TEST(CheckedFile, AnOpenFileCannotBeOpenedOrCreatedAgain)
{
    TempDir dir;
    const std::string path = dir.Write("held.v64", "keep every byte");
    auto held = CheckedFile::OpenExisting(path);
    EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(path); }), FileCause::Sharing);
    EXPECT_EQ(CauseOf([&] { core::ReplacementFile::Create(path); }), FileCause::Sharing);
    EXPECT_EQ(testkit::ReadFile(path), "keep every byte");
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
    const std::string path = dir.Write("file.bin", "abcdef");
    auto in = CheckedFile::OpenExisting(path);
    char buffer[16] = {};
    in.Seek(2);
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 4u); // fewer at the end is no failure
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
    in.Close();
}

// Only regular files are opened. A pipe would stall the program at its
// first full buffer, and the open of a device alone may act (a tape rewinds,
// a watchdog arms): neither is even opened, by any name that leads to it.
TEST(CheckedFile, NothingButARegularFileIsOpened)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0666), 0);
    std::filesystem::create_directory(dir.Path("directory"));
    std::vector<std::string> names = {"pipe", "directory"};
    if (::mknod(dir.Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0
        && ::mknod(dir.Path("loop").c_str(), S_IFBLK | 0666, ::makedev(7, 0)) == 0) {
        std::filesystem::create_symlink("null", dir.Path("link-to-null"));
        names.insert(names.end(), {"null", "loop", "link-to-null"});
    } else {
        std::printf("no device nodes without root: only the pipe and the directory\n");
    }
    OpenWatch watch(dir.Path(""));
    ASSERT_TRUE(watch.Works());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const FileCause refusal = name == "directory" ? FileCause::IsDirectory : FileCause::AccessDenied;
        EXPECT_EQ(CauseOf([&] { CheckedFile::OpenExisting(dir.Path(name)); }), refusal);
        EXPECT_EQ(CauseOf([&] { core::ReplacementFile::Create(dir.Path(name)); }), refusal);
    }
    EXPECT_EQ(watch.Opened(), std::set<std::string>{});
}

TEST(CheckedFile, AShortWriteHasItsOwnCause)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP();
    TempDir dir;
    auto full = WritingInto(dir, "/dev/full");
    EXPECT_EQ(CauseOf([&] { full.WriteExact("x", 1); }), FileCause::ShortWrite);
}

} // namespace
