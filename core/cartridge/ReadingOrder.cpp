#include "core/cartridge/ReadingOrder.h"

#include <array>

namespace core {

ReadingOrder ChooseReadingOrder(const unsigned char* stored, std::size_t count)
{
    const ByteOrder firstWord = DetectByteOrder(stored, count);
    if (firstWord != ByteOrder::Unknown)
        return {firstWord, OrderFrom::FirstWord};
    if (count >= ReadingOrderBytes) {
        // The pair reading first, so that it also wins where a boot code
        // were known in two orders.
        for (const ByteOrder order : {ByteOrder::ByteSwapped, ByteOrder::BigEndian, ByteOrder::LittleEndian}) {
            std::array<unsigned char, ReadingOrderBytes> bigEndian;
            CopyToBigEndian(order, stored, bigEndian.data(), bigEndian.size());
            if (DetectBootChip(bigEndian.data(), bigEndian.size(), std::nullopt).kind != BootChip::Kind::Unknown)
                return {order, OrderFrom::BootCode};
        }
    }
    return {ByteOrder::ByteSwapped, OrderFrom::PairReading};
}

} // namespace core
