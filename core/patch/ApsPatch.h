#pragma once

#include "core/patch/Patch.h"

namespace core {

// APS, the N64 patch format: "APS10", the patch's type and encoding, fifty
// bytes of description; for an N64 patch (type 1) the order the original
// image was stored in (.v64 or .z64), its cartridge ID, country and check
// code as its big-endian header holds them, and the size of what it makes;
// for a simple patch (type 0) only that size. Then records: a four-byte
// offset (least significant byte first), a length and as many bytes, or a
// length of zero, a byte and a count (a run). Offsets count in the order the
// original was stored in. A patch of another type or encoding, or the GBA's
// APS ("APS1" and no "0"), is UnreadableKind.
std::unique_ptr<Patch> ReadApsPatch(std::vector<unsigned char> bytes, std::string name);

} // namespace core
