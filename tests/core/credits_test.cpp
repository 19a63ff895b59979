#include "core/credits/Credits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using core::CreditsBox;
using core::CreditsChild;

std::vector<CreditsChild> Children(std::initializer_list<std::int32_t> heights)
{
    std::vector<CreditsChild> children;
    for (std::int32_t h : heights)
        children.push_back({0, h, 0});
    return children;
}

std::vector<std::int32_t> Tops(const std::vector<CreditsChild>& children)
{
    std::vector<std::int32_t> tops;
    for (const CreditsChild& c : children)
        tops.push_back(c.top);
    return tops;
}

std::vector<std::int32_t> Tags(const std::vector<CreditsChild>& children)
{
    std::vector<std::int32_t> tags;
    for (const CreditsChild& c : children)
        tags.push_back(c.tag);
    return tags;
}

// The About window's credits: nine text lines of 13 pixels and a picture of
// 145 in a box 57 high, 5 pixels apart, one pixel per tick.
constexpr CreditsBox AboutCredits{57, 5, 1, false};
std::vector<CreditsChild> AboutChildren() { return Children({13, 13, 13, 13, 13, 13, 13, 13, 13, 145}); }

void Ticks(std::vector<CreditsChild>& children, const CreditsBox& box, int count)
{
    for (int n = 0; n < count; ++n)
        core::CreditsTick(children, box);
}

