#include "core/credits/Credits.h"

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Sums in 64 bits and clamps back, so that a huge step or gap in a window
// description gives far-away positions rather than undefined behaviour.
std::int32_t Saturated(std::int64_t value)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

void MarkOnlyTail(std::vector<CreditsChild>& children, std::size_t tail)
{
    for (CreditsChild& child : children)
        child.tag = 0;
    children[tail].tag = 1;
}

// The first marked child. From the first StartCredits on exactly one child is
// marked; should none be (a tail that was removed from the box), the last
// child ends the sequence.
std::size_t FindTail(const std::vector<CreditsChild>& children)
{
    for (std::size_t k = 0; k < children.size(); ++k) {
        if (children[k].tag != 0)
            return k;
    }
    return children.size() - 1;
}

} // namespace

void StartCredits(std::vector<CreditsChild>& children, const CreditsBox& box)
{
    if (children.empty())
        return;
    children[0].top = box.height;
    for (std::size_t k = 1; k < children.size(); ++k) {
        const CreditsChild& before = children[k - 1];
        children[k].top = Saturated(std::int64_t{before.top} + before.height + box.compSpace);
    }
    MarkOnlyTail(children, children.size() - 1);
}

bool CreditsTick(std::vector<CreditsChild>& children, const CreditsBox& box)
{
    if (box.paused)
        return false;
    for (CreditsChild& child : children)
        child.top = Saturated(std::int64_t{child.top} - box.scrollStep);

    for (std::size_t i = 0; i < children.size(); ++i) {
        CreditsChild& child = children[i];
        if (std::int64_t{child.top} + child.height >= 0)
            continue;
        const CreditsChild& tail = children[FindTail(children)];
        const std::int32_t gap = i == 0 ? box.height : box.compSpace;
        child.top = Saturated(std::int64_t{tail.top} + tail.height + gap);
        MarkOnlyTail(children, i);
    }
    return true;
}

} // namespace core
