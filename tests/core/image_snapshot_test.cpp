// Change writes only into the file its load showed: the same size, the same
// header bytes, the same file. Each case changes one of them between the
// load and the check.

#include "core/cartridge/ImageSnapshot.h"

#include "core/tasks/CheckCodeWrite.h"

#include "testkit/CartridgeBytes.h"
#include "../common/TestBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

using core::CheckedFile;
using core::FileCause;

constexpr off_t EightMiB = 8 << 20;
constexpr off_t SixteenMiB = 16 << 20;

// The image as a header load leaves it.
core::ImageSnapshot Load(const std::string& path)
{
    auto file = CheckedFile::OpenExisting(path);
    core::ImageSnapshot shown{path, file.Size(), std::nullopt, file.Identity()};
    if (core::PassesSizeGate(shown.size))
        shown.header = core::ReadHeaderImage(file);
    return shown;
}

// A second file of the same bytes takes the image's name, as a program that
// saves by writing a new file and renaming it does.
void ReplaceByRename(const std::string& path)
{
    const std::string copy = path + ".saved";
    ASSERT_TRUE(testkit::TryWriteFile(copy, testkit::ReadFile(path)));
    ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
}

TEST(CheckStillAsLoaded, RefusesEveryChangeSinceTheLoad)
{
    const struct {
        const char* what;
        off_t loadedSize;
        std::function<void(const std::string&)> change;
        std::optional<FileCause> refused;
    } cases[] = {
        {"nothing changed", EightMiB, [](const std::string&) {}, std::nullopt},
        {"nothing changed, 16 MiB", SixteenMiB, [](const std::string&) {}, std::nullopt},
        {"grown from 8 to 16 MiB", EightMiB,
         [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), SixteenMiB), 0); }, FileCause::ChangedSinceLoad},
        {"cut from 16 to 8 MiB", SixteenMiB,
         [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), EightMiB), 0); }, FileCause::ChangedSinceLoad},
        {"a header byte", EightMiB,
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "r+b");
             ASSERT_TRUE(f);
             std::fseek(f, 0x3F, SEEK_SET);
             std::fputc('X', f);
             std::fclose(f);
         },
         FileCause::ChangedSinceLoad},
        {"another file by the same name", EightMiB, ReplaceByRename, FileCause::ChangedSinceLoad},
        {"shrunk below the gate", EightMiB,
         [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), EightMiB - 1), 0); }, FileCause::NotAnImage},
        {"grown to pass the gate after a load that failed it", EightMiB - 2,
         [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), EightMiB), 0); }, FileCause::ChangedSinceLoad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("GAME.V64", testbytes::RandomBytes(0x1000, 3));
        ASSERT_EQ(::truncate(path.c_str(), c.loadedSize), 0);
        const core::ImageSnapshot loaded = Load(path);
        c.change(path);
        auto file = CheckedFile::OpenExisting(path);
        try {
            core::CheckStillAsLoaded(loaded, file);
            EXPECT_FALSE(c.refused);
        } catch (const core::FileError& error) {
            EXPECT_EQ(std::optional(error.cause()), c.refused);
            EXPECT_EQ(error.fileName(), path);
        }
    }
}

// Fix Checksum's write is the program's own: the snapshot of the very file
// it went into takes its bytes and Change goes on; into any other file (one
// of another name, or one renamed in since the load) it is a change.
TEST(TakeOwnWrite, OnlyTheFileTheLoadShowedTakesTheWrite)
{
    const struct {
        const char* what;
        bool sameName;
        bool sameFile;
        bool stillAsLoaded;
    } cases[] = {
        {"the loaded file", true, true, true},
        {"another file", false, true, false},
        {"the name, renamed over since the load", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testbytes::Bytes image = testbytes::Bootable6102Image("OWN WRITE", "NOWE");
        image.resize(EightMiB);
        for (const std::string name : {"GAME.z64", "OTHER.z64"})
            dir.Write(name, std::string(image.begin(), image.end()));
        const std::string path = dir.Path("GAME.z64");
        core::ImageSnapshot loaded = Load(path);
        const std::string written = c.sameName ? path : dir.Path("OTHER.z64");
        core::OwnWrite write = core::WriteCheckCode(core::ReadCartridgeImage(written));
        if (!c.sameFile)
            write.identity.inode += 1;
        core::TakeOwnWrite(loaded, write);
        if (!c.sameName) // our write went elsewhere; the loaded file changes by another hand
            core::WriteCheckCode(core::ReadCartridgeImage(path));
        auto file = CheckedFile::OpenExisting(path);
        if (c.stillAsLoaded) {
            EXPECT_NO_THROW(core::CheckStillAsLoaded(loaded, file));
        } else {
            EXPECT_THROW(core::CheckStillAsLoaded(loaded, file), core::FileError);
        }
    }
}

} // namespace
