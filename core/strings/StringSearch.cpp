#include "core/strings/StringSearch.h"

#include "core/image/Blocks.h"
#include "core/files/CheckedFile.h"
#include "core/strings/StringScan.h"

#include <cstring>

namespace core {

void ScanImage(CheckedFile& image, bool flip, StringScanner& scanner, const std::function<void()>& afterBlock)
{
    for (;;) {
        const std::size_t n = image.Read(InBlock, BlockSize);
        if (flip)
            SwapPairs(n);
        else
            std::memcpy(OutBlock, InBlock, n);
        scanner.Feed(OutBlock, n);
        if (afterBlock)
            afterBlock();
        if (n != BlockSize)
            break;
    }
    scanner.Finish();
}

} // namespace core
