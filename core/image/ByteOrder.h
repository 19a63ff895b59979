#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// How an image file stores the console's big-endian words. A dump's first
// word tells: the boot header begins with 80 37 12 40 in big-endian order.
enum class ByteOrder {
    BigEndian,    // 80 37 12 40, the cartridge's own order (.z64)
    ByteSwapped,  // 37 80 40 12, the two bytes of every 16-bit pair exchanged (.v64)
    LittleEndian, // 40 12 37 80, every 32-bit word reversed (.n64)
    Unknown,      // any other first word
};

// The order that the first four bytes of a file reveal; fewer than four
// bytes reveal none.
ByteOrder DetectByteOrder(const unsigned char* firstBytes, std::size_t count);

// The offset in the file that holds the big-endian byte at offset. An
// unknown order is taken as byte-swapped, the form the header editor was
// made for (ChooseReadingOrder holds the whole rule for such a file).
constexpr std::uint64_t StoredOffset(ByteOrder order, std::uint64_t offset)
{
    switch (order) {
    case ByteOrder::BigEndian: return offset;
    case ByteOrder::LittleEndian: return offset ^ 3u;
    case ByteOrder::ByteSwapped:
    case ByteOrder::Unknown: break;
    }
    return offset ^ 1u;
}

// Turns n bytes read from the start of a file (or from any offset that is a
// multiple of four) into big-endian order, in place; an unknown order is
// taken as byte-swapped, as StoredOffset takes it. A last partial word is
// left alone.
void ToBigEndian(ByteOrder order, unsigned char* data, std::size_t n);
// The same from one buffer into another of at least n bytes.
void CopyToBigEndian(ByteOrder order, const unsigned char* from, unsigned char* to, std::size_t n);

// The extension that names a byte order (".z64", ".v64", ".n64"), or ""
// for an unknown one.
std::string_view ExtensionOf(ByteOrder order);

// The order that the extension of a path's last part names, in any case;
// Unknown for any other name. A name only hints: the first word decides.
ByteOrder OrderByExtension(std::string_view path);

} // namespace core
