#pragma once

#include <cstdint>

namespace core {

// Maps a 64-bit byte count onto a progress bar that holds only int values.
// Maximum and position are kept whole; the bar gets both shifted right by the
// same amount, so files beyond 2 GiB still fill it evenly. A position beyond
// the maximum shows as a full bar. Nothing to do (a maximum of 0) is a bar of
// range 0..1, full: Qt shows a range of 0..0 as busy.
struct ProgressScale {
    std::uint64_t maximum = 100;

    int Shift() const;
    int BarMaximum() const;
    int BarValue(std::uint64_t position) const;
};

} // namespace core
