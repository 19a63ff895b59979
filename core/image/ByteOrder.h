#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// How an image file stores the console's big-endian words. A dump's first
// word tells: the boot header begins with 80 37 12 40 in big-endian order.
// Each order is defined by what it makes of the big-endian image of n bytes,
// and every reader and writer of the program goes through that definition
// (StoredOffset, ToBigEndian, ChangeBetween), so that a file of any length
// is one image to all of them and to other tools alike.
enum class ByteOrder {
    BigEndian,    // 80 37 12 40: the image itself, the cartridge's own order (.z64)
    ByteSwapped,  // 37 80 40 12: the two bytes of every whole 16-bit pair exchanged, an odd last
                  // byte as it is, exactly as dd conv=swab writes it (.v64)
    LittleEndian, // 40 12 37 80: every whole 32-bit word reversed, the 1 to 3 bytes after the last
                  // word as in the big-endian image (.n64)
    Unknown,      // any other first word
};

// The order that the first four bytes of a file reveal; fewer than four
// bytes reveal none.
ByteOrder DetectByteOrder(const unsigned char* firstBytes, std::size_t count);

// The offset in a file of size bytes that holds the big-endian byte at
// offset (which lies below size). An unknown order is taken as
// byte-swapped, the form the header editor was made for
// (ChooseReadingOrder holds the whole rule for such a file).
constexpr std::uint64_t StoredOffset(ByteOrder order, std::uint64_t offset, std::uint64_t size)
{
    switch (order) {
    case ByteOrder::BigEndian: return offset;
    case ByteOrder::LittleEndian: return offset < size - size % 4 ? offset ^ 3u : offset;
    case ByteOrder::ByteSwapped:
    case ByteOrder::Unknown: break;
    }
    return offset < size - size % 2 ? offset ^ 1u : offset;
}

// Turns n bytes read from the start of a file (or from any offset that is a
// multiple of four) into big-endian order, in place; an unknown order is
// taken as byte-swapped, as StoredOffset takes it. The n bytes end at a
// whole word or where the file ends: a last partial word is turned as the
// order defines it.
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
