/*
 * Drives a StringScanner over a whole image in fixed-size blocks, bringing each into the byte
 * order asked before it is fed.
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
    const std::unique_ptr<Blocks> blocks = NewBlocks();
    for (;;) {
        const std::size_t n = image.Read(blocks->in, BlockSize);
        if (reading == OrderChange::SwapPairs)
            SwapPairs(*blocks, n);
        else
            ChangeOrder(reading, blocks->in, blocks->out, n);
        scanner.Feed(blocks->out, n);
        if (afterBlock)
            afterBlock();
        // An image whose size is an exact multiple of BlockSize ends with a read of 0 bytes, so
        // the scanner and afterBlock see one empty block more.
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
