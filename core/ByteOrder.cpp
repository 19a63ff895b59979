#include "core/ByteOrder.h"

#include <cstring>

namespace core {

ByteOrder DetectByteOrder(const unsigned char* firstBytes, std::size_t count)
{
    if (count < 4)
        return ByteOrder::Unknown;
    static constexpr unsigned char big[4] = {0x80, 0x37, 0x12, 0x40};
    static constexpr unsigned char swapped[4] = {0x37, 0x80, 0x40, 0x12};
    static constexpr unsigned char little[4] = {0x40, 0x12, 0x37, 0x80};
    if (std::memcmp(firstBytes, big, 4) == 0)
        return ByteOrder::BigEndian;
    if (std::memcmp(firstBytes, swapped, 4) == 0)
        return ByteOrder::ByteSwapped;
    if (std::memcmp(firstBytes, little, 4) == 0)
        return ByteOrder::LittleEndian;
    return ByteOrder::Unknown;
}

} // namespace core
