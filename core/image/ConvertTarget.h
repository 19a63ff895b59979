#pragma once

#include "core/image/ByteOrder.h"
#include "core/image/OrderChange.h"

#include <optional>
#include <string_view>

namespace core {

// What a conversion writes: any file with the two bytes of every 16-bit
// pair exchanged (the converter's own copy, named .i64), or an image in one
// of the three byte orders.
enum class ConvertTarget {
    PairsSwapped,
    BigEndian,
    ByteSwapped,
    LittleEndian,
};

// The extension that names the output: ".i64", ".z64", ".v64", ".n64".
std::string_view ExtensionOf(ConvertTarget target);

// The change that writes a file stored in the given order (as its first
// word tells it) as target. The pair swap takes any file as it comes; a
// byte order is only reached from a known one, so for an unknown order
// there is none: a guess would write a file that no program reads.
[[nodiscard]] std::optional<OrderChange> ChangeFor(ConvertTarget target, ByteOrder stored);

// Whether the window asks before its output replaces an existing file:
// the pair swap's .i64 copy replaces one without a question, as Convert
// always did; a byte order, which a user may write over another image he
// keeps, asks first.
[[nodiscard]] bool AsksBeforeReplacing(ConvertTarget target);

} // namespace core
