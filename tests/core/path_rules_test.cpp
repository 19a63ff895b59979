#include "core/PathRules.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* input;
    const char* expected;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.input; }
};

class ProposedOutput : public testing::TestWithParam<PathCase> {};

TEST_P(ProposedOutput, ReplacesOrAppendsTheExtension)
{
    EXPECT_EQ(core::ProposedOutputPath(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProposedOutput, testing::Values(
    PathCase{"/roms/GAME.V64", "/roms/GAME.i64"},
    PathCase{"/roms/GAME", "/roms/GAME.i64"},
    PathCase{"/roms.old/GAME", "/roms.old/GAME.i64"},       // a dot in a directory is no extension
    PathCase{"/roms/GAME.EU.V64", "/roms/GAME.EU.i64"},     // only the last extension goes
    PathCase{"/roms/GAME.i64", "/roms/GAME.i64"},           // an .i64 image is proposed itself
    PathCase{"/roms/game.z64extra", "/roms/game.i64"},      // any length and case
    PathCase{"/roms/.hidden", "/roms/.i64"},
    PathCase{"/roms/C:GAME.V64", "/roms/C:GAME.i64"}));     // ':' is an ordinary character here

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
    EXPECT_EQ(core::FileNamePart("/roms/"), "");
    EXPECT_EQ(core::FileNamePart("/a:b"), "a:b");
}

class ExportPathRule : public testing::TestWithParam<PathCase> {};

TEST_P(ExportPathRule, PutsTheExportBesideTheImage)
{
    EXPECT_EQ(core::ExportPath(GetParam().input, "strings.txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExportPathRule, testing::Values(
    PathCase{"/data/IMAGE.BIN", "/data/strings.txt"},
    PathCase{"/IMAGE.BIN", "//strings.txt"},                // a root keeps its separator
    PathCase{"/data/sub/IMAGE.BIN", "/data/sub/strings.txt"},
    PathCase{"//IMAGE.BIN", "///strings.txt"}));

} // namespace
