/*
 * Pins the text rules for paths: extension swapping, joining, name splitting, export placement,
 * cleaning and ancestor listing. The calls get plain strings, and nothing here creates a file, so
 * the paths need not exist. Rules with many similar inputs run as parameterized suites that share
 * one input/expected pair type; the others are checked directly or in a loop.
 */
#include "core/files/PathRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PathCase {
    const char* input;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup and shows the input as the parameter's
    // value; without it a failure would list the struct's raw bytes.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.input; }
};

class ProposedOutput : public testing::TestWithParam<PathCase> {};

TEST_P(ProposedOutput, ReplacesOrAppendsTheExtension)
{
    EXPECT_EQ(core::ProposedOutputPath(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProposedOutput,
    testing::Values(PathCase{"/roms/GAME.V64", "/roms/GAME.i64"}, PathCase{"/roms/GAME", "/roms/GAME.i64"},
                    PathCase{"/roms.old/GAME", "/roms.old/GAME.i64"},   // a dot in a directory is no extension
                    PathCase{"/roms/GAME.EU.V64", "/roms/GAME.EU.i64"}, // only the last extension goes
                    PathCase{"/roms/GAME.i64", "/roms/GAME.i64"},       // an .i64 image is proposed itself
                    PathCase{"/roms/game.z64extra", "/roms/game.i64"},  // any length and case
                    PathCase{"/roms/.hidden", "/roms/.i64"},
                    PathCase{"/roms/C:GAME.V64", "/roms/C:GAME.i64"})); // ':' is an ordinary character here

// The parameterized cases run as Paths/ProposedOutput, so this plain suite of the same name does
// not clash with the fixture, and a filter of ProposedOutput.* selects only this test.
TEST(ProposedOutput, TakesTheExtensionItIsGiven)
{
    EXPECT_EQ(core::ProposedOutputPath("/roms/GAME.V64", ".z64"), "/roms/GAME.z64");
    EXPECT_EQ(core::ProposedOutputPath("/roms.old/GAME", ".n64"), "/roms.old/GAME.n64");
}

TEST(SelectedImagePath, AddsASeparatorUnlessTheDirectoryEndsWithOne)
{
    EXPECT_EQ(core::JoinDirectoryAndName("/", "GAME.V64"), "/GAME.V64");
    EXPECT_EQ(core::JoinDirectoryAndName("/roms", "GAME.V64"), "/roms/GAME.V64");
    EXPECT_EQ(core::JoinDirectoryAndName("/roms/", "GAME.V64"), "/roms/GAME.V64");
}

TEST(FileNamePart, IsTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(core::FileNamePart("/roms/GAME.V64"), "GAME.V64");
    EXPECT_EQ(core::FileNamePart("GAME.V64"), "GAME.V64");
    // A trailing separator leaves an empty name; the directory's own name is not returned.
    EXPECT_EQ(core::FileNamePart("/roms/"), "");
    EXPECT_EQ(core::FileNamePart("/a:b"), "a:b");
}

class ExportPathRule : public testing::TestWithParam<PathCase> {};

TEST_P(ExportPathRule, PutsTheExportBesideTheImage)
{
    // The separator is added even after a root: "/IMAGE.BIN" has the directory "/" and gives
    // "//strings.txt", where JoinDirectoryAndName would add none.
    EXPECT_EQ(core::ExportPath(GetParam().input, "strings.txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExportPathRule,
                         testing::Values(PathCase{"/data/IMAGE.BIN", "/data/strings.txt"},
                                         PathCase{"/IMAGE.BIN", "//strings.txt"}, // a root keeps its separator
                                         PathCase{"/data/sub/IMAGE.BIN", "/data/sub/strings.txt"},
                                         PathCase{"//IMAGE.BIN", "///strings.txt"}));

TEST(CleanPath, WritesThePathPlainly)
{
    // A ".." at the root is dropped, but a relative path keeps what it cannot cancel: in "a/../.."
    // the first ".." removes "a" and the second remains.
    const PathCase cases[] = {
        {"/roms//old/./GAME.V64", "/roms/old/GAME.V64"},
        {"/roms/sub/../GAME.V64", "/roms/GAME.V64"},
        {"/roms/", "/roms"},
        {"/", "/"},
        {"//", "/"},
        {"/..", "/"},
        {"a/../..", ".."},
        {"", "."},
        {"/alt\xE9/caf\xE9", "/alt\xE9/caf\xE9"}, // bytes, whatever they spell
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(core::CleanPath(c.input), c.expected) << c.input;
}

TEST(AncestorChain, RunsFromTheVolumesRootDownToTheDirectory)
{
    using Chain = std::vector<std::string>;
    // Both ends belong to the chain, so a directory equal to the root gives one entry. The
    // parentheses around Chain keep the macro from splitting its arguments at the commas inside
    // the braces.
    EXPECT_EQ(core::AncestorChain("/media/card/roms", "/media/card"), (Chain{"/media/card", "/media/card/roms"}));
    EXPECT_EQ(core::AncestorChain("/media/card", "/media/card"), (Chain{"/media/card"}));
    EXPECT_EQ(core::AncestorChain("/home/me/roms", "/"), (Chain{"/", "/home", "/home/me", "/home/me/roms"}));
    // A directory outside the root given starts at "/".
    EXPECT_EQ(core::AncestorChain("/srv/x", "/media/card"), (Chain{"/", "/srv", "/srv/x"}));
    // A root that is only a prefix of a name is no ancestor.
    EXPECT_EQ(core::AncestorChain("/media/cardboard", "/media/card"), (Chain{"/", "/media", "/media/cardboard"}));
}

} // namespace
