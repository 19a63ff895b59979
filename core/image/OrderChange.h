#pragma once

#include "core/image/ByteOrder.h"

namespace core {

// What turns the bytes of one byte order into another's. Each follows from
// how ByteOrder defines the orders by their big-endian image (see there):
// a change from one order to another is the way back to big-endian, then
// the way out to the other. Each is its own inverse, so doing a change
// twice gives the input back.
enum class OrderChange {
    None,         // a plain copy
    SwapPairs,    // the two bytes of every 16-bit pair exchanged, an odd last byte as it is
                  // (dd conv=swab): .z64 <-> .v64, and the pair swap of any file
    ReverseWords, // every whole 32-bit word reversed, the 1 to 3 bytes past the last as they are: .z64 <-> .n64
    SwapHalves,   // the two 16-bit halves of every whole 32-bit word exchanged, and of the 2 or 3 bytes
                  // past the last word the first two exchanged: .v64 <-> .n64
};

// The change from one known order to another. Between .v64 and .n64: a
// word's byte i of the one is byte i ^ 1 of its big-endian image and byte
// i ^ 3 of the other, so the halves change places; past the last word the
// .n64 keeps the big-endian bytes while the .v64 has the pair exchanged,
// so that pair changes, and an odd last byte stays in all three.
constexpr OrderChange ChangeBetween(ByteOrder from, ByteOrder to)
{
    if (from == to)
        return OrderChange::None;
    const bool big = from == ByteOrder::BigEndian || to == ByteOrder::BigEndian;
    const bool swapped = from == ByteOrder::ByteSwapped || to == ByteOrder::ByteSwapped;
    return big && swapped ? OrderChange::SwapPairs : big ? OrderChange::ReverseWords : OrderChange::SwapHalves;
}

} // namespace core
