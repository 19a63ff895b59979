#pragma once

#include "core/image/OrderChange.h"

#include <cstddef>
#include <vector>

namespace core {

struct Blocks;

// The wide parts of the byte-order changes. Each function of a kernel changes
// the bytes at the start of in into out (the same buffer, or one that does not
// overlap it) in steps of its own width, as far as whole steps fit into n
// bytes, and returns how many bytes it did; the caller finishes the rest unit
// by unit.
struct SwapKernel {
    using Head = std::size_t (*)(const unsigned char* in, unsigned char* out, std::size_t n);
    const char* name;
    Head pairs;  // OrderChange::SwapPairs
    Head words;  // OrderChange::ReverseWords
    Head halves; // OrderChange::SwapHalves
};

// The kernels this build has and this processor can run, fastest first. The
// last is the portable one, which every build has.
const std::vector<SwapKernel>& UsableSwapKernels();

// Changes n bytes from in into out through the given kernel, as OrderChange
// defines the change, the bytes past the last whole unit too. Nothing
// outside the first n bytes of out is written.
void ChangeOrderWith(const SwapKernel& kernel, OrderChange change, const unsigned char* in, unsigned char* out,
                     std::size_t n);
// The same through the fastest kernel.
void ChangeOrder(OrderChange change, const unsigned char* in, unsigned char* out, std::size_t n);

// SwapPairs through the given kernel, so that each one can be checked and
// timed on its own.
void SwapPairsWith(const SwapKernel& kernel, Blocks& blocks, std::size_t n);

} // namespace core
