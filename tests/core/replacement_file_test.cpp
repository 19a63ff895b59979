// Outputs replace the file of their name whole or not at all, and a name
// that leads to the open input, in any spelling, fails before a single byte
// of the input is lost.

#include "core/files/ReplacementFile.h"
#include "texts/FailureTexts.h"

#include "core/files/PathRules.h"

#include "../common/LockHolder.h"
#include "../common/TestBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using core::CheckedFile;
using core::FileCause;
using core::FileNamePart;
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

template <typename Call>
FileCause CauseOfCreate(Call&& call)
{
    try {
        call();
    } catch (const core::FileError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no failure";
    return FileCause::Other;
}

FileCause CreateFails(const std::string& name)
{
    return CauseOfCreate([&] { ReplacementFile::Create(name); });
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
    EXPECT_TRUE(testkit::ReadFile(input) == bytes);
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
            EXPECT_EQ(testkit::ReadFile(out), "old bytes");
            EXPECT_EQ(dir.Names().size(), named ? 2u : 1u);
        } // no Commit: a failure, say
        EXPECT_EQ(testkit::ReadFile(out), "old bytes");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GAME.i64"});

        auto replacement = create(out);
        replacement.File().Reserve(1 << 20); // room only: the length stays what is written
        replacement.File().WriteExact("new bytes!", 10);
        replacement.Commit();
        EXPECT_EQ(testkit::ReadFile(out), "new bytes!");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"GAME.i64"});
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
    EXPECT_EQ(testkit::ReadFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);

    auto created = ReplacementFile::Create(dir.Path("dangling.i64"));
    created.File().WriteExact("fresh", 5);
    created.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("dangling.i64")));
    EXPECT_EQ(testkit::ReadFile(dir.Path("real/new.i64")), "fresh");
    const ::mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir.Path("real/new.i64")), 0666u & ~mask);
}

// The hidden name of a long output stays within the limit: names up to it
// are written whole, a longer one fails with the system's cause before
// anything is written.
TEST(ReplacementFile, NamesUpToTheLimitAreWrittenAndLongerOnesFailFirst)
{
    for (const bool named : {false, true}) {
        for (const std::size_t length : {236u, 237u, 250u, 255u, 256u}) {
            SCOPED_TRACE(std::to_string(length) + (named ? " named" : " unnamed"));
            TempDir dir;
            const std::string path = dir.Path(std::string(length - 4, 'n') + ".i64");
            if (length > 255) {
                try {
                    named ? ReplacementFile::CreateNamed(path) : ReplacementFile::Create(path);
                    ADD_FAILURE() << "no failure";
                } catch (const core::FileError& error) {
                    EXPECT_EQ(error.systemCode(), ENAMETOOLONG);
                    EXPECT_NE(texts::FailureCause(error).toStdString().find("File name too long"), std::string::npos);
                }
                EXPECT_TRUE(dir.Names().empty());
                continue;
            }
            dir.Write(FileNamePart(path), "old");
            auto out = named ? ReplacementFile::CreateNamed(path) : ReplacementFile::Create(path);
            out.File().WriteExact("new", 3);
            out.Commit();
            EXPECT_EQ(testkit::ReadFile(path), "new");
            EXPECT_EQ(dir.Names(), std::vector<std::string>{FileNamePart(path)});
        }
    }
}

// An existing output that is the input seen through another view (another
// device and inode, the same bytes and times) is refused like the input
// itself; the signs must all be there, or it is an ordinary old output.
TEST(ReplacementFile, AnOutputThatShowsEverySignOfBeingTheInputIsRefused)
{
    const std::string bytes = testbytes::RandomBytes(3 * 4096 + 100, 7);
    const struct {
        const char* what;
        std::function<void(std::string&, ::timespec&)> differ;
        bool refused;
    } cases[] = {
        {"the same bytes and times", [](std::string&, ::timespec&) {}, true},
        {"a nanosecond apart", [](std::string&, ::timespec& time) { time.tv_nsec ^= 1; }, false},
        {"another first byte", [](std::string& b, ::timespec&) { b[0] ^= 1; }, false},
        {"another last byte", [](std::string& b, ::timespec&) { b.back() ^= 1; }, false},
        {"a byte between the two blocks apart (unread: signs, no proof)",
         [](std::string& b, ::timespec&) { b[5000] ^= 1; }, true},
        {"one byte shorter", [](std::string& b, ::timespec&) { b.pop_back(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string input = dir.Write("GAME.V64", bytes);
        struct stat in {};
        ASSERT_EQ(::stat(input.c_str(), &in), 0);
        std::string mirrored = bytes;
        ::timespec time = in.st_mtim;
        c.differ(mirrored, time);
        const std::string output = dir.Write("mirror.V64", mirrored);
        const ::timespec times[2] = {in.st_atim, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, output.c_str(), times, 0), 0);

        auto held = CheckedFile::OpenExisting(input);
        try {
            ReplacementFile::Create(output, held);
            EXPECT_FALSE(c.refused);
        } catch (const core::FileError& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(error.cause(), FileCause::OutputIsInput);
        }
        EXPECT_TRUE(testkit::ReadFile(output) == mirrored);
        EXPECT_NO_THROW(ReplacementFile::Create(output)) << "without an input nothing is compared";
    }
    TempDir dir; // two empty files with one time are one file too, as far as anyone can tell
    const std::string input = dir.Write("empty", "");
    const std::string output = dir.Write("empty.i64", "");
    struct stat in {};
    ASSERT_EQ(::stat(input.c_str(), &in), 0);
    const ::timespec times[2] = {in.st_atim, in.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, output.c_str(), times, 0), 0);
    auto held = CheckedFile::OpenExisting(input);
    EXPECT_EQ(CauseOfCreate([&] { ReplacementFile::Create(output, held); }), FileCause::OutputIsInput);
}

// An existing output that may not be written, or that another program
// holds, is refused before anything is written.
TEST(ReplacementFile, AnExistingOutputThatMayNotBeWrittenIsRefused)
{
    TempDir dir;
    const std::string readOnly = dir.Write("ro.i64", "keep");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(CreateFails(readOnly), FileCause::AccessDenied);
    EXPECT_EQ(testkit::ReadFile(readOnly), "keep");

    const std::string held = dir.Write("held.i64", "keep");
    {
        const testlocks::LockHolder other(held, testlocks::LockKind::Flock);
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(CreateFails(held), FileCause::Sharing);
    }
    EXPECT_EQ(testkit::ReadFile(held), "keep");
    EXPECT_EQ(CreateFails(dir.Path("")), FileCause::IsDirectory);
    if (std::filesystem::exists("/dev/null")) {
        EXPECT_EQ(CreateFails("/dev/null"), FileCause::AccessDenied); // no device is replaced
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"held.i64", "ro.i64"}));
}

