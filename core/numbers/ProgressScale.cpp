#include "core/numbers/ProgressScale.h"

#include <climits>

namespace core {

int ProgressScale::Shift() const
{
    int shift = 0;
    // A maximum of 2^32 needs a shift of 2, because 2^31 is still one above INT_MAX.
    while ((maximum >> shift) > static_cast<std::uint64_t>(INT_MAX))
        ++shift;
    return shift;
}

int ProgressScale::BarMaximum() const { return maximum == 0 ? 1 : static_cast<int>(maximum >> Shift()); }

int ProgressScale::BarValue(std::uint64_t position) const
{
    if (position >= maximum)
        return BarMaximum();
    return static_cast<int>(position >> Shift());
}

} // namespace core
