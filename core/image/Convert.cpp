#include "core/image/Convert.h"

#include "core/image/Blocks.h"

namespace core {

std::uint64_t ConvertBlocks(CheckedFile& input, CheckedFile& output, const ConvertProgress& progress)
{
    const std::uint64_t size = input.Size();
    // Room for the whole output up front: the block-by-block allocation
    // otherwise costs more than the swap itself.
    output.Reserve(size);
    std::uint64_t total = 0;
    std::size_t n;
    do {
        n = input.Read(InBlock, BlockSize);
        SwapPairs(n);
        output.WriteExact(OutBlock, n);
        total += n;
        progress(total);
    } while (n == BlockSize);
    if (total != size || input.Size() != size)
        throw FileError(FileCause::LengthChanged, input.Name());
    output.DropReserve();
    return total;
}

} // namespace core
