/*
 * Chooses the byte change under which a file's text is scanned.
 */
#include "core/strings/ScanReading.h"

namespace core {

std::optional<bool> ReadableByteFlip(ByteOrder order)
{
    switch (order) {
    case ByteOrder::ByteSwapped: return true;
    case ByteOrder::BigEndian:
    case ByteOrder::LittleEndian: return false;
    case ByteOrder::Unknown: break;
    }
    return std::nullopt;
}

OrderChange ScanReading(ByteOrder order, bool byteFlip)
{
    // For stored bytes D C B A, ReverseWords reads A B C D and SwapHalves reads B A D C, the same
    // with its pairs swapped.
    if (order == ByteOrder::LittleEndian)
        return byteFlip ? OrderChange::SwapHalves : OrderChange::ReverseWords;
    return byteFlip ? OrderChange::SwapPairs : OrderChange::None;
}

} // namespace core
