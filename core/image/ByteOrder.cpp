/*
 * Recognises an image's byte order from its first word or its file extension, and rearranges its
 * bytes into big-endian order. ToBigEndian is CopyToBigEndian with one buffer as source and
 * target, which works because each step reads its bytes before it writes to the same offsets.
 * OrderByExtension compares with what ExtensionOf returns, so the extensions stand in one place.
 */
#include "core/image/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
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
    CopyToBigEndian(order, data, data, n);
}

void CopyToBigEndian(ByteOrder order, const unsigned char* from, unsigned char* to, std::size_t n)
{
    // Eight bytes at a time through a register, which the compiler turns
    // into vector code; the bytes of a word never cross a step.
    const std::size_t whole = n - n % 4;
    std::size_t i = 0;
    if (order != ByteOrder::BigEndian) {
        for (; i + 8 <= whole; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, from + i, 8);
            if (order != ByteOrder::LittleEndian) {
                x = ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
            } else {
                // Swapping the bytes of each pair, then the pairs of each word, reverses the word:
                // 40 12 37 80 becomes 12 40 80 37, then 80 37 12 40. Neither step depends on the
                // host's own byte order.
                x = ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
                x = ((x & 0x0000FFFF0000FFFFull) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFull);
            }
            std::memcpy(to + i, &x, 8);
        }
        // At most one word is left. For n = 15 whole is 12: the loop above does 8 bytes, this one
        // 4, and the last 3 keep their order.
        for (; i < whole; i += 4) {
            const unsigned char w[4] = {from[i], from[i + 1], from[i + 2], from[i + 3]};
            const bool pairs = order != ByteOrder::LittleEndian;
            to[i] = pairs ? w[1] : w[3];
            to[i + 1] = pairs ? w[0] : w[2];
            to[i + 2] = pairs ? w[3] : w[1];
            to[i + 3] = pairs ? w[2] : w[0];
        }
    }
    // For a big-endian source i is still 0, so this copies all n bytes.
    if (from != to)
        std::memmove(to + i, from + i, n - i);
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
    // A slash after the last dot means the dot belongs to a directory: a.z64/dump has no
    // extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return ByteOrder::Unknown;
    const std::string_view extension = path.substr(dot);
    // Only the path's letter is lowered, as the names from ExtensionOf are in lower case.
    const auto sameLetter = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; };
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        const std::string_view named = ExtensionOf(order);
        if (std::equal(extension.begin(), extension.end(), named.begin(), named.end(), sameLetter))
            return order;
    }
    return ByteOrder::Unknown;
}

} // namespace core
