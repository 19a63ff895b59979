#include "core/Convert.h"

#include "core/Blocks.h"

namespace core {

std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress)
{
    // Room for the whole output up front: the block-by-block allocation
    // otherwise costs more than the swap itself.
    output.Reserve(input.Size());
    std::uint64_t total = 0;
    std::size_t n;
    do {
        n = input.Read(InBlock, BlockSize);
        SwapPairs(n);
        output.WriteExact(OutBlock, n);
        total += n;
        progress(total);
    } while (n == BlockSize);
    return total;
}

} // namespace core
