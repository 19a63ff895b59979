#include "core/image/Blocks.h"

#include "core/image/SwapKernels.h"

namespace core {

alignas(64) unsigned char InBlock[BlockSize] = {};
alignas(64) unsigned char OutBlock[BlockSize] = {};

void SwapPairs(std::size_t n)
{
    // Chosen once, on the first call: the fastest kernel this processor runs.
    static const SwapKernel kernel = UsableSwapKernels().front();
    SwapPairsWith(kernel, n);
}

} // namespace core
