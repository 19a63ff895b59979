/*
 * Finds the byte order from the first four bytes, rearranges data to big-endian in place and gives
 * the extension for an order. With Unknown, data stays as it is and the extension is empty.
 */
#include "core/ByteOrder.h"

#include <cstring>
#include <utility>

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

void ToBigEndian(ByteOrder order, unsigned char* data, std::size_t n)
{
    // A remainder of one to three bytes stays unswapped (n = 10 gives whole = 8), so a stream must
    // be cut at multiples of four.
    const std::size_t whole = n - n % 4;
    if (order == ByteOrder::ByteSwapped) {
        for (std::size_t i = 0; i < whole; i += 2)
            std::swap(data[i], data[i + 1]);
    } else if (order == ByteOrder::LittleEndian) {
        // Reverses each group of four: 40 12 37 80 becomes 80 37 12 40.
        for (std::size_t i = 0; i < whole; i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
    }
}

std::string_view ExtensionOf(ByteOrder order)
{
    switch (order) {
    case ByteOrder::BigEndian: return ".z64";
    case ByteOrder::ByteSwapped: return ".v64";
    case ByteOrder::LittleEndian: return ".n64";
    case ByteOrder::Unknown: break;
    }
    return {};
}

} // namespace core
