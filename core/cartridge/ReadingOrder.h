#pragma once

#include "core/cartridge/BootChip.h"
#include "core/image/ByteOrder.h"

#include <cstddef>

namespace core {

// The order a file is read in. A dump's first word tells it. A file whose
// first word is none of the three (a damaged or hand-made first word, or
// no dump at all) is read in the order in which its boot code is one the
// program knows, and failing that as byte-swapped, the form the header
// editor was made for. The Cartridge window and the header editor both
// read by this rule, so that they never show one file two ways.
enum class OrderFrom { FirstWord, BootCode, PairReading };

struct ReadingOrder {
    ByteOrder order = ByteOrder::ByteSwapped; // never Unknown
    OrderFrom from = OrderFrom::PairReading;
};

// The most bytes from the start that the rule looks at: a reader that has
// fewer of the file gets the pair reading for an unknown first word.
inline constexpr std::size_t ReadingOrderBytes = BootCodeEnd;

ReadingOrder ChooseReadingOrder(const unsigned char* stored, std::size_t count);

} // namespace core