// An output that is to keep a file of its name fails when there is one, and
// also when one appears while the new bytes are written: the newcomer keeps
// its bytes, and nothing of the new file stays behind. Both ways of keeping
// the new bytes apart.
TEST(ReplacementFile, AKeptNameIsNeverReplacedNotEvenByAFileThatAppearsMeanwhile)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "hidden named file" : "unnamed file");
        TempDir dir;
        auto input = CheckedFile::OpenForReading(dir.Write("GAME.v64", "input"));
        const auto create = [&](const std::string& name) {
            return named ? ReplacementFile::CreateNamed(name, core::ExistingOutput::Keep)
                         : ReplacementFile::Create(name, input, core::ExistingOutput::Keep);
        };
        const std::string there = dir.Write("there.z64", "theirs");
        try {
            create(there);
            ADD_FAILURE() << "an existing file was not refused";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), FileCause::OutputExists);
            EXPECT_EQ(error.fileName(), there);
        }

        const std::string late = dir.Path("late.z64");
        auto out = create(late);
        out.File().WriteExact("ours", 4);
        dir.Write("late.z64", "another program's");
        EXPECT_EQ(CauseOfCreate([&] { out.Commit(); }), FileCause::OutputExists);
        EXPECT_EQ(testkit::ReadFile(late), "another program's");

        // Moved, as into an optional, it keeps its rule.
        std::optional<ReplacementFile> held;
        held.emplace(create(dir.Path("moved.z64")));
        held->File().WriteExact("ours", 4);
        dir.Write("moved.z64", "another program's too");
        EXPECT_EQ(CauseOfCreate([&] { held->Commit(); }), FileCause::OutputExists);
        EXPECT_EQ(testkit::ReadFile(dir.Path("moved.z64")), "another program's too");

        auto fresh = create(dir.Path("fresh.z64"));
        fresh.File().WriteExact("ours", 4);
        fresh.Commit();
        EXPECT_EQ(testkit::ReadFile(dir.Path("fresh.z64")), "ours");
        const ::mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(ModeOf(dir.Path("fresh.z64")), 0666u & ~mask);
        EXPECT_EQ(dir.Names(),
                  (std::vector<std::string>{"GAME.v64", "fresh.z64", "late.z64", "moved.z64", "there.z64"}));
        EXPECT_EQ(testkit::ReadFile(there), "theirs");
    }
}

// An input opened for reading only may have no write permission at all:
// any name for it is still the input itself, not the Access denied of a
// read-only file to replace, nor the OutputExists of a kept one.
TEST(ReplacementFile, AReadOnlyInputUnderTheOutputsNameIsTheInputFirst)
{
    TempDir dir;
    const std::string input = dir.Write("GAME.z64", testbytes::RandomBytes(10000, 8));
    ASSERT_EQ(::chmod(input.c_str(), 0444), 0);
    std::filesystem::create_symlink(input, dir.Path("link.z64"));
    std::filesystem::create_hard_link(input, dir.Path("hard.z64"));
    auto held = CheckedFile::OpenForReading(input);
    for (const core::ExistingOutput existing : {core::ExistingOutput::Replace, core::ExistingOutput::Keep}) {
        for (const std::string& name : {input, dir.Path("link.z64"), dir.Path("hard.z64")}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(CauseOfCreate([&] { ReplacementFile::Create(name, held, existing); }), FileCause::OutputIsInput);
        }
    }
    // A kept name that only mirrors the input is refused the same way.
    struct stat in {};
    ASSERT_EQ(::stat(input.c_str(), &in), 0);
    const std::string mirror = dir.Write("mirror.z64", testkit::ReadFile(input));
    const ::timespec times[2] = {in.st_atim, in.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, mirror.c_str(), times, 0), 0);
    EXPECT_EQ(CauseOfCreate([&] { ReplacementFile::Create(mirror, held, core::ExistingOutput::Keep); }),
              FileCause::OutputIsInput);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"GAME.z64", "hard.z64", "link.z64", "mirror.z64"}));
}

} // namespace
