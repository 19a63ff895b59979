#pragma once

#include "core/threads/ForEachIndex.h"

#include <cstddef>

namespace core {

// How the work on an image of so many bytes spreads over threads (see
// ForEachIndex): below a MiB, on the calling thread alone, where waking
// the pool's threads would cost more than they save; above, one a core.
inline Spread SpreadForBytes(std::size_t bytes)
{
    Spread spread;
    spread.most = bytes < (std::size_t{1} << 20) ? 1 : 0;
    return spread;
}

} // namespace core
