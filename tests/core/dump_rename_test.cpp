// The name a dump takes from its database entry, and the rename in its
// folder where the window's and the command's cases do not reach: a link
// renames the link, and the folder keeps every other name.

#include "core/cartridge/CartridgeImage.h"
#include "texts/FailureTexts.h"
#include "core/tasks/DumpRename.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using core::ByteOrder;

TEST(DumpRename, TheEntrysNameWithTheExtensionOfTheOrder)
{
    // An empty newName means that the row does not compare the name, only the verdict. The long
    // names are measured with their extension: 251 + 4 = 255 bytes is the most a file name may
    // have on Linux, and 252 + 4 = 256 is one too many.
    const struct {
        const char* path;
        ByteOrder order;
        std::string entry;
        const char* newName;
        bool usable;
        bool already;
    } cases[] = {
        {"/roms/a.bin", ByteOrder::BigEndian, "Demo (U) [!]", "Demo (U) [!].z64", true, false},
        {"/roms/a.bin", ByteOrder::ByteSwapped, "Demo (U) [!]", "Demo (U) [!].v64", true, false},
        {"/roms/a.bin", ByteOrder::LittleEndian, "Demo (U) [!]", "Demo (U) [!].n64", true, false},
        {"/roms/Demo (U) [!].v64", ByteOrder::ByteSwapped, "Demo (U) [!]", "Demo (U) [!].v64", true, true},
        // The same name in another order's extension is a rename.
        {"/roms/Demo (U) [!].z64", ByteOrder::ByteSwapped, "Demo (U) [!]", "Demo (U) [!].v64", true, false},
        {"relative.z64", ByteOrder::BigEndian, "relative", "relative.z64", true, true},
        {"/roms/a.bin", ByteOrder::BigEndian, "AC/DC Demo", "AC/DC Demo.z64", false, false},
        {"/roms/a.bin", ByteOrder::BigEndian, "..", "...z64", false, false},
        {"/roms/a.bin", ByteOrder::BigEndian, ".", "..z64", false, false},
        {"/roms/a.bin", ByteOrder::BigEndian, "", ".z64", false, false},
        {"/roms/a.bin", ByteOrder::BigEndian, std::string("Nul\0Demo", 8), "", false, false},
        // A file named so already is not renamed, nor taken for having its name.
        {"/roms/.hidden.z64", ByteOrder::BigEndian, ".hidden", ".hidden.z64", false, false},
        // The extension counts: a name that fits alone may not with it.
        {"/roms/a.bin", ByteOrder::ByteSwapped, std::string(252, 'a'), "", false, false},
        {"/roms/a.bin", ByteOrder::ByteSwapped, std::string(251, 'a'), "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const core::RenamePlan plan = core::PlanRename(c.path, c.order, c.entry);
        if (*c.newName) {
            EXPECT_EQ(plan.newName, c.newName);
        }
        EXPECT_EQ(plan.usable, c.usable);
        // A fault is set exactly when the name cannot be used, so callers may read it whenever
        // usable is false.
        EXPECT_EQ(plan.fault.has_value(), !c.usable);
        EXPECT_EQ(plan.already, c.already);
    }
}

TEST(DumpRename, ALinkIsRenamedAndNotTheFileItLeadsTo)
{
    const TempDir dir;
    std::filesystem::create_directories(dir.Path("store"));
    std::filesystem::create_directories(dir.Path("list"));
    // These four bytes begin a big-endian image. The new name therefore ends in .z64, although the
    // link ends in .bin: the extension follows the content and not the old name.
    const std::string target = dir.Write("store/kept.z64", std::string("\x80\x37\x12\x40", 4) + std::string(4096, 'x'));
    const std::string link = dir.Path("list/link.bin");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // The content is read through the link, but the path kept is the link's own. The rename thus
    // happens in "list" and not in "store", where the file lies.
    const core::CartridgeImage read = core::ReadCartridgeImage(link);

    const core::Renamed renamed = core::RenameToDatabaseName(read, "Linked Demo");
    EXPECT_TRUE(renamed.renamed);
    EXPECT_EQ(renamed.path, dir.Path("list/Linked Demo.z64"));
    EXPECT_TRUE(std::filesystem::is_symlink(renamed.path));
    // The link must still hold the same target text, which shows that it was moved and not made
    // anew as a copy of the file.
    EXPECT_EQ(std::filesystem::read_symlink(renamed.path), target);
    // symlink_status looks at the name itself without following it, so a link left behind would be
    // seen even if it led nowhere.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));

    // Already so named, nothing is done.
    const core::Renamed again = core::RenameToDatabaseName(core::ReadCartridgeImage(renamed.path), "Linked Demo");
    // Having the right name already is a success and not a refusal: no error is thrown, and the
    // path comes back unchanged.
    EXPECT_FALSE(again.renamed);
    EXPECT_EQ(again.path, renamed.path);
}

TEST(DumpRename, ARefusalNamesTheFileAndTheNameItWasToTake)
{
    const TempDir dir;
    // The first four bytes alone are enough for the image to be read and its order known.
    const std::string path = dir.Write("a.z64", std::string("\x80\x37\x12\x40", 4));
    dir.Write("Taken.z64", "theirs");
    const core::CartridgeImage read = core::ReadCartridgeImage(path);
    // One refusal comes from the folder, where the name is taken, and one from the name itself,
    // which holds a slash. Both use the same image, as a refusal changes nothing about it.
    for (const auto& [name, cause] : {std::pair<std::string, core::RenameCause>{"Taken", core::RenameCause::NameTaken},
                                      {"To/Elsewhere", core::RenameCause::UnusableName}}) {
        try {
            core::RenameToDatabaseName(read, name);
            ADD_FAILURE() << name << " was taken";
        } catch (const core::RenameError& error) {
            EXPECT_EQ(error.cause(), cause);
            // The error names the file that kept its name, not the one in its way; the taken name
            // appears only in the sentence shown to the user.
            EXPECT_EQ(error.fileName(), path);
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
            EXPECT_EQ(texts::FailureCause(error).toStdString(),
                      cause == core::RenameCause::NameTaken
                          ? "A file named \"Taken.z64\" is in the folder already; nothing was renamed."
                          : "The database name cannot be a file name: it holds a slash.");
        }
    }
    // A plain POSIX rename replaces an existing file without a word, so the content is compared
    // and not just the presence of the name.
    EXPECT_EQ(testkit::ReadFile(dir.Path("Taken.z64")), "theirs");
    EXPECT_EQ(testkit::ReadFile(path), std::string("\x80\x37\x12\x40", 4));
}

} // namespace
