#pragma once

#include "core/image/ByteOrder.h"
#include "core/image/OrderChange.h"

#include <optional>

namespace core {

// What the String Parser's Byte Flip box shows for a file of this order so
// that its text reads: ticked for a .v64, cleared for a .z64 and a .n64;
// nothing for an unknown order, where the box stays as the user set it.
[[nodiscard]] std::optional<bool> ReadableByteFlip(ByteOrder order);

// How the scan reads a file of this order. A .n64 is read with every word
// reversed, as its big-endian form, and Byte Flip keeps its meaning on top
// of that: it exchanges the two bytes of every pair of what the scan reads.
// A run's offset is its place in that reading: in the file as stored its
// word is at the same place, its byte within the word mirrored (offset
// XOR 3 for a .n64, XOR 1 with Byte Flip alone), as ByteOrder defines the
// orders for the bytes past the last whole word too.
OrderChange ScanReading(ByteOrder order, bool byteFlip);

} // namespace core
