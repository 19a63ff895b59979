/*
 * Copies InBlock to OutBlock with neighbouring bytes exchanged; both are shared, so calls must not
 * overlap.
 */
#include "core/Blocks.h"

namespace core {

unsigned char InBlock[BlockSize] = {};
unsigned char OutBlock[BlockSize] = {};

void SwapPairs(std::size_t n)
{
    std::size_t k = 0;
    for (; k + 1 < n; k += 2) {
        OutBlock[k] = InBlock[k + 1];
        OutBlock[k + 1] = InBlock[k];
    }
    if (k < n)
        OutBlock[k] = InBlock[k];
}

} // namespace core
