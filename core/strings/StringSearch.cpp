/*
 * Drives a string scan over a whole image, block by block; the file overload wraps the file in a
 * source and runs the same loop.
 */
#include "core/strings/StringSearch.h"

#include "core/image/Blocks.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/image/SwapKernels.h"
#include "core/strings/StringScan.h"


namespace core {

void ScanImage(ByteSource& image, OrderChange reading, StringScanner& scanner, const std::function<void()>& afterBlock)
{
    for (;;) {
        const std::size_t n = image.Read(InBlock, BlockSize);
        if (reading == OrderChange::SwapPairs)
            SwapPairs(n);
        else
            ChangeOrder(reading, InBlock, OutBlock, n);
        scanner.Feed(OutBlock, n);
        if (afterBlock)
            afterBlock();
        // A short count ends the loop, so an image of exactly one block takes a second pass with n
        // = 0.
        if (n != BlockSize)
            break;
    }
    scanner.Finish();
}

void ScanImage(CheckedFile& image, OrderChange reading, StringScanner& scanner, const std::function<void()>& afterBlock)
{
    FileSource source(image);
    ScanImage(source, reading, scanner, afterBlock);
}

} // namespace core