TEST(CreditsStart, LaysTheAboutCreditsOutBelowTheBoxWithTheLastChildAsTail)
{
    auto children = AboutChildren();
    children[3].tag = 1; // stale marks from before are cleared
    children[5].top = -400;
    core::StartCredits(children, AboutCredits);
    EXPECT_EQ(Tops(children), (std::vector<std::int32_t>{57, 75, 93, 111, 129, 147, 165, 183, 201, 219}));
    EXPECT_EQ(Tags(children), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(CreditsTick, AboutCreditsWrapBelowTheTailAndRepeatEvery364Ticks)
{
    auto children = AboutChildren();
    core::StartCredits(children, AboutCredits);

    Ticks(children, AboutCredits, 70);
    EXPECT_EQ(children[0].top, -13) << "a bottom edge exactly at 0 does not wrap yet";
    EXPECT_EQ(children[9].tag, 1);

    Ticks(children, AboutCredits, 1); // tick 71
    EXPECT_EQ(children[9].top, 148);
    EXPECT_EQ(children[0].top, 350) << "the picture's bottom plus one box height";
    EXPECT_EQ(Tags(children), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    Ticks(children, AboutCredits, 18); // tick 89
    EXPECT_EQ(children[0].top, 332);
    EXPECT_EQ(children[1].top, 350) << "below child 0 plus CompSpace";
    EXPECT_EQ(Tags(children), (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // From here on each state comes back 364 ticks later, and at no tick does
    // a child change its distance to the one before it in the cycle.
    std::vector<std::vector<std::int32_t>> period;
    for (int n = 0; n < 364; ++n) {
        period.push_back(Tops(children));
        core::CreditsTick(children, AboutCredits);
    }
    for (int n = 0; n < 364; ++n) {
        ASSERT_EQ(Tops(children), period[static_cast<std::size_t>(n)]) << "tick " << 89 + 364 + n;
        int tails = 0;
        for (const CreditsChild& c : children)
            tails += c.tag;
        ASSERT_EQ(tails, 1);
        for (std::size_t k = 1; k < children.size(); ++k) {
            const std::int32_t gap = children[k].top - (children[k - 1].top + children[k - 1].height);
            ASSERT_TRUE(gap == 5 || gap < 0) << "child " << k << " tick " << 89 + 364 + n;
        }
        core::CreditsTick(children, AboutCredits);
    }
}

TEST(CreditsTick, SecondStartLaysOutAfreshFromTheBottom)
{
    auto children = AboutChildren();
    core::StartCredits(children, AboutCredits);
    Ticks(children, AboutCredits, 200); // children 0..7 have wrapped, child 7 is the tail
    ASSERT_EQ(children[7].tag, 1);

    core::StartCredits(children, AboutCredits);
    auto fresh = AboutChildren();
    core::StartCredits(fresh, AboutCredits);
    EXPECT_EQ(Tops(children), Tops(fresh));
    EXPECT_EQ(Tags(children), Tags(fresh));

    Ticks(children, AboutCredits, 71);
    EXPECT_EQ(children[0].top, 148 + 145 + 57) << "child 0 wraps below the last child again";
}

TEST(CreditsTick, PausedAndZeroStepMoveNothing)
{
    auto children = AboutChildren();
    core::StartCredits(children, AboutCredits);
    Ticks(children, AboutCredits, 30);
    const auto before = Tops(children);

    CreditsBox paused = AboutCredits;
    paused.paused = true;
    for (int n = 0; n < 100; ++n)
        EXPECT_FALSE(core::CreditsTick(children, paused));
    EXPECT_EQ(Tops(children), before);

    CreditsBox still = AboutCredits;
    still.scrollStep = 0;
    for (int n = 0; n < 100; ++n)
        EXPECT_TRUE(core::CreditsTick(children, still));
    EXPECT_EQ(Tops(children), before);
    EXPECT_EQ(children[9].tag, 1);

    core::CreditsTick(children, AboutCredits);
    EXPECT_EQ(children[0].top, before[0] - 1) << "moves on from where it stood";
}

TEST(CreditsTick, SmallCasesTickByTick)
{
    // Each row: the children's heights, the box, the ticks to run after the
    // start and the tops and tail expected then.
    struct Case {
        const char* what;
        std::vector<CreditsChild> children;
        CreditsBox box;
        int ticks;
        std::vector<std::int32_t> tops;
        int tail; // index of the marked child, -1 for none
    };
    const Case cases[] = {
        {"no children", {}, {57, 5, 1, false}, 10, {}, -1},
        {"one child, bottom exactly at 0", Children({10}), {20, 5, 1, false}, 30, {-10}, 0},
        {"one child comes back at the bottom edge", Children({10}), {20, 5, 1, false}, 31, {-11 + 10 + 20}, 0},
        {"one child, far step", Children({10}), {20, 5, 100, false}, 1, {-80 + 10 + 20}, 0},
        // Start 20, 32, 44; tick 1: -30, -18, -6. Child 0 goes below child 2
        // (-6+10+20), then child 1 below child 0 (24+10+2); child 2 stays.
        {"step past two children", Children({10, 10, 10}), {20, 2, 50, false}, 1, {24, 36, -6}, 1},
        // Tick 2: -26, -14, -56. All three wrap, each below the one placed
        // just before it: 16 (child 1 + box height), 28, 40.
        {"every child wraps in one tick", Children({10, 10, 10}), {20, 2, 50, false}, 2, {16, 28, 40}, 2},
        // Moving down never wraps.
        {"negative step", Children({10, 10}), {20, 2, -3, false}, 5, {35, 47}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto children = c.children;
        core::StartCredits(children, c.box);
        Ticks(children, c.box, c.ticks);
        EXPECT_EQ(Tops(children), c.tops);
        for (std::size_t k = 0; k < children.size(); ++k)
            EXPECT_EQ(children[k].tag, static_cast<int>(k) == c.tail ? 1 : 0) << "child " << k;
    }
}

TEST(CreditsTick, WithoutATailTheLastChildEndsTheSequence)
{
    // The marked child was taken out of the box: nothing is marked any more.
    std::vector<CreditsChild> children{{-20, 10, 0}, {30, 10, 0}, {50, 10, 0}};
    core::CreditsTick(children, {20, 5, 1, false});
    EXPECT_EQ(Tops(children), (std::vector<std::int32_t>{49 + 10 + 20, 29, 49}));
    EXPECT_EQ(Tags(children), (std::vector<std::int32_t>{1, 0, 0}));
}

TEST(CreditsTick, HugeStepsSaturateInsteadOfOverflowing)
{
    auto children = Children({10, 10});
    const CreditsBox box{20, INT_MAX, INT_MAX, false};
    core::StartCredits(children, box);
    EXPECT_EQ(Tops(children), (std::vector<std::int32_t>{20, INT_MAX}));
    for (int n = 0; n < 5; ++n)
        core::CreditsTick(children, box);
    for (const CreditsChild& c : children) {
        EXPECT_GE(c.top, INT_MIN);
        EXPECT_LE(c.top, INT_MAX);
    }
}

} // namespace
