/*
 * Exercises an append-only list of text lines through its whole life: filling, reading by index,
 * clearing and reaching its limits. Count and CharCount describe the contents, while CapacityBytes
 * describes the memory held, which may outlast a Clear.
 */
#include "core/strings/LineStore.h"
#include "texts/FailureTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineStore, GivesBackEveryLineInOrder)
{
    core::LineStore store;
    const std::string lines[] = {"0 : HELLO", "", "17 : x", std::string(278, 'A'), "9 : "};
    for (const std::string& line : lines)
        store.Append(line);
    ASSERT_EQ(store.Count(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(store.Line(i), lines[i]) << i;
    // Line lengths are summed without any separator or terminator, and the empty line adds
    // nothing.
    EXPECT_EQ(store.CharCount(), 9u + 0u + 6u + 278u + 4u);
}

TEST(LineStore, AMillionLinesTakeTensOfMegabytes)
{
    core::LineStore store;
    for (int i = 0; i < 1'000'000; ++i)
        store.Append(std::to_string(i * 7) + " : ABCDEF");
    // The last index is 999,999, and 999,999 * 7 = 6,999,993.
    EXPECT_EQ(store.Line(999'999), "6999993 : ABCDEF");
    EXPECT_LT(store.CapacityBytes(), std::size_t{48} << 20);
}

TEST(LineStore, ClearEmptiesItAndGivesBackALargeReserve)
{
    core::LineStore store;
    for (int i = 0; i < 10'000; ++i)
        store.Append("12345 : some text");
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.CharCount(), 0u);
    EXPECT_GT(store.CapacityBytes(), 0u); // a small reserve stays for the next search
    store.Append("0 : again");
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.Line(0), "0 : again");

    const std::string line(200, 'x');
    // Stops just after the capacity has passed KeptBytes, the point from which Clear releases
    // everything instead of keeping a reserve.
    while (store.CapacityBytes() <= core::LineStore::KeptBytes)
        store.Append(line);
    store.Clear();
    EXPECT_EQ(store.CapacityBytes(), 0u);
}

TEST(LineStore, WhenFullItThrowsAndKeepsWhatItHolds)
{
    core::LineStore byLines;
    // The first limit counts lines, the second characters.
    byLines.SetLimits(2, 1000);
    byLines.Append("a");
    byLines.Append("b");
    try {
        byLines.Append("c");
        FAIL() << "a third line fitted";
    } catch (const core::ListFullError& error) {
        EXPECT_NE(texts::FailureCause(error).toStdString().find("list is full"), std::string::npos) << error.what();
    }
    EXPECT_EQ(byLines.Count(), 2u);
    EXPECT_EQ(byLines.Line(1), "b");

    core::LineStore byChars;
    byChars.SetLimits(100, 10);
    byChars.Append("12345");
    byChars.Append("12345"); // exactly full
    // Ten characters of ten are allowed; the eleventh throws, and the counts stay as before.
    EXPECT_THROW(byChars.Append("1"), core::ListFullError);
    EXPECT_EQ(byChars.Count(), 2u);
    EXPECT_EQ(byChars.CharCount(), 10u);
}

} // namespace
