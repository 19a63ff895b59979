/*
 * Holds the two shared block buffers and leaves the pair swap between them to ChangeOrder.
 */
#include "core/image/Blocks.h"

#include "core/image/SwapKernels.h"

namespace core {

alignas(64) unsigned char InBlock[BlockSize] = {};
alignas(64) unsigned char OutBlock[BlockSize] = {};

void SwapPairs(std::size_t n)
{
    ChangeOrder(OrderChange::SwapPairs, InBlock, OutBlock, n);
}

} // namespace core
