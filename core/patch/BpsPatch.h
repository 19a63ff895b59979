#pragma once

#include "core/patch/Patch.h"

namespace core {

// BPS: "BPS1", the source's and the target's sizes, metadata, then actions
// that make the target from its start to its end: SourceRead (the source's
// bytes at the same offset), TargetRead (bytes from the patch), SourceCopy
// and TargetCopy (from anywhere in the source, or earlier in the target,
// each at an offset relative to where the last copy of its kind ended); at
// the end the CRC-32s of the source, the target and the patch. The source
// must match its size and CRC-32, and what the patch makes its target's.
std::unique_ptr<Patch> ReadBpsPatch(std::vector<unsigned char> bytes, std::string name);

// The actions' numbers, as both the reader and the writer use them.
enum class BpsAction : unsigned { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

} // namespace core
