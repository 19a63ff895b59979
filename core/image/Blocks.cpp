/*
 * Allocates one call's block pair and exchanges its byte pairs by way of ChangeOrder.
 */
#include "core/image/Blocks.h"

#include "core/image/SwapKernels.h"

namespace core {

std::unique_ptr<Blocks> NewBlocks() { return std::make_unique<Blocks>(); }

void SwapPairs(Blocks& blocks, std::size_t n) { ChangeOrder(OrderChange::SwapPairs, blocks.in, blocks.out, n); }

} // namespace core
