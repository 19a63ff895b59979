#pragma once

#include "core/patch/Patch.h"

#include <span>
#include <vector>

namespace core {

// A BPS patch that makes target from source. The target is walked from its
// start: where it still equals the source at the same offset, a SourceRead;
// where it equals the source along the last copy's diagonal (data that moved
// and then changed in places), a SourceCopy that goes on from there; a run
// of one byte, a TargetCopy of the byte before; where neither comes back
// within a few bytes, the source's suffix array (SourceIndex) finds the
// data wherever it moved to, so that moved data costs a few bytes; and
// anything else goes into the patch as it is (TargetRead).
std::vector<unsigned char> MakeBpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target,
                                        const PatchProgress& progress = {});

} // namespace core
