#include "core/numbers/ProgressScale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using core::ProgressScale;

TEST(ProgressScale, ShowsBytesAsTheyAreWhileTheyFitAnInt)
{
    const ProgressScale start;
    EXPECT_EQ(start.BarMaximum(), 100);
    EXPECT_EQ(start.BarValue(0), 0);
    EXPECT_EQ(start.BarValue(42), 42);

    const ProgressScale image{16'777'216};
    EXPECT_EQ(image.BarMaximum(), 16'777'216);
    EXPECT_EQ(image.BarValue(64000), 64000);
    EXPECT_EQ(image.BarValue(16'777'216), 16'777'216);

    const ProgressScale largest{INT_MAX};
    EXPECT_EQ(largest.BarMaximum(), INT_MAX);
    EXPECT_EQ(largest.BarValue(INT_MAX - 1ull), INT_MAX - 1);
}

// A position beyond the maximum (no header load before, or a file larger
// than the last image) shows as a full bar, never as a value past the range.
TEST(ProgressScale, APositionBeyondTheMaximumShowsFull)
{
    const struct {
        std::uint64_t maximum;
        std::uint64_t position;
    } table[] = {
        {100, 101},
        {100, 8'388'608},
        {8'388'608, 16'777'216},
        {16'777'216, 5ull << 30},
        {INT_MAX, INT_MAX + 1ull},
        {5ull << 30, UINT64_MAX},
        {0, 0},
        {0, 1},
    };
    for (const auto& row : table) {
        const ProgressScale scale{row.maximum};
        EXPECT_EQ(scale.BarValue(row.position), scale.BarMaximum()) << row.maximum << " " << row.position;
        EXPECT_GT(scale.BarMaximum(), 0) << "a range of 0..0 shows as busy";
    }
}

// Past INT_MAX both ends are scaled alike: the bar's range fits an int, the
// value stays within it, rises with the position and reaches the end only
// at the maximum.
TEST(ProgressScale, SizesPastTwoGiBAreScaledIntoTheIntRange)
{
    for (const std::uint64_t maximum :
         {std::uint64_t{INT_MAX} + 1, std::uint64_t{4} << 30, (std::uint64_t{4} << 30) + 3, std::uint64_t{5} << 30,
          std::uint64_t{1} << 40, UINT64_MAX}) {
        SCOPED_TRACE(maximum);
        const ProgressScale scale{maximum};
        EXPECT_GT(scale.BarMaximum(), INT_MAX / 2); // as fine a scale as an int allows
        EXPECT_LE(scale.BarMaximum(), INT_MAX);
        EXPECT_EQ(scale.BarValue(0), 0);
        EXPECT_EQ(scale.BarValue(maximum), scale.BarMaximum());
        int last = 0;
        for (std::uint64_t step = 1; step <= 64; ++step) {
            const std::uint64_t position = maximum / 64 * step;
            const int value = scale.BarValue(position);
            EXPECT_GE(value, last);
            EXPECT_LE(value, scale.BarMaximum());
            last = value;
        }
        // Half the bytes show as half the bar.
        EXPECT_NEAR(scale.BarValue(maximum / 2), scale.BarMaximum() / 2, 1);
    }
}

} // namespace
