#pragma once

#include <cstdint>
#include <vector>

namespace core {

// One control inside a credits box, as far as the scrolling cares: its top
// edge in the box's client coordinates (negative above the visible area), its
// height and its tag. The tag marks the tail, the child that currently ends
// the running sequence: 1 for the tail, 0 for every other child.
struct CreditsChild {
    std::int32_t top = 0;
    std::int32_t height = 0;
    std::int32_t tag = 0;
};

// The box's own settings the scrolling reads. height is the box's outer
// height, border included.
struct CreditsBox {
    std::int32_t height = 0;
    std::int32_t compSpace = 0;  // gap between one child's bottom and the next child's top
    std::int32_t scrollStep = 0; // pixels the content moves up per tick
    bool paused = false;
};

// Lays the children out just below the visible area, in order: child 0 at the
// box's height, each next child CompSpace below the one before. The last child
// becomes the only tail. Does nothing for a box without children.
void StartCredits(std::vector<CreditsChild>& children, const CreditsBox& box);

// One timer tick. Unless the box is paused, every child moves up by
// ScrollStep; then each child, in order, whose bottom edge lies strictly above
// 0 is put below the tail (box height below it for child 0, CompSpace for the
// others) and becomes the tail. Returns false when paused (nothing moved),
// true otherwise. Positions saturate at the 32-bit range instead of
// overflowing, whatever the step.
bool CreditsTick(std::vector<CreditsChild>& children, const CreditsBox& box);

} // namespace core
