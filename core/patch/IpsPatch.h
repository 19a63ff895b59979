#pragma once

#include "core/patch/Patch.h"

namespace core {

// IPS: "PATCH", records of new bytes (three-byte offset, two-byte length,
// the bytes) and RLE records (length 0, then a count and the byte), "EOF",
// and optionally three bytes more: the length to cut the result to. The
// format carries no check of the image it fits or of what it makes; its
// offsets reach 16 MiB. A record past the image's end makes it longer,
// zeros filling any gap, as every IPS patcher does.
std::unique_ptr<Patch> ReadIpsPatch(std::vector<unsigned char> bytes, std::string name);

} // namespace core
