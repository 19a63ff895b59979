/*
 * Checks the two listings of a folder, one of ordinary files and one of subdirectories, against
 * real entries of several kinds in a temporary folder. Both leave out hidden names, follow links
 * and return names as raw bytes.
 */
#include "core/files/DirectoryListing.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(DirectoryListing, ListsOrdinaryFilesByNameWhateverTheirBytes)
{
    TempDir dir;
    for (const char* name : {"b.v64", "A.z64", "c.TXT", ".hidden", "caf\xE9.v64"})
        dir.Write(name, "x");
    std::filesystem::create_directory(dir.Path("Sub"));
    std::filesystem::create_symlink(dir.Path("b.v64"), dir.Path("link.v64"));
    std::filesystem::create_symlink(dir.Path("gone"), dir.Path("broken"));
    // A pipe is no ordinary file; a program opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);

    const std::vector<std::string> expected = {"A.z64", "b.v64", "c.TXT", "caf\xE9.v64", "link.v64"};
    // Starts at a value that is no success, so the 0 below must have been written by the call.
    int error = -1;
    EXPECT_EQ(core::ListOrdinaryFiles(dir.Path(""), &error), expected);
    EXPECT_EQ(error, 0);
    // A directory that cannot be read: no names, and the system's reason.
    EXPECT_TRUE(core::ListOrdinaryFiles(dir.Path("missing"), &error).empty());
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(core::ListOrdinaryFiles(dir.Path("b.v64"), &error).empty());
    EXPECT_EQ(error, ENOTDIR);

    // The directories beside them, also those whose names are no UTF-8.
    for (const char* name : {"alt\xE9", "b-dir", ".hidden-dir"})
        std::filesystem::create_directory(dir.Path(name));
    std::filesystem::create_directory_symlink(dir.Path("b-dir"), dir.Path("a-link"));
    // "Sub" comes last because case is ignored; by plain bytes it would come first.
    const std::vector<std::string> directories = {"a-link", "alt\xE9", "b-dir", "Sub"};
    EXPECT_EQ(core::ListSubdirectories(dir.Path("")), directories);
}

} // namespace
