/*
 * Tells a byte order from a file's first word or from its name, and turns stored bytes into
 * big-endian order. OrderByExtension compares against what ExtensionOf returns, so the two cannot
 * disagree; both conversions end in the same ChangeOrder call.
 */
#include "core/image/ByteOrder.h"

#include "core/image/OrderChange.h"
#include "core/image/SwapKernels.h"

#include <algorithm>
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

// Source and destination are one buffer here, so ChangeOrder has to work in place.
void ToBigEndian(ByteOrder order, unsigned char* data, std::size_t n) { CopyToBigEndian(order, data, data, n); }

void CopyToBigEndian(ByteOrder order, const unsigned char* from, unsigned char* to, std::size_t n)
{
    const ByteOrder stored = order == ByteOrder::Unknown ? ByteOrder::ByteSwapped : order;
    ChangeOrder(ChangeBetween(stored, ByteOrder::BigEndian), from, to, n);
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

ByteOrder OrderByExtension(std::string_view path)
{
    const auto dot = path.find_last_of('.');
    // A slash after the last dot puts that dot in a directory's name: "a.z64/rom" has no extension
    // and gives Unknown.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return ByteOrder::Unknown;
    const std::string_view extension = path.substr(dot);
    // Only a is lowered, since the names from ExtensionOf are lower case already: ".Z64" matches
    // ".z64".
    const auto sameLetter = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; };
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        const std::string_view named = ExtensionOf(order);
        // Given both ends, std::equal compares lengths too, so ".z6" and ".z64x" match nothing.
        if (std::equal(extension.begin(), extension.end(), named.begin(), named.end(), sameLetter))
            return order;
    }
    return ByteOrder::Unknown;
}

} // namespace core
