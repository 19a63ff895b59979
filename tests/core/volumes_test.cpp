#include "core/files/Volumes.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The drive list picks the volume whose mount point is the longest prefix
// of the directory, as a whole path part.
TEST(Volumes, TheLongestMountPointThatHoldsTheDirectoryWins)
{
    const std::vector<std::string> mounts = {"/", "/media/card", "/media/card/inner", "/home"};
    const struct {
        const char* directory;
        std::optional<std::size_t> volume;
    } cases[] = {
        {"/", 0},
        {"/etc", 0},
        {"/media", 0},
        {"/media/card", 1},
        {"/media/card/roms", 1},
        {"/media/cardboard", 0}, // a prefix of a name is no mount point of it
        {"/media/card/inner/x", 2},
        {"/home", 3},
        {"/homework", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::VolumeHolding(c.directory, mounts), c.volume) << c.directory;
    EXPECT_EQ(core::VolumeHolding("/etc", {"/media/card"}), std::nullopt);
}

TEST(Volumes, EachVolumeRemembersItsDirectoryWhileItExists)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path("a/roms"));
    std::filesystem::create_directories(dir.Path("b"));
    core::VolumeDirectories remembered;
    EXPECT_EQ(remembered.CurrentOf(dir.Path("a")), dir.Path("a")); // nothing yet: the mount point
    remembered.Remember(dir.Path("a"), dir.Path("a/roms"));
    remembered.Remember(dir.Path("b"), dir.Path("b"));
    EXPECT_EQ(remembered.CurrentOf(dir.Path("a")), dir.Path("a/roms"));
    EXPECT_EQ(remembered.CurrentOf(dir.Path("b")), dir.Path("b"));
    std::filesystem::remove(dir.Path("a/roms"));
    EXPECT_EQ(remembered.CurrentOf(dir.Path("a")), dir.Path("a")); // gone: back to the mount point
}

} // namespace
