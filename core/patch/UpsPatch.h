#pragma once

#include "core/patch/Patch.h"

namespace core {

// UPS: "UPS1", the source's and the target's sizes, then runs: a count of
// bytes to keep, and bytes XORed into the source up to and including a zero
// byte; at the end the CRC-32s of the source, the target and the patch.
// The source must match its size and CRC-32, and what the patch makes its
// target's.
std::unique_ptr<Patch> ReadUpsPatch(std::vector<unsigned char> bytes, std::string name);

} // namespace core
