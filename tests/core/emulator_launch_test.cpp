// The emulator's command: its words as a shell would part them (sh itself
// is the judge), the image one word of its own whatever its name holds, the
// field codes of a desktop entry; and the private copy of an image inside
// an archive, as unzip unpacks it, 0600 in a 0700 folder, gone again, and
// nothing left when the archive is damaged.

#include "core/archive/ArchiveReader.h"
#include "core/archive/PackedImage.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/launch/EmulatorCommand.h"
#include "core/launch/PrivateCopy.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/HandMadeArchives.h"
#include "testkit/ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Words = std::vector<std::string>;

// What sh makes of the words of a line: each word printed, a NUL after it.
Words AsShParts(const std::string& line)
{
    const testkit::ProgramRun run =
        testkit::RunProgram({"sh", "-c", "for w in " + line + "; do printf '%s\\0' \"$w\"; done"});
    Words words;
    std::string word;
    for (const char c : run.out) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

} // namespace

TEST(EmulatorCommand, PartsItsWordsAsShDoes)
{
    for (const std::string line : {"mupen64plus --fullscreen", "'my emu' -a \"b c\"", "emu a\\ b \"q\\\"uote\" 'x\\y'",
                                   "emu \"\\$HOME\" '$HOME'", "  emu\t\"\"  x  "}) {
        SCOPED_TRACE(line);
        const std::optional<Words> words = core::CommandWords(line, "/the/image.z64");
        ASSERT_TRUE(words);
        Words expected = AsShParts(line);
        expected.push_back("/the/image.z64"); // named nowhere: the last word
        EXPECT_EQ(*words, expected);
    }
}

TEST(EmulatorCommand, TheImageIsOneWordWhereverItStands)
{
    const std::string hostile = "/games/a b; rm -rf ~ $(reboot) 'q\" %f.z64";
    struct Case {
        std::string command;
        core::CommandSource source;
        Words words;
    };
    const std::vector<Case> cases = {
        {"emu %f --fast", core::CommandSource::User, {"emu", hostile, "--fast"}},
        {"emu --rom=%f", core::CommandSource::User, {"emu", "--rom=" + hostile}},
        {"emu \"%f\"", core::CommandSource::User, {"emu", hostile}},
        {"emu 100%% %f", core::CommandSource::User, {"emu", "100%", hostile}},
        {"emu %U %a", core::CommandSource::User, {"emu", "%U", "%a", hostile}}, // only %f is the user's
        {"app %U --x %i %c", core::CommandSource::DesktopEntry, {"app", hostile, "--x"}},
        {"app %F", core::CommandSource::DesktopEntry, {"app", hostile}},
        {"app", core::CommandSource::DesktopEntry, {"app", hostile}},
        {"%f", core::CommandSource::User, {"%f", hostile}}, // the program is never the image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(core::CommandWords(c.command, hostile, c.source), std::optional<Words>(c.words));
    }
    for (const std::string bad : {"", "   ", "emu 'open", "emu \"open"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(core::CommandWords(bad, hostile));
    }
}

TEST(PrivateCopy, IsTheMemberAsUnzipUnpacksItAndOnlyTheUsers)
{
    TempDir dir;
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    image.resize(3u << 20, 0x5A);
    const std::string zip =
        dir.Write("set.zip", testarchive::Packed(testarchive::Packing::ZipDeflate,
                                                 {{"sub/Game (USA).z64", std::string(image.begin(), image.end())}}));
    const core::OfferedImages offered = core::ImagesOffered(zip);
    ASSERT_EQ(offered.images.size(), 1u);
    const std::string root = dir.Path("tmp");
    std::filesystem::create_directory(root);
    const std::string copy = core::MakePrivateCopy(core::LocationOf(offered, offered.images[0]), root);
    EXPECT_EQ(core::DirectoryPart(core::DirectoryPart(copy)), root);
    EXPECT_EQ(copy.substr(copy.rfind('/')), "/Game (USA).z64");
    struct stat file {
    }, folder{};
    ASSERT_EQ(::stat(copy.c_str(), &file), 0);
    ASSERT_EQ(::stat(core::DirectoryPart(copy).c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    const testkit::ProgramRun unzip =
        testkit::RunProgram({"sh", "-c", "unzip -p \"$0\" 'sub/Game (USA).z64' | md5sum", zip});
    const testkit::ProgramRun ours = testkit::RunProgram({"sh", "-c", "md5sum < \"$0\"", copy});
    ASSERT_EQ(unzip.status, 0);
    EXPECT_EQ(ours.out, unzip.out);
    core::RemovePrivateCopy(copy);
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST(PrivateCopy, ADamagedMemberLeavesNothing)
{
    TempDir dir;
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    image.resize(1u << 20, 0x11);
    testbytes::Bytes zip = testarchive::ZipByHand({testarchive::StoredEntry("game.z64", image)});
    zip[zip.size() / 2] ^= 0xFF; // a byte of the image itself: its CRC-32 no longer agrees
    const std::string path = dir.Write("bad.zip", zip);
    const core::OfferedImages offered = core::ImagesOffered(path);
    ASSERT_EQ(offered.images.size(), 1u);
    const std::string root = dir.Path("tmp");
    std::filesystem::create_directory(root);
    EXPECT_THROW(core::MakePrivateCopy(core::LocationOf(offered, offered.images[0]), root), core::FileError);
    EXPECT_TRUE(std::filesystem::is_empty(root));
}
