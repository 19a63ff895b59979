#pragma once

#include "core/image/ByteOrder.h"

namespace core {

// What turns the bytes of one byte order into another's. Each works on whole
// units (a 16-bit pair, or a 32-bit word); a shorter tail is copied as it
// stands, so that doing a change twice gives the input back.
enum class OrderChange {
    None,             // a plain copy
    SwapPairs,        // the two bytes of every 16-bit pair exchanged, an odd last byte as it is
    SwapPairsInWords, // the same within every whole 32-bit word: .z64 <-> .v64
    ReverseWords,     // every 32-bit word reversed: .z64 <-> .n64
    SwapHalves,       // the two 16-bit halves of every 32-bit word exchanged: .v64 <-> .n64
};

// The change from one known order to another.
constexpr OrderChange ChangeBetween(ByteOrder from, ByteOrder to)
{
    if (from == to)
        return OrderChange::None;
    const bool big = from == ByteOrder::BigEndian || to == ByteOrder::BigEndian;
    const bool swapped = from == ByteOrder::ByteSwapped || to == ByteOrder::ByteSwapped;
    // Between byte orders only whole words change: the 1 to 3 bytes past
    // the last one belong to no word and are copied as they stand.
    return big && swapped ? OrderChange::SwapPairsInWords : big ? OrderChange::ReverseWords : OrderChange::SwapHalves;
}

} // namespace core
